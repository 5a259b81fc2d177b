#include "kit/transition_scene.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "kit/create_template.h"
#include "kit/global_data.h"
#include "kit/kit_hooks.h"
#include "kit/parts/indicator.h"
#include "kit/sound_manager.h"
#include "platform/graphics/resources.h"
#include "platform/ui/build.h"

namespace gorvex {
namespace {

constexpr double interstitialWaitLimit = 5;

PerRun<std::deque<std::string>> sceneHistory;
PerRun<std::vector<Ref<TransitionScene>>> transitions;

template <class Test>
bool AnyTransition(Test test) {
    return std::ranges::any_of(*transitions, [&](const auto& transition) { return transition && test(*transition); });
}

}  // namespace

void TransitionScene::Template(Node& root) {
    auto& transition = root.Add<TransitionScene>();
    transition.panel = root.Add<Panel>();
    transition.panel->depth = theme::layer::transition;
    transition.panel->alpha = 0;
    ui::Background(root, "cover");
    ui::TouchArea(root, {.name = "Cover"});
    transition.indicator = ui::BusyIndicator(root, {0, 0})->node();
}

void TransitionScene::LoadLevel(std::string nextScene, bool dispInterstitial) {
    if (isCovering()) return;
    if (nextScene == "Game") nextScene = GlobalData::instance().config.layoutDUO ? "GameDuo" : "GamePrime";

    const auto transition = CreateTemplate::CreateFromResources<TransitionScene>(nullptr);
    transition->node().KeepAcrossScreens();
    transition->nextScene_ = nextScene;
    transition->dispInterstitial_ = dispInterstitial;
    std::erase_if(*transitions, [](const auto& old) { return !old; });
    transitions->push_back(transition);

    if (nextScene != "Gacha") KitHooks::instance().destroyBannerOrvane();
}

std::string TransitionScene::GetHistory(int index) {
    return index >= 0 && index < std::ssize(*sceneHistory) ? (*sceneHistory)[index] : "";
}

bool TransitionScene::IsBeforeScene(std::string_view name) {
    return !name.empty() && GetHistory(1) == name;
}

bool TransitionScene::isCovering() {
    return AnyTransition([](const TransitionScene& transition) { return transition.covering_; });
}

bool TransitionScene::isLoading() {
    return AnyTransition([](const TransitionScene& transition) { return transition.loading_; });
}

bool TransitionScene::isRunning() {
    return AnyTransition([](const TransitionScene&) { return true; });
}

void TransitionScene::Start() {
    StartRoutine(TransitionIn());
}

Routine TransitionScene::TransitionIn() {
    if (dispInterstitial_) {
        waitInterstitial_ = true;
        const auto onAnswer = [self = Ref<TransitionScene>(this)](bool) {
            if (self) self->waitInterstitial_ = false;
        };
        LogFailure([&] { KitHooks::instance().readyInterstitial(onAnswer); });
        SoundManager::StopBGM(trasitionOutTime);
    }
    co_await FadePanel(0, 1, trasitionOutTime);

    World& world = World::current();
    try {
        world.LoadScreen(nextScene_);
    } catch (const std::exception& error) {
        Log::Exception(error);
        node().Destroy();
        co_return;
    }
    sceneHistory->push_front(nextScene_);
    if (sceneHistory->size() > HISTORY_MAX) sceneHistory->pop_back();
    loading_ = true;
    world.onScreenLoaded.Add(*this, [this] {
        World::current().onScreenLoaded.Remove(*this);
        covering_ = false;
        StartRoutine(TransitionOut());
    });
}

Routine TransitionScene::TransitionOut() {
    Resources::ReleaseUnused();
    co_await NextFrame();

    // Each is a routine of its own, so that a failure in it cannot leave the cover up for good.
    const KitHooks& hooks = KitHooks::instance();
    if (dispInterstitial_) co_await StartRoutine(ShowInterstitial());
    if (nextScene_ == "Title" && !hooks.serverSwitch("disable_send_in_title")) {
        co_await StartRoutine(hooks.sendGameData(node()));
    }

    loading_ = false;
    indicator->SetActive(false);
    co_await FadePanel(1, 0, trasitionInTime);
    node().Destroy();
}

Routine TransitionScene::ShowInterstitial() {
    const KitHooks& hooks = KitHooks::instance();
    if (!hooks.isReadyInterstitial()) {
        const double limit = Time::now() + interstitialWaitLimit;
        co_await While([this, limit] { return waitInterstitial_ && Time::now() < limit; });
    }
    if (!hooks.isReadyInterstitial()) co_return;
    // The advert covers the busy sign, which would otherwise have the still advert drawn again at the frame rate.
    indicator->SetActive(false);
    co_await hooks.showInterstitial();
    indicator->SetActive(true);
}

Routine TransitionScene::FadePanel(float from, float to, float time) {
    for (float t = 0; t < 1;) {
        t += Time::deltaTime() / time;
        panel->alpha = std::lerp(from, to, std::min(t, 1.f));
        co_await NextFrame();
    }
}

}  // namespace gorvex
