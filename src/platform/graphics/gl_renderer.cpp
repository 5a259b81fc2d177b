#include "platform/graphics/gl_renderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat2x2.hpp>
#include <glm/matrix.hpp>

#include "platform/graphics/texture_backing.h"

namespace gorvex {
namespace {

constexpr int preloadPixelsPerFrame = 512 * 1024;
// Preloads are decoded no more than this many at a time, one handed over while the next decodes: the others would wait
// decoded, each as large as its copy in the window, for their turn.
constexpr size_t preloadsAtOnce = 2;
// Below this, starting a thread costs more than it saves.
constexpr int largeTexturePixels = 256 * 256;

// Blocks of this size and larger are mapped on their own.
constexpr int mappedFrom = 256 * 1024;
// As many halved copies as the renderer without a window makes.
constexpr int mostHalves = 3;
// Texels a pixel from which the first halved copy is drawn.
const float halvesFrom = std::exp2(0.5f - reductionBias);

GlRenderer* running = nullptr;

// The halved copies are made only for a picture that is drawn small, and then by the window.
void Allocate(Texture::Backing& texture, const Texels& texels) {
    glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<int>(texels.size()) - 1);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, reductionBias);
    int level = 0;
    for (const Image& copy : texels) {
        glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, copy.width, copy.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    }
    texture.uploadedSize = {texels.front().width, texels.front().height};
}

void MakeHalves(Texture::Backing& texture) {
    texture.hasHalves = true;
    const int halves = std::min(
        mostHalves, static_cast<int>(std::log2(std::min(texture.uploadedSize.width, texture.uploadedSize.height))));
    if (halves <= 0) return;
    // Made here from the window's copy: the software renderers would build shaders of their own to make them.
    Image whole = Image::Blank(texture.uploadedSize.width, texture.uploadedSize.height);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, whole.rgba.data());
    const Texels copies = HalvedCopies(whole, halves);
    std::vector<uint8_t>().swap(whole.rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<int>(copies.size()));
    int level = 1;
    for (const Image& copy : copies) {
        glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, copy.width, copy.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     copy.rgba.data());
    }
}

struct Spread {
    float least = std::numeric_limits<float>::max();
    float most = 0;
};

// The fewest and the most texels of a copy of this size that a batch puts on one pixel of the window.
Spread TexelsPerPixel(const DrawList& list, const DrawList::Batch& batch, ImageSize texels, float pixelsPerUnit) {
    const Vec2 size{texels.width, texels.height};
    Spread spread;
    for (int i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
        const Vertex& a = list.vertices()[list.indices()[i]];
        const Vertex& b = list.vertices()[list.indices()[i + 1]];
        const Vertex& c = list.vertices()[list.indices()[i + 2]];
        const glm::mat2 places{(b.position - a.position) * pixelsPerUnit, (c.position - a.position) * pixelsPerUnit};
        if (!std::isnormal(glm::determinant(places))) continue;
        const glm::mat2 along = glm::mat2{(b.uv - a.uv) * size, (c.uv - a.uv) * size} * glm::inverse(places);
        const float x = glm::length(along[0]), y = glm::length(along[1]);
        spread.least = std::min({spread.least, x, y});
        spread.most = std::max({spread.most, x, y});
    }
    return spread;
}

// A picture takes the density at which it is first drawn. Drawn larger later, it is growing, and keeps every texel
// from then on: true then.
bool IsDrawnLarger(Texture::Backing& texture, const DrawList& list, const DrawList::Batch& batch) {
    constexpr float slack = 1.02f;
    const float least = TexelsPerPixel(list, batch, batch.texture->pixels(), list.pixelsPerUnit).least;
    if (least == std::numeric_limits<float>::max()) return false;
    const float density = least * list.pixelsPerUnit;
    if (texture.density <= 0) {
        texture.density = density;
        return false;
    }
    if (density * slack >= texture.density) return false;
    texture.density = 0;
    texture.fitsDrawing = false;
    return true;
}

