#include "kit/parts/screen_helpers.h"

#include <fmt/format.h>

#include "kit/kit_hooks.h"
#include "kit/parts/backkey_binding.h"
#include "platform/core/device.h"

namespace gorvex {

void AppVersion::Start() {
    const std::string version(AppVersionName());
    label->SetText(showUrl ? fmt::format("Ver({})\n{}", version, KitHooks::instance().serverUrl()) : version);
}

void DebugObject::HideIfNeeded() const {
    if (editorOnly || !Device::current().options().appDebug) SetActive(false);
}

void HideLensFlare::Update() {
    const bool isUncovered = Get<BackkeyBinding>()->CheckCollider();
    if (lensFlare->activeSelf() != isUncovered) lensFlare->SetActive(isUncovered);
}

}  // namespace gorvex
