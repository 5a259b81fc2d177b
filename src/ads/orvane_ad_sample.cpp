/*
 * Draws a test page, pass by pass, whose buttons act directly on the ad managers. Layout builds
 * the node and hooks Draw to the GUI; Draw chooses a page by state_, and the buttons change that
 * state, call a manager or start a routine. The fetch routines clear initialized_ before they wait
 * and set it afterwards, and Draw holds back the network pages until then. Loads and shows end
 * later, and Report puts their outcome on the line that the interstitial or movie page prints.
 */
#include "ads/orvane_ad_sample.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/ad_config.h"
#include "kit/screen_layout.h"
#include "platform/core/device.h"
#include "platform/core/preferences.h"
#include "platform/net/bundle_cache.h"
#include "platform/ui/build.h"
#include "platform/ui/debug_gui.h"

namespace Orvane::Ad {

using namespace gorvex;

namespace {

constexpr float bannerRoom = 100;
constexpr float gap = 10;
constexpr float rowButtonWidth = 100;

// The index is cast to AdConfig::Env and also saved, so the order here must follow that enum.
const std::string envStrings[] = {"Development", "Staging", "Production"};

bool SpacedButton(DebugGui& gui, const std::string& text) {
    gui.Space(gap);
    return gui.Button(text, OrvaneAdSample::width);
}

const char* TextOf(bool flag) {
    return flag ? "True" : "False";
}

template <class Slot>
std::string RowLabel(const Slot& slot) {
    return fmt::format("{}:{}", slot.priority, ToString(slot.id()));
}

}  // namespace

void OrvaneAdSample::Layout(Node& root) {
    const auto ui = ui::Screen(root, {});
    ui::Fill(ui, {.color = theme::ivory});
    auto& sample = root.Add<OrvaneAdSample>();
    auto& gui = ui->AddChild("Gui").Add<DebugGui>(Vec2{width, height});
    gui.textColor = Color::Grey(0);
    gui.onPass.Add(sample, [&sample](DebugGui& pass) { sample.Draw(pass); });
}

void OrvaneAdSample::Wake() {
    // Without a saved choice, the environment that AdConfig already has stays in force.
    if (Preferences::HasKey(KEY_ENV)) AdConfig::SetEnv(static_cast<AdConfig::Env>(Preferences::GetInt(KEY_ENV)));
    AdConfig::AddAdMobTestDevice(AdAccounts::Load().adMobTestDevice);
}

void OrvaneAdSample::Start() {
    // An app code set before this screen opened is kept; "sample" only fills an empty one.
    if (AdConfig::appCode().empty()) AdConfig::Init("sample", std::string(AppVersionName()));
    statusBarHeight_ = AdManager::GetStatusBarHeight();
    bannerSize_ = AdManager::GetBannerSize();
}

void OrvaneAdSample::Update() {
    if (!Input::current().WasReleased(Key::Escape)) return;
    // The exchange always leaves the top page selected and yields the page that was open. From
    // Banner, the key therefore only goes back; from Top, it asks to quit.
    if (std::exchange(state_, State::Top) == State::Top)
        World::current().RequestQuit("the back key on the ad test screen");
}

void OrvaneAdSample::Draw(Gui& gui) {
    gui.Space(bannerRoom);
    gui.Label(fmt::format("lib version {}", AdConfig::LIBRARY_VERSION));
    gui.Label(fmt::format("status bar height {}", statusBarHeight_));
    gui.Label(fmt::format("banner size ({},{})", bannerSize_.x, bannerSize_.y));

    // The top page needs no networks, so it is drawn before the check that the others must pass.
    if (state_ == State::Top) return DrawTop(gui);
    if (!initialized_) return gui.Label("広告会社取得中");
    if (state_ == State::Banner) DrawBanner(gui);
    if (state_ == State::Interstitial) DrawInterstitial(gui);
    if (state_ == State::Movie) DrawMovie(gui);
    if (gui.Button("戻る", width)) state_ = State::Top;
    gui.Space(gap);
}

void OrvaneAdSample::DrawTop(Gui& gui) {
    DrawSettings(gui);
    // The page opens before its networks are known: the routine clears initialized_, and Draw
    // shows the waiting label until it is set again.
    if (SpacedButton(gui, "上部の広告")) {
        OpenBannerPage(AdManager::instance(), AdPlugin::Position::Top);
        StartRoutine(FetchMain());
    }
    if (SpacedButton(gui, "下部の広告")) {
        OpenBannerPage(AdManager::GetInstance(AD_TYPE_BOTTOM), AdPlugin::Position::Bottom);
        StartRoutine(FetchInHouse());
    }
    if (SpacedButton(gui, "インタースティシャル広告")) {
        state_ = State::Interstitial;
        StartRoutine(FetchMain());
    }
    if (SpacedButton(gui, "動画広告")) {
        state_ = State::Movie;
        StartRoutine(FetchMovie());
    }
    if (SpacedButton(gui, "キャッシュクリア")) {
        BundleCache::Clear();
        Log::Info("CleanCache!!");
    }
    gui.Space(gap);
}

void OrvaneAdSample::DrawSettings(Gui& gui) {
    const int env = static_cast<int>(AdConfig::env());
    // The grid hands back an index in each pass. Comparing it with the current one keeps the
    // preferences from being written again on every draw.
    if (const int chosen = gui.SelectionGrid(env, envStrings, std::ssize(envStrings)); chosen != env) {
        AdConfig::SetEnv(static_cast<AdConfig::Env>(chosen));
        Preferences::SetInt(KEY_ENV, chosen);
        Preferences::Save();
    }
    gui.Space(gap);
    // The field returns its whole text in each pass, so Init runs again only after an edit, once
    // for each changed text.
    if (const std::string appCode = gui.TextField(AdConfig::appCode()); appCode != AdConfig::appCode()) {
        AdConfig::Init(appCode, std::string(AppVersionName()));
    }
    gui.Space(gap);
    AdManager& main = AdManager::instance();
    main.isMute = gui.Toggle(main.isMute, "ミュート");
}

void OrvaneAdSample::OpenBannerPage(AdManager& manager, AdPlugin::Position position) {
    adCurrent_ = manager;
    position_ = position;
    state_ = State::Banner;
}

Routine OrvaneAdSample::FetchMain() {
    initialized_ = false;
    mesasgeInterstitial_.clear();
    AdManager::instance().GetAdNetwork();
    // GetAdNetwork is not awaited, so the manager's own state is polled instead. There is no time
    // limit here: the waiting label stays for as long as the manager is not initialised.
    co_await Until([] { return AdManager::instance().isInitialized(); });
    initialized_ = true;
}

Routine OrvaneAdSample::FetchInHouse() {
    initialized_ = false;
    // This fetch is itself awaitable, so no polling is needed as in FetchMain.
    co_await AdManager::GetInstance(AD_TYPE_BOTTOM)._GetAdNetwork();
    initialized_ = true;
}

Routine OrvaneAdSample::FetchMovie() {
    waitReadyMovie_ = false;
    movieResult_.clear();
    // FetchMain also governs initialized_ for the movie page, and clears the interstitial line on
    // the way.
    co_await FetchMain();
}

void OrvaneAdSample::DrawBanner(Gui& gui) {
    AdManager& manager = *adCurrent_;
    const SlotList<AdNetwork>& slots = manager.adNetworks();
    std::vector<std::string> names;
    for (const auto& slot : slots) names.push_back(ToString(slot->id()));
    // When no slot is current, find returns the end: with three slots the index is 3, which
    // belongs to none of the buttons 0 to 2. The list is then read only once the grid returns
    // another index, that is, after a choice.
    const auto current = static_cast<int>(std::ranges::find(slots, manager.adNetworkCurrent()) - slots.begin());
    const int chosen = gui.SelectionGrid(current, names, 2);
    if (chosen != current) manager.SetAdNetworkCurrent(slots.at(chosen));

    if (SpacedButton(gui, "バナー作成")) manager.CreateBanner(position_);
    if (SpacedButton(gui, "バナー破棄")) manager.DestroyBanner();
    if (SpacedButton(gui, "バナー表示")) manager.SetVisible(true);
    if (SpacedButton(gui, "バナー非表示")) manager.SetVisible(false);
    if (SpacedButton(gui, "リロード")) manager.Reload();
    gui.Space(gap);
}

// The target line is a pointer to member, so a callback can name it without holding a reference
// into a screen that may be gone. The step is logged either way.
void OrvaneAdSample::Report(const Ref<OrvaneAdSample>& self, Line line, const std::string& step, std::string result) {
    Log::Info("Finish " + step);
    if (self) (*self).*line = std::move(result);
}

void OrvaneAdSample::DrawInterstitial(Gui& gui) {
    constexpr Line line = &OrvaneAdSample::mesasgeInterstitial_;
    // The callbacks below capture this Ref instead of the bare pointer, which lets Report test
    // whether the screen still exists.
    const Ref<OrvaneAdSample> self = this;
    AdManager& manager = AdManager::instance();
    gui.Label(mesasgeInterstitial_);
    if (manager.IsReadyInterstitial()) {
        if (gui.Button("準備のできた広告を表示")) {
            manager.ShowInterstitial([self] { Report(self, line, "show interstitials", "表示終了"); });
        }
    } else if (gui.Button("抽選してDL")) {
        manager.ReadyInterstitial(
            [self](bool isReady) { Report(self, line, "ready interstitials", isReady ? "DL成功" : "DL失敗"); });
    }
    gui.Space(gap);

    // Marked slots are removed only after the loop, so that the list is not changed while it is
    // being walked and drawn. The shared pointers keep them alive until then.
    SlotList<AdNetworkInterstitial> marked;
    for (const auto& slot : manager.interstitials()) {
        if (DrawRow(gui, slot)) marked.push_back(slot);
    }
    for (const auto& slot : marked) manager.RemoveInterstitial(slot);
}

bool OrvaneAdSample::DrawRow(Gui& gui, const std::shared_ptr<AdNetworkInterstitial>& slot) {
    gui.BeginRow();
    gui.Label(RowLabel(*slot));
    if (slot->IsReady()) {
        if (gui.Button("表示", rowButtonWidth)) StartRoutine(ShowSlot(slot));
    } else if (gui.Button("DL", rowButtonWidth)) {
        // The slot may be discarded from the list while it is still loading; the captured shared
        // pointer keeps it valid for the callback. The callback is given no result, so it asks
        // IsReady for the outcome.
        slot->Ready([self = Ref<OrvaneAdSample>(this), slot] {
            Report(self, &OrvaneAdSample::mesasgeInterstitial_, "ready " + ToString(slot->id()),
                   slot->IsReady() ? "DL成功" : "DL失敗");
        });
    }
    gui.Space(gap);
    const bool isMarked = gui.Button("破棄");
    gui.EndRow();
    gui.Space(gap);
    return isMarked;
}

// The slot is taken by value so that the routine owns a share of it across the wait. A reference
// could dangle, because the draw pass that started the routine is over long before the show ends.
Routine OrvaneAdSample::ShowSlot(std::shared_ptr<AdNetworkInterstitial> slot) {
    co_await slot->Show();
    Report(this, &OrvaneAdSample::mesasgeInterstitial_, "show " + ToString(slot->id()),
           fmt::format("IsClick()={0}, IsError()={1}", TextOf(slot->IsClick()), TextOf(slot->IsError())));
}

void OrvaneAdSample::DrawMovie(Gui& gui) {
    AdManager& manager = AdManager::instance();
    gui.Label(movieResult_);
    if (manager.IsReadyMovie()) {
        // The flag stands in for the load button from the click until a movie is ready, so that
        // the request is not repeated meanwhile. Opening the page again resets it too.
        waitReadyMovie_ = false;
        if (gui.Button("優先順位で再生")) {
            manager.ShowMovie([self = Ref<OrvaneAdSample>(this)](bool isWatched) {
                Report(self, &OrvaneAdSample::movieResult_, "show movies", isWatched ? "再生成功" : "再生失敗");
            });
        }
    } else if (waitReadyMovie_) {
        gui.Label("準備中");
    } else if (gui.Button("動画準備")) {
        manager.ReadyMovie();
        waitReadyMovie_ = true;
    }
    gui.Space(gap);
    for (const auto& slot : manager.movies()) DrawRow(gui, slot);
}

void OrvaneAdSample::DrawRow(Gui& gui, const std::shared_ptr<AdNetworkMovie>& slot) {
    gui.BeginRow();
    gui.Label(RowLabel(*slot));
    if (slot->IsReady()) {
        movieResult_ = "DL成功";
        if (gui.Button("再生", rowButtonWidth)) StartRoutine(ShowSlot(slot));
    } else if (gui.Button("準備", rowButtonWidth)) {
        slot->Ready([self = Ref<OrvaneAdSample>(this), slot] {
            // A slot that is not ready at this point may have failed or may still be loading, so
            // the text names both.
            Report(self, &OrvaneAdSample::movieResult_, "ready " + ToString(slot->id()),
                   slot->IsReady() ? "DL成功" : "DL失敗 or DL中");
        });
    }
    gui.EndRow();
    gui.Space(gap);
}

// By value for the same reason as the interstitial overload: the slot is read again after the
// wait.
Routine OrvaneAdSample::ShowSlot(std::shared_ptr<AdNetworkMovie> slot) {
    co_await slot->Show();
    Report(this, &OrvaneAdSample::movieResult_, "show " + ToString(slot->id()),
           fmt::format("IsComplete()={0}, IsError()={1}", TextOf(slot->IsComplete()), TextOf(slot->IsError())));
}

}  // namespace Orvane::Ad
