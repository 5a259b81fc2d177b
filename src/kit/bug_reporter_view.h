// The error log on screen, in debug builds only, with buttons to mail it and to clear it.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace gorvex {

class DebugGui;

class BugReporterView : public Component {
public:
    void Send() const;

    std::string sendAddress = "support@gorvex.example";
    std::string sendSubject = "[アプリ名]バグレポ";

private:
    void Wake() override;
    void Start() override;
    void Show(DebugGui& gui);

    Vec2 scrollPos_{0, 0};
};

}  // namespace gorvex
