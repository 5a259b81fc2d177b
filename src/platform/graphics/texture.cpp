/*
 * Builds textures around a function that yields their image, and runs that function only when
 * texels are wanted. The first decoding, in the background or on the spot, uses the source up, and
 * its result waits in a future until Decoded collects it. Pictures that also keep a reload
 * function can be unloaded and start over from it. Density and largest scale must be set before
 * decoding begins, since they decide how far the image is reduced.
 */
#include "platform/graphics/texture.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/graphics/gl_renderer.h"
#include "platform/graphics/texture_backing.h"

namespace gorvex {
namespace {

// The size passed here is that of the whole picture. Later reduction does not touch it, so layout
// is the same however few texels are held.
TexturePtr Make(std::function<Image(float)> source, ImageSize pixels, float pixelsPerUnit) {
    auto backing = std::make_unique<Texture::Backing>();
    backing->source = std::move(source);
    return std::make_shared<Texture>(std::move(backing), pixels, pixelsPerUnit);
}

// Reductions smaller than this would cost sharpness for little memory.
constexpr float leastReduction = 0.9f;

std::future<Texels> StartDecoding(std::function<Image(float)> source, float share, bool withHalves, std::launch when) {
    // The source is moved out so that its memory goes as soon as it has served.
    return std::async(when, [source = std::move(source), share, withHalves]() mutable {
        Image image = std::exchange(source, {})(share);
        return MakeTexels(std::move(image), withHalves);
    });
}

// The share of each side that a window of this many pixels a unit needs.
float ShareOf(const Texture::Backing& texture, float pixelsPerUnit) {
    // An unknown density, window or scale means no reduction. With 2 texels a unit, 1 pixel a unit
    // and a scale of 1.5, the share is 0.75; a result of 0.95 is not worth it and becomes 1.
    if (texture.density <= 0 || pixelsPerUnit <= 0 || texture.largestScale <= 0) return 1;
    const float share = pixelsPerUnit * texture.largestScale / texture.density;
    return share < leastReduction ? share : 1;
}

}  // namespace

// Taking the source leaves it empty, which is what makes a second call do nothing.
void Texture::Backing::DecodeInBackground(TexelsWanted wanted) {
    if (!source) return;
    const float share = ShareOf(*this, wanted.pixelsPerUnit);
    reducedFor = share < 1 ? wanted.pixelsPerUnit * largestScale : 0;
    decoding = StartDecoding(std::exchange(source, {}), share, wanted.withHalves, std::launch::async);
}

bool Texture::Backing::isDecoding() const {
    // Asking a future without a state is undefined, so valid() has to come first.
    return decoding.valid() && decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

// An untouched source is decoded on the calling thread, as the deferred task runs inside get(). If
// a background decoding was started, get() waits for it and the wishes passed here have no effect.
const Texels& Texture::Backing::Decoded(TexelsWanted wanted) {
    if (source) {
        const float share = ShareOf(*this, wanted.pixelsPerUnit);
        reducedFor = share < 1 ? wanted.pixelsPerUnit * largestScale : 0;
        decoding = StartDecoding(std::exchange(source, {}), share, wanted.withHalves, std::launch::deferred);
    }
    if (decoding.valid()) LogFailure([this] { texels = decoding.get(); });
    // Callers can count on at least one level. This also answers a call made after the texels were
    // dropped, when nothing is left to decode.
    if (texels.empty()) texels.push_back(Image::Blank(1, 1));
    return texels;
}

// Needs a reload function; without one the source ends up empty and the next decoding yields a
// blank pixel. It is copied, not moved, so that a picture can restart repeatedly. The texture's
// name is left as it is.
void Texture::Backing::Restart() {
    if (decoding.valid()) decoding.wait();
    decoding = {};
    texels.clear();
    source = reload;
    reducedFor = 0;
    uploadedCopies = 0;
    uploadedRows = 0;
    isUploaded = false;
    hasHalves = false;
}

TexturePtr Texture::FromFile(const std::filesystem::path& path, float pixelsPerUnit, float drawnDensity) {
    // A large sheet is reduced as it is read, so that the screens that bring several never hold them whole.
    TexturePtr texture = Make([path](float share) { return Image::DecodeReduced(Files::Read(path), share); },
                              Image::Measure(Files::Read(path)), pixelsPerUnit);
    if (drawnDensity > 0) {
        texture->backing_->density = drawnDensity;
        // Copied now, because the first decoding empties the source. Without a density there is no
        // reload, and Unload leaves the picture alone.
        texture->backing_->reload = texture->backing_->source;
    }
    return texture;
}

TexturePtr Texture::FromImage(Image image, float pixelsPerUnit) {
    const ImageSize pixels{image.width, image.height};
    // The cast comes first so that the whole product is worked out in size_t instead of
    // overflowing an int.
    if (image.rgba.size() != static_cast<size_t>(image.width) * image.height * Image::channels) {
        throw std::invalid_argument("the picture's pixels do not match its size");
    }
    // A picture of no pixels passes the check above. It is backed by one blank pixel but still
    // reports its own size.
    if (image.rgba.empty()) image = Image::Blank(1, 1);
    return Make(
        [image = std::move(image)](float share) mutable { return share < 1 ? image.Reduced(share) : std::move(image); },
        pixels, pixelsPerUnit);
}

TexturePtr Texture::FromEncoded(std::vector<uint8_t> encoded, float pixelsPerUnit, ImageLimits limits) {
    // Measured before the bytes are moved into the source below, which would leave nothing to
    // measure.
    const ImageSize pixels = Image::Measure(encoded, limits);
    return Make(
        [encoded = std::move(encoded), limits](float share) { return Image::DecodeReduced(encoded, share, limits); },
        pixels, pixelsPerUnit);
}

TexturePtr Texture::BackdropFromFile(const std::filesystem::path& path) {
    TexturePtr texture = FromFile(path);
    // The density is still 0 here, so ShareOf keeps every texel until a density has been set from
    // the drawing.
    texture->backing_->fitsDrawing = true;
    texture->backing_->reload = texture->backing_->source;
    return texture;
}

Texture::Texture(std::unique_ptr<Backing> backing, ImageSize pixels, float pixelsPerUnit)
    : backing_(std::move(backing)), pixels_(pixels), pixelsPerUnit_(pixelsPerUnit) {}

Texture::~Texture() {
    if (GlRenderer* renderer = GlRenderer::current()) renderer->Forget(*backing_);
}

void Texture::Preload() {
    if (GlRenderer* renderer = GlRenderer::current()) renderer->Preload(*backing_);
}

void Texture::Unload() {
    GlRenderer* renderer = GlRenderer::current();
    if (!renderer || !backing_->reload) return;
    // One still waiting for its turn to preload has nothing to let go of but that turn.
    renderer->Forget(*backing_);
    if (backing_->name == 0 && !backing_->decoding.valid()) return;
    backing_->Restart();
}

void Texture::DrawnUpTo(float scale) {
    // The scale only grows: calls with 1.5 and then 1.2 leave 1.5.
    backing_->largestScale = std::max(backing_->largestScale, scale);
}

void Texture::DrawnAs(const Texture& shipped) {
    if (shipped.pixels_.width > 0) {
        // The same sprites cover the same units, so density follows the width: standing in for a
        // sheet 1000 wide at density 2, one 500 wide has density 1.
        backing_->density = shipped.backing_->density * static_cast<float>(pixels_.width) / shipped.pixels_.width;
    }
    backing_->largestScale = shipped.backing_->largestScale;
}

bool Texture::isReady() const {
    return !GlRenderer::current() || backing_->isUploaded;
}

}  // namespace gorvex
