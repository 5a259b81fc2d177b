// What the sample adverts look like: a banner strip, and a full-screen poster that also plays as a video.
#pragma once

#include <array>
#include <string_view>

#include "platform/services/sample_ads/sample_ad.h"
#include "platform/ui/controls.h"

namespace gorvex {

struct SampleAdvertiser {
    std::string_view name;  // of its atlas under SampleAds/, and of its banner's sprites
    std::string_view wall;
    std::array<std::string_view, 3> lines;  // a video tells all of them, a poster the last
};

inline constexpr std::array<SampleAdvertiser, 3> sampleAdvertisers{{
    {"bakery", "bg_velvet", {"夜明け前から、窯に火を。", "王様もお忍びで通う味。", "焼きたての幸せ、ひと切れいかが？"}},
    {"cruise", "bg_navy", {"さあ、錨を上げよう。", "月あかりの入り江をひとめぐり。", "今夜の特等席は、波の上。"}},
    {"tailor",
     "bg_velvet",
     {"ひと針ひと針、心をこめて。", "針の数なら、どこにも負けません。", "勝負の日の一着、お仕立てします。"}},
}};
inline constexpr int sampleAdvertiserCount = sampleAdvertisers.size();

// As high as the strip that screens keep free. At the top or bottom centre it spans the screen, however wide.
class SampleBannerView : public Component {
public:
    static Ref<SampleBannerView> Create(Node& parent, BannerPlace place, const Action& onClick);

    void ShowAdvertiser(int advertiser);

private:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
    Wakeup NextWork() override { return Wakeup::Never(); }
    void Fit();

    BannerPlace place_ = BannerPlace::Top;
    Vec2 fittedView_{0, 0};
    Ref<Sprite> ground_;
    Ref<Sprite> rim_;
    Ref<Sprite> message_;
};

// Its button "AdClose" and the back key close it at any moment.
class SampleFullScreenView : public Component {
public:
    static constexpr float videoSeconds = 5;

    struct Spec {
        int advertiser = 0;
        bool isVideo = false;
        Action onClick;
        Action onInformation;
        Action onComplete;  // the video has played to its end
        Action onClose;
    };

    static Ref<Node> Create(Node& parent, const Spec& spec);

    explicit SampleFullScreenView(Spec spec) : spec_(std::move(spec)) {}

private:
    void Build();
    void BuildPicture(const std::string& atlas);
    void BuildTopBar();
    void Start() override;
    void Update() override;
    // Looks only at the back key; the video moves by its own routine.
    Wakeup NextWork() override { return Wakeup::Never(); }
    Routine PlayVideo();
    void ShowVideoAt(float seconds);

    Spec spec_;
    Ref<Node> scene_;
    Ref<Node> mascot_;
    Ref<Label> line_;
    Ref<Label> countdown_;
    Ref<Sprite> progress_;
    bool isBackKeyDown_ = false;
};

}  // namespace gorvex
