/*
 * Enter runs a visit as one sequence: it draws and saves a picture, loads its bundle, plays the
 * machine, shows the result and rolls the price. The button handlers then start a routine for a
 * view, or leave for another scene. The flags isKaisetu_, isZoomItem_ and isSns_ keep those
 * routines apart: a handler tests them before it starts one, and the routine holds its own flag
 * until its view is done.
 */
#include "menus/gacha/gacha_control.h"

#include "ads/ad_manager_app.h"
#include "kit/dialogs/dialog_common.h"
#include "kit/sound_manager.h"
#include "kit/transition_scene.h"
#include "options/bgm_in_game.h"
#include "platform/core/device.h"
#include "platform/core/log.h"
#include "platform/scene/input.h"
#include "progress/life.h"
#include "progress/win_count_manager.h"
#include "shop/shop_manager.h"
#include "sync/game_center.h"

namespace gorvex {
namespace {

constexpr char firstVisitText[] =
    "[FFFF00]【ロイヤルガチャ】[FFFFFF]\r\n\r\nゴルヴェクスになったあなたに\r\nとっておきのプレゼント！\r\n\r\n"
    "ロイヤルガチャを回して\r\n世界の名画を集めよう！";
constexpr float kaisetuMoveTime = 0.5f;
constexpr float snsReturnTime = 0.3f;

}  // namespace

void GachaControl::Wake() {
    ad_ = AdManagerApp::instance();
    cm_ = &CollectionManager::instance();
    life_ = &Life::instance();
    isBonus_ = TransitionScene::IsBeforeScene("Gacha");
}

void GachaControl::OnDestroy() {
    // The counterpart of LoadBundle in Enter; until now the result and its views have been using
    // the picture.
    cm_->UnloadBundles();
}

void GachaControl::SetVisibleBanners(bool visible) const {
    if (!ad_) return;
    ad_->SetVisible(visible);
    ad_->SetVisibleOrvane(visible, false);
}

Routine GachaControl::Enter() {
    if (ad_) ad_->SetVisible(true);
    SoundManager::PlayBGM(BgmInGame::instance().GetClip());

    item_ = &cm_->GetItemLottery();
    if (IsDebugBuild() && !debugItemId.empty()) {
        // An unknown id leaves the lottery's pick in place.
        if (CollectionManager::Item* chosen = cm_->GetItem(debugItemId)) item_ = chosen;
    }
    Log::Debug("gacha: " + std::string(item_->id));
    // Kept at once, so that a run that ends while the machine plays does not lose the picture it has drawn.
    cm_->AddItem(item_->id);
    cm_->Save();

    co_await item_->itemSet->LoadBundle();
    if (!dispFirstDialog_.value()) {
        co_await DialogCommon::_Create(firstVisitText);
        // Stored only once the wait for the dialog is over, so a run that ends before then greets
        // the player again.
        dispFirstDialog_.SetValue(true);
    }
    co_await machine->Open(item_, isBonus_);

    if (const Ref<GameCenter> gameCenter = GameCenter::instance()) gameCenter->Report();
    itemInfo->SetItem(*item_, true);
    ShowResult();
    isOpen_ = true;
    if (!GlobalData::instance().config.gachaHiSpeed) co_await Drumroll();
}

void GachaControl::ShowResult() {
    itemView->SetActive(true);
    uiRoot->SetActive(true);
    if (ad_) ad_->SetVisibleOrvane(true, false);
    // A bonus visit never offers another, or free draws could follow one another. One of the two
    // button groups is switched on, not both.
    const bool bonus = !isBonus_ && (WinCountManager::instance().IsBonus() || (IsDebugBuild() && debugBonus));
    rootBounus->SetActive(bonus);
    rootNext->SetActive(!bonus);
}

bool GachaControl::IsTouch() {
    return Input::current().isFingerDown();
}

Routine GachaControl::Drumroll() {
    isRolling_ = true;
    itemInfo->newText->SetActive(false);
    // The loop below ends as soon as isPlaying is false, so the routine must have set that flag by
    // the first check.
    drumrollText->StartRoutine(drumrollText->Drumroll());
    for (;;) {
        if (!drumrollText->isPlaying()) {
            itemInfo->newText->SetActive(item_->isNew);
            break;
        }
        if (IsTouch()) drumrollText->Skip();
        co_await NextFrame();
    }
    isRolling_ = false;
}

void GachaControl::OnButtonNext() {
    if (life_->CheckUseable()) {
        TransitionScene::LoadLevel("Game", false);
        return;
    }
    if (ad_) ad_->SetVisibleOrvane(false, false);
    // The callback holds the ad reference itself and not this, so it does not need the control to
    // be there still.
    ShopManager::instance()->OpenNoLife([ad = ad_] {
        if (ad) ad->SetVisibleOrvane(true, false);
    });
}

void GachaControl::OnButtonTitle() {
    TransitionScene::LoadLevel("Title", true);
}

void GachaControl::OnButtonBonus() {
    if (ad_) ad_->SetVisibleOrvane(false, false);
    // The scene loads over itself, so Wake finds Gacha as the scene before and marks the new visit
    // as the bonus one.
    TransitionScene::LoadLevel("Gacha", false);
}

void GachaControl::OnButtonKaisetu() {
    if (isOpen_ && !isZoomItem_ && !isKaisetu_ && !isSns_) StartRoutine(ShowKaisetu());
}

Routine GachaControl::ShowKaisetu() {
    isKaisetu_ = true;
    fillCollider->SetActive(true);
    SetVisibleBanners(false);
    uiRoot->SetActive(false);
    // The picture travels to the commentary's frame before that view opens. The blocker is on for
    // both moves and off in between, so that the open view can be touched.
    co_await itemView->ZoomTo(kaisetuView->gaku, kaisetuMoveTime).Finished();
    kaisetuView->Open(*item_);
    fillCollider->SetActive(false);
    while (kaisetuView->isOpen()) co_await NextFrame();
    fillCollider->SetActive(true);
    uiRoot->SetActive(true);
    co_await itemView->ZoomFrom(nullptr, kaisetuMoveTime).Finished();
    SetVisibleBanners(true);
    fillCollider->SetActive(false);
    isKaisetu_ = false;
}

void GachaControl::OnTapItem() {
    // Zooming works from the plain result or from the open commentary, but not while the picture
    // moves between them, when isKaisetu_ is set and the view is closed.
    const bool fromKaisetu = !isKaisetu_ || kaisetuView->isOpen();
    if (isOpen_ && !isZoomItem_ && !isSns_ && fromKaisetu) StartRoutine(ShowZoom());
}

Routine GachaControl::ShowZoom() {
    isZoomItem_ = true;
    SetVisibleBanners(false);
    zoomView->Open(itemView->item);
    while (zoomView->isOpen()) co_await NextFrame();
    // Over the commentary the banners wait until it closes.
    if (!isKaisetu_) SetVisibleBanners(true);
    isZoomItem_ = false;
}

void GachaControl::OnButtonSNS() {
    if (isOpen_ && !isZoomItem_ && !isKaisetu_ && !isSns_) StartRoutine(ShowSns());
}

Routine GachaControl::ShowSns() {
    isSns_ = true;
    SetVisibleBanners(false);
    co_await snsView->Open(item_, itemView->gaku);
    fillCollider->SetActive(true);
    // Both tweens take snsReturnTime and start before either is awaited, so picture and panel move
    // together.
    MyTween& back = itemView->ZoomFrom(snsView->itemView->gaku, snsReturnTime);
    uiRoot->SetLocalPosition(snsView->uiRoot->localPosition());
    MyTween& panel = MyTween::Move(uiRoot, Vec3{0, 0, 0}, snsReturnTime);
    co_await back.Finished();
    co_await panel.Finished();
    SetVisibleBanners(true);
    fillCollider->SetActive(false);
    isSns_ = false;
}

}  // namespace gorvex