// Goes on where the last call stopped, for about as many pixels as given.
void Upload(Texture::Backing& texture, float pixelsPerUnit, int pixels = std::numeric_limits<int>::max()) {
    const Texels& texels = texture.Decoded({.pixelsPerUnit = pixelsPerUnit, .withHalves = false});
    if (texture.name == 0) Allocate(texture, texels);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    while (pixels > 0 && texture.uploadedCopies < texels.size()) {
        const Image& copy = texels[texture.uploadedCopies];
        const int rows = std::clamp(pixels / copy.width, 1, copy.height - texture.uploadedRows);
        glTexSubImage2D(GL_TEXTURE_2D, static_cast<int>(texture.uploadedCopies), 0, texture.uploadedRows, copy.width,
                        rows, GL_RGBA, GL_UNSIGNED_BYTE, copy.pixel(0, texture.uploadedRows));
        pixels -= rows * copy.width;
        texture.uploadedRows = (texture.uploadedRows + rows) % copy.height;
        if (texture.uploadedRows != 0) continue;
        // A picture that takes several frames would otherwise be held twice until its last copy is in.
        std::vector<uint8_t>().swap(texture.texels[texture.uploadedCopies].rgba);
        ++texture.uploadedCopies;
    }
    texture.isUploaded = texture.uploadedCopies == texels.size();
    if (!texture.isUploaded) return;
    const bool isLarge = !texels.empty() && texels.front().width * texels.front().height >= largeTexturePixels;
    texture.texels.clear();
    // The smaller copies lay between other blocks of the heap, which keeps their pages unless asked.
    if (isLarge) malloc_trim(0);
}

uint32_t Premultiplied(uint32_t rgba) {
    const uint32_t alpha = rgba >> 24;
    const auto channel = [&](int shift) { return ((rgba >> shift & 0xFF) * alpha + 127) / 255 << shift; };
    return channel(0) | channel(8) | channel(16) | alpha << 24;
}

// The pixels that a batch's triangles reach, rounded outwards.
Rect Covered(const DrawList& list, const DrawList::Batch& batch, const Viewport& viewport) {
    Vec2 low{std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest()};
    for (int i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
        const Vec2 at = list.vertices()[list.indices()[i]].position;
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    if (low.x > high.x) return {};
    return {glm::floor(viewport.ToPixels({low.x, high.y})), glm::ceil(viewport.ToPixels({high.x, low.y}))};
}

// OpenGL counts rows from the bottom.
void SetArea(void (*set)(GLint, GLint, GLsizei, GLsizei), const Rect& pixels, ImageSize surface) {
    const glm::ivec2 size = pixels.size();
    set(static_cast<int>(pixels.min.x), surface.height - static_cast<int>(pixels.max.y), size.x, size.y);
}

}  // namespace

GlRenderer::GlRenderer() {
    // Pictures come and go with the screens, and a software renderer keeps its own copy of each in the heap. Left to
    // itself the heap would soon take blocks of their size from its own pages, which stay after they are freed; as
    // mappings of their own they go back at once.
    mallopt(M_MMAP_THRESHOLD, mappedFrom);
    glEnable(GL_BLEND);
    glDisable(GL_DITHER);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glClearColor(0, 0, 0, 1);
    running = this;
}

GlRenderer::~GlRenderer() {
    running = nullptr;
}

GlRenderer* GlRenderer::current() {
    return running;
}

void GlRenderer::Draw(const DrawList& list, const Viewport& viewport, ImageSize surface,
                      const std::optional<Rect>& part) {
    pixelsPerUnit_ = list.pixelsPerUnit;
    UploadMissing(list);
    SetVertices(list);
    SetArea(glViewport, viewport.pixels, surface);
    glLoadIdentity();
    glScalef(2 / viewport.viewSize.x, 2 / viewport.viewSize.y, 1);
    if (part) {
        glEnable(GL_SCISSOR_TEST);
        SetArea(glScissor, *part, surface);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glClear(GL_COLOR_BUFFER_BIT);

    glEnable(GL_SCISSOR_TEST);
    for (const DrawList::Batch& batch : list.batches()) {
        Rect area = batch.clip ? viewport.Scissor(*batch.clip) : viewport.pixels;
        if (part) {
            area = area.Intersection(*part).Intersection(Covered(list, batch, viewport));
            if (area.size().x <= 0 || area.size().y <= 0) continue;
        }
        SetArea(glScissor, area, surface);
        glBlendFunc(GL_ONE, batch.blend == Blend::Add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        if (batch.texture) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, batch.texture->backing().name);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT, list.indices().data() + batch.firstIndex);
    }
}

Image GlRenderer::Render(const DrawList& list, Vec2 viewSize, ImageSize size) {
    Image image = Image::Blank(size.width, size.height);
    GLuint framebuffer = 0, colors = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &colors);
    glBindRenderbuffer(GL_RENDERBUFFER, colors);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, size.width, size.height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colors);

    Draw(list, {viewSize, {.max = {size.width, size.height}}}, size);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    for (int y = 0; y < size.height / 2; ++y) {
        std::swap_ranges(image.pixel(0, y), image.pixel(0, y + 1), image.pixel(0, size.height - 1 - y));
    }

    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &colors);
    return image;
}

