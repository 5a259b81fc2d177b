/*
 * Keeps one ready texture for the portrait. UpdateIcon rebuilds it: GetIconBytes checks and reads
 * the file, CreateIcon decodes it, and the default picture steps in when either gives nothing.
 * Read and decode errors are logged, not passed on.
 */
#include "progress/icon_cache.h"

#include "platform/core/log.h"
#include "platform/graphics/resources.h"
#include "storage/save_manager.h"

namespace gorvex {
namespace {

constexpr char fileName[] = "userIcon";
// 8 << 20 bytes is 8 MiB.
constexpr size_t maxFileSize = 8 << 20;
constexpr ImageLimits limits{.maxSide = 2048};

}  // namespace

std::filesystem::path IconCache::IconPath() {
    return SaveManager::GetPath(fileName);
}

TexturePtr IconCache::GetIcon() {
    if (!icon_) UpdateIcon();
    return icon_;
}

void IconCache::UpdateIcon() {
    icon_ = CreateIcon();
    if (!icon_) icon_ = Resources::LoadTexture("icon_default");
}

TexturePtr IconCache::UpdateIcon(const std::string& filePath) {
    // The path must be stored before the rebuild, because GetIconBytes consults the stored value.
    filePathPrefs_.SetValue(filePath);
    UpdateIcon();
    return GetIcon();
}

TexturePtr IconCache::CreateIcon() const {
    const std::optional<Bytes> bytes = GetIconBytes();
    if (!bytes) return nullptr;
    try {
        return Texture::FromImage(Image::Decode(*bytes, limits));
    } catch (const std::exception& error) {
        Log::Warning(error.what());
        return nullptr;
    }
}

// Only the stored path's last part is compared, and the bytes come from IconPath(), not from the
// stored path.
std::optional<Bytes> IconCache::GetIconBytes() const {
    // The stored folder does not count, so the icon also survives a move of the home folder.
    if (std::filesystem::path(filePathPrefs_.value()).filename() != fileName || !Files::Exists(IconPath())) {
        return std::nullopt;
    }
    try {
        return Files::Read(IconPath(), maxFileSize);
    } catch (const std::exception& error) {
        Log::Warning(error.what());
        return std::nullopt;
    }
}

}  // namespace gorvex
