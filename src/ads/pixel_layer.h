// A layer in front of the screens whose children are measured in screen pixels, from the screen's centre.
#pragma once

#include "platform/ui/label.h"

namespace Orvane::Ad {

class PixelLayer : public gorvex::Component {
public:
    explicit PixelLayer(int depth) : depth_(depth) {}

    // A point given in fractions of the screen from its lower left corner.
    static gorvex::Vec2 PointAt(gorvex::Vec2 anchor);

    // The plain button of the development run's stand-in adverts, with its pivot on the same point of the screen.
    struct ButtonSpec {
        std::string name;
        gorvex::Vec2 anchor;
        gorvex::Vec2 size;
        float offsetY = 0;
    };
    gorvex::Ref<gorvex::Label> AddButton(const ButtonSpec& spec, const gorvex::Action& onClick);

private:
    void Wake() override;
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
    gorvex::Wakeup NextWork() override { return gorvex::Wakeup::Never(); }
    void Fit();

    int depth_;
};

}  // namespace Orvane::Ad