void GlRenderer::Preload(Texture::Backing& texture) {
    if (texture.isUploaded || std::ranges::count(preloads_, &texture) > 0) return;
    preloads_.push_back(&texture);
    if (preloads_.size() <= preloadsAtOnce) {
        texture.DecodeInBackground({.pixelsPerUnit = pixelsPerUnit_, .withHalves = false});
    }
}

bool GlRenderer::ContinuePreloads() {
    std::erase_if(preloads_, [](const auto* texture) { return texture->isUploaded; });
    const auto started = preloads_.begin() + static_cast<ptrdiff_t>(std::min(preloads_.size(), preloadsAtOnce));
    for (auto texture = preloads_.begin(); texture != started; ++texture) {
        (*texture)->DecodeInBackground({.pixelsPerUnit = pixelsPerUnit_, .withHalves = false});
    }
    const auto next =
        std::find_if(preloads_.begin(), started, [](const auto* texture) { return !texture->isDecoding(); });
    if (next != started) Upload(**next, pixelsPerUnit_, preloadPixelsPerFrame);
    return !preloads_.empty();
}

void GlRenderer::Forget(Texture::Backing& texture) {
    std::erase(preloads_, &texture);
    if (texture.name == 0) return;
    glDeleteTextures(1, &texture.name);
    texture.name = 0;
    // The software renderers keep pictures in the heap, whose freed pages stay unless asked.
    if (texture.uploadedSize.width * texture.uploadedSize.height >= largeTexturePixels) isTrimDue_ = true;
}

// A new screen brings several large pictures at once, so they are decoded side by side.
void GlRenderer::UploadMissing(const DrawList& list) {
    for (const DrawList::Batch& batch : list.batches()) {
        if (!batch.texture) continue;
        Texture::Backing& texture = batch.texture->backing();
        // A reduced picture is read again, where it can be, on a denser monitor or when it is drawn larger.
        const bool isLarger = texture.fitsDrawing && IsDrawnLarger(texture, list, batch);
        const bool isDenser = texture.reducedFor < list.pixelsPerUnit * texture.largestScale;
        if (texture.reducedFor > 0 && texture.reload && (isLarger || (texture.isUploaded && isDenser))) {
            Forget(texture);
            texture.Restart();
        }
        const ImageSize size = batch.texture->pixels();
        if (size.width * size.height >= largeTexturePixels) {
            texture.DecodeInBackground({.pixelsPerUnit = pixelsPerUnit_, .withHalves = false});
        }
    }
    // Each is handed over once it is decoded, so that the others do not wait decoded behind a slower one.
    std::vector<Texture::Backing*> decoding;
    for (const DrawList::Batch& batch : list.batches()) {
        Texture::Backing* texture = batch.texture ? &batch.texture->backing() : nullptr;
        if (texture && texture->isDecoding() && std::ranges::count(decoding, texture) == 0) decoding.push_back(texture);
    }
    while (!decoding.empty()) {
        const auto done = std::ranges::find_if(decoding, [](const auto* texture) { return !texture->isDecoding(); });
        if (done == decoding.end()) {
            decoding.front()->decoding.wait_for(std::chrono::microseconds(200));
            continue;
        }
        Upload(**done, pixelsPerUnit_);
        decoding.erase(done);
    }
    for (const DrawList::Batch& batch : list.batches()) {
        if (!batch.texture) continue;
        Texture::Backing& texture = batch.texture->backing();
        if (!texture.isUploaded) Upload(texture, pixelsPerUnit_);
        if (!texture.hasHalves &&
            TexelsPerPixel(list, batch, texture.uploadedSize, list.pixelsPerUnit).most >= halvesFrom) {
            MakeHalves(texture);
        }
    }
    if (std::exchange(isTrimDue_, false)) malloc_trim(0);
}

void GlRenderer::SetVertices(const DrawList& list) {
    vertices_ = list.vertices();
    if (vertices_.empty()) return;
    for (Vertex& vertex : vertices_) vertex.rgba = Premultiplied(vertex.rgba);
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &vertices_.front().position);
    glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), &vertices_.front().rgba);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &vertices_.front().uv);
}

}  // namespace gorvex
