// What happens between arriving at the title and the moment its buttons answer.
#include <algorithm>

#include <fmt/format.h>

#include "ads/ad_manager_app.h"
#include "kit/create_template.h"
#include "kit/dialogs/dialog_common.h"
#include "kit/dialogs/dialog_yn.h"
#include "kit/sound_manager.h"
#include "kit/transition_scene.h"
#include "menus/boot/boot.h"
#include "menus/title/dialog_please_review.h"
#include "menus/title/title_control.h"
#include "menus/title/title_opening.h"
#include "progress/life.h"
#include "progress/limited_times.h"
#include "server/ban.h"
#include "server/bundle_manager.h"
#include "shop/shop_manager.h"

namespace gorvex {
namespace {

constexpr double flashDelay = 2;
constexpr double flashDelayAfterOpening = 5;

const PrefsValueBool layoutQuestionDue{TitleControl::keyConfirmLayout, false};
// The id of the set announced last. One id is enough to keep a set from being announced on each
// arrival.
const PrefsValueString announcedLimitedSet{"vgTr37LWAf7M3fn2", ""};

}  // namespace

// Only queues the texts; ShowServerMessages shows them on the next arrival that gets that far.
void TitleControl::AddServerMessagesOpenCollection(const std::vector<const CollectionManager::ItemSet*>& itemSetList) {
    for (const CollectionManager::ItemSet* set : itemSetList) {
        serverMessages().push_back(
            fmt::format("【新コレクション解放】\r\n\r\n[FFFF00]{0}[FFFFFF]\r\n\r\n{1}", set->title, set->description));
    }
}

void TitleControl::Start() {
    StartRoutine(Arrive());
}

// Each step is a routine of its own, so that a failure in one cannot leave the buttons dead.
Routine TitleControl::Arrive() {
    // Leaves before initlized_ is set, so the title's buttons stay dead for a banned player.
    if (Ban::IsBan()) {
        co_await Ban::ProcessBan();
        co_return;
    }
    LogFailure([] { Life::instance().updateTime(); });
    // Reads and clears the request together, so the opening does not play again on the next
    // arrival.
    const bool playsOpening = std::exchange(openingAnime(), false);
    if (playsOpening) co_await StartRoutine(PlayOpening());
    // The ad and the music wait until the scene change is over.
    co_await While(TransitionScene::isLoading);

    AdManagerApp::instance()->SetVisible(true);
    SoundManager::PlayBGM(bgm);
    co_await StartRoutine(ShopManager::instance()->Resume());
    co_await StartRoutine(OfferDownload());
    BundleManager::instance().firstBoot.SetValue(false);
    // Must come before ShowServerMessages, because it may queue an announcement that is to be
    // shown on this same arrival.
    LogFailure([this] { SetLimitedInfo(); });
    co_await StartRoutine(ShowServerMessages());
    co_await StartRoutine(AskForReview());
    co_await StartRoutine(AskLayout());
    Boot::ClearBootCount();
    // Set before the delay below, so the buttons answer without waiting for the logo's flash.
    initlized_ = true;

    co_await Seconds(playsOpening ? flashDelayAfterOpening : flashDelay);
    if (backkeyBinding->CheckCollider()) logoFlash->SetActive(true);
}

Routine TitleControl::PlayOpening() {
    const auto opening = CreateTemplate::Create<TitleOpening>(openingTemplate);
    co_await opening->Anime();
    opening->node().Destroy();
}

Routine TitleControl::OfferDownload() {
    // With gacha switched off in the settings, the collections are not even checked.
    if (!GlobalData::instance().config.gacha || !CollectionManager::instance().UpdateIsOpen()) co_return;
    // Yes leaves for the Boot scene; no lets the arrival go on.
    co_await DialogYN::_Create(
        "追加コレクションがあります。\r\nデータをダウンロードしますか？\r\n\r\n※3G環境ではダウンロードに\r\n"
        "時間がかかる場合があります。\r\n4GまたはWi-Fiでの通信を推奨します。",
        [this] { LoadLevel("Boot"); });
}

// Takes the first open set in list order and stops there. The label is written on each arrival,
// the message queued once per set: an end on 5 March 2030 reads 3/5 in the label and 2030/3/5 in
// the message.
void TitleControl::SetLimitedInfo() {
    const LimitedTimes& limited = LimitedTimes::instance();
    for (const auto& set : CollectionManager::instance().itemSetList) {
        if (!limited.CheckOpen(set)) continue;

        const DateTime end = limited.times.at(set.id).end;
        limitedInfo->SetText(fmt::format("期間限定「{0}」{1}まで", set.title, end.ToString("M/d")));
        if (set.id == announcedLimitedSet.value()) return;
        serverMessages().push_back(
            fmt::format("【期間限定コレクション】\r\n\r\n[FFFF00]{0}[FFFFFF]\r\n\r\n{1}\r\n\r\n{2}まで", set.title,
                        set.description, end.ToString("yyyy/M/d")));
        announcedLimitedSet.SetValue(std::string(set.id));
        return;
    }
}

Routine TitleControl::ShowServerMessages() {
    if (serverMessages().empty()) co_return;
    const auto dialog = CreateTemplate::CreateFromResources<DialogCommon>();
    // By index: an exchange may queue more meanwhile.
    for (size_t i = 0; i < serverMessages().size(); ++i) co_await dialog->Open(serverMessages()[i]);
    // Cleared after the last dialog, so messages queued during the loop are shown before they are
    // dropped.
    serverMessages().clear();
    dialog->node().Destroy();
}

Routine TitleControl::AskForReview() {
    // The template is built only when the request is due.
    if (!DialogPleaseReview::CanDisp()) co_return;
    const auto dialog = CreateTemplate::Create<DialogPleaseReview>(reviewTemplate);
    co_await dialog->Open(lifeView);
    dialog->node().Destroy();
}

Routine TitleControl::AskLayout() {
    if (!layoutQuestionDue.value()) co_return;
    // Lives in the routine's frame, which outlasts the dialog awaited below, so the handler can
    // write to it by reference. It stays false unless the player says yes.
    bool wantsClassic = false;
    co_await DialogYN::_Create(
        "[FFFF00]【バージョンアップ】[FFFFFF]\r\n\r\nご要望の多かった\r\n対戦画面のレイアウトを\r\n"
        "選べる機能が追加されました。\r\n\r\n以前のゴルヴェクスPrimeのレイアウトで\n遊びますか？",
        [&wantsClassic] { wantsClassic = true; });

    GlobalData::Config& config = GlobalData::instance().config;
    config.layoutDUO = !wantsClassic;
    config.Save();
    const std::string changed = wantsClassic ? "対戦のレイアウトを変更しました。\r\n\r\n" : "";
    co_await DialogCommon::_Create(changed +
                                   "「対戦のレイアウト」は\n「オプション」からも変更できます。\r\n\r\n"
                                   "これからもゴルヴェクスPrimeを\r\nよろしくお願いします。");
    // Cleared last, so an app that ends at either dialog asks again on the next arrival.
    layoutQuestionDue.SetValue(false);
}

}  // namespace gorvex
