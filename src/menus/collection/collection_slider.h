// The page slider of the collection, with a lamp for every page and the number of the current one.
#pragma once

#include <string>
#include <vector>

#include "kit/my_tween.h"
#include "platform/ui/controls.h"

namespace gorvex {

class Collection;

class CollectionSlider : public Component {
public:
    static constexpr char lampNameCurrent[] = "co_lamp_c";

    class TweenInfoSlider : public MyTween::TweenInfo {
    public:
        TweenInfoSlider(Slider& slider, float end) : slider_(slider), start_(slider.value()), end_(end) {}
        void Update(float v) override { slider_->SetValue(MyTween::EaseExpoOut(start_, end_, v)); }

    private:
        Ref<Slider> slider_;
        float start_;
        float end_;
    };

    // For the pages that the screen has now.
    void Init();

    // As the index of a page.
    int position() const;
    void SetPosition(int page);
    void AnimeSlider(int page, float duration);
    void SetLamp(int page);
    // While the finger drags, the number tells the page that a release would turn to.
    void ShowPageNumber(int page);
    // Of the lamps that show, out of pages, with the given page current.
    static int FirstLampShown(int page, int pages, int shown);

    Ref<Node> lampsRoot;
    Ref<Sprite> lampOrg;
    float newAreaWidth = 0;
    Ref<Slider> slider;
    Ref<Label> pageLabel;

private:
    void Wake() override;
    void CreateLamps();
    void PlaceLamps(int page);
    float ValueOf(int page) const;

    Ref<Collection> ctl_;
    int itemNum_ = 0;
    int posMax_ = 0;
    std::vector<Ref<Sprite>> lamps_;
    std::string lampNameNormal_;
    std::string lampNameNewItem_;
};

}  // namespace gorvex
