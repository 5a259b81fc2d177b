// The player's portrait: the picture that the picker left in the data folder, or the default one.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/core/bytes.h"
#include "platform/graphics/texture.h"
#include "storage/prefs_value.h"
#include "storage/singleton.h"

namespace gorvex {

class IconCache : public Singleton<IconCache> {
public:
    static constexpr int ICON_SIZE = 128;

    // Where the picker writes. No other file is ever read, whatever path is stored.
    static std::filesystem::path IconPath();

    TexturePtr GetIcon();
    void UpdateIcon();
    // Stores the path; the empty one means the default icon.
    TexturePtr UpdateIcon(const std::string& filePath);

    // Both give nothing when there is no usable file.
    TexturePtr CreateIcon() const;
    std::optional<Bytes> GetIconBytes() const;

protected:
    void OnCreate() override { UpdateIcon(); }

private:
    PrefsValueString filePathPrefs_{"FkJKmuG5Yyj487Fg", ""};
    TexturePtr icon_;
};

}  // namespace gorvex
