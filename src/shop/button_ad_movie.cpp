/*
 * Decides whether the video button shows, and leads a tap through to the reward. OnClick waits
 * behind a connecting dialog if no video is ready, DispDialog makes the offer, and ShowMovie plays
 * the video and adds the heart. The callbacks hold the button by Ref, since it may be gone when
 * they run.
 */
#include "shop/button_ad_movie.h"

#include "kit/create_template.h"
#include "kit/dialogs/dialog_common.h"
#include "kit/dialogs/dialog_connecting.h"
#include "kit/dialogs/dialog_yn.h"
#include "progress/heart_event.h"
#include "progress/life.h"
#include "server/server_switch.h"

namespace gorvex {
namespace {

constexpr int heartCap = 100;

constexpr char noVideoText[] =
    "視聴可能な広告がありません。\r\nしばらくお待ち下さい。\r\n広告は一定時間で補充されます。\r\n"
    "広告で紹介されたゲームを\r\nダウンロードして遊ぶと補充される\r\n広告が多くなる場合があります。";
constexpr char offerText[] =
    "★ハートプレゼント★\r\n広告を見てハートを回復しよう！\r\n無料の動画広告を最後まで見ると\r\n"
    "ハートが１つ回復します。\r\n面白そうなゲームがあれば\r\n是非、遊んでみてください。";
constexpr char gainedText[] = "ハートを１つ獲得しました。";
constexpr char notWatchedText[] = "動画の視聴が完了しなかったため\r\nハートを獲得できませんでした。";

}  // namespace

bool ButtonAdMovie::IsDispButton() {
    const ServerSwitch& switches = ServerSwitch::instance();
    const Life& life = Life::instance();
    // Widened to 64 bits before the subtraction, which could overflow an int. With 8 hearts, 5
    // cases and a switch of 3, the 3 spare hearts reach the limit and the button hides.
    const int64_t spareHearts = int64_t{life.num()} - life.heartCase.num;
    if (switches.Has(serverSwitchKey) && spareHearts >= switches.GetInt(serverSwitchKey)) return false;
    return !HeartEvent::instance().IsOpen();
}

void ButtonAdMovie::UpdateButtonEnabled() const {
    if (buttonRoot) buttonRoot->SetActive(IsDispButton());
}

void ButtonAdMovie::OnClick() {
    // At the cap a tap does nothing.
    if (Life::instance().num() >= heartCap) return;
    if (adm_->initializedMovie() && adm_->IsReadyMovie()) return DispDialog();

    const auto connecting = CreateTemplate::CreateFromResources<DialogConnecting>();
    connecting->Open();
    const auto onWaitOver = [connecting, self = Ref<ButtonAdMovie>(this)] {
        // The connecting dialog is removed even if the button has gone in the meantime.
        if (connecting) connecting->node().Destroy();
        if (self) self->DispDialog();
    };
    if (adm_->initializedMovie()) {
        StartRoutine(adm_->ReadyMovie(onWaitOver));
    } else {
        adm_->InitMovie(onWaitOver);
    }
}

void ButtonAdMovie::DispDialog() {
    // Asked again, because the wait can end without a video.
    if (!adm_->IsReadyMovie()) return DialogCommon::Create(noVideoText);
    DialogYN::Create(offerText, [self = Ref<ButtonAdMovie>(this)] {
        if (self) self->ShowMovie();
    });
}

void ButtonAdMovie::ShowMovie() {
    // The heart is earned whether or not the button is still there.
    adm_->ShowMovie([self = Ref<ButtonAdMovie>(this)](bool isWatched) {
        // A full disk keeps the heart off the disk until the next save, not from the player.
        if (isWatched) LogFailure([] { Life::instance().AddMovie(1); });
        DialogCommon::Create(isWatched ? gainedText : notWatchedText, true);
        // The new heart may reach the switch's limit, so the button's visibility is worked out
        // again.
        if (self) self->UpdateButtonEnabled();
    });
}

}  // namespace gorvex
