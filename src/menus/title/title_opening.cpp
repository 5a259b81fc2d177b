#include "menus/title/title_opening.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "kit/create_template.h"
#include "kit/fit/screen_fit.h"
#include "kit/my_tween.h"
#include "kit/sound_manager.h"
#include "kit/utility.h"
#include "menus/title/title_control.h"
#include "platform/ui/arrange.h"
#include "platform/ui/clip_player.h"

namespace gorvex {
namespace {

constexpr float menuSlide = 50;

// Beyond the left edge, the right edge or the top, in turn.
Vec3 OutsidePosition(int index) {
    // The frame is the view grown by a quarter of its height on every side. A view of 720 by 1280
    // gives 1360 by 1920, so a card on the left starts at x = -680, 320 beyond the edge at -360.
    const Vec2 view = World::current().viewSize();
    const Vec2 frame = view + TitleOpening::outsideOffset * view.y / 2;
    const float along = Chance::Range(-0.5f, 0.5f);
    const Vec2 places[] = {{-0.5f, along}, {0.5f, along}, {along, 0.5f}};
    return {places[index % 3] * frame, 0};
}

}  // namespace

void TitleOpeningCard::SetOrg(const Widget& widget) {
    node().SetPosition(widget.node().position());
    node().SetAngles(widget.node().pose().angles());
    card->depth = widget.depth;
}

void TitleOpeningCard::SetDepth(int depth) {
    // Each card owns three neighbouring depths, so its halo and glare lie over it but under the
    // next card. Card 0 takes -99 to -97 and card 11 takes -66 to -64.
    card->depth = 3 * depth - 99;
    add1->depth = 3 * depth - 98;
    add2->depth = 3 * depth - 97;
}

void TitleOpeningCard::MoveTo(Vec3 position) {
    SetActive(true);
    // MoveToStart returns to these values, so they must be read before the card is turned and
    // moved.
    posStart_ = node().localPosition();
    rotStart_ = node().localAngles();
    ShowSprite("card_blur");
    const Vec3 way = position - posStart_;
    // Turns the card's upper edge towards its goal: straight up gives 0 degrees, straight right
    // gives -90.
    node().SetLocalAngle(glm::degrees(std::atan2(-way.x, way.y)));
    MyTween::Move(this, position, 0.5f);
}

void TitleOpeningCard::MoveToStart() {
    MyTween::Move(this, posStart_, 0.3f, Chance::Range(0.f, 0.2f)).Rotate(rotStart_);
}

void TitleOpeningCard::SetGlow(bool value) {
    const auto animator = Get<ClipPlayer>();
    // Switching off plays the same clip backwards at double speed from where it stands, so a
    // half-lit card fades without a jump.
    animator->speed = value ? 1 : -2;
    animator->Play("Glow", value ? 0 : animator->time());
    if (!value) ShowSprite("title_card");
}

void TitleOpeningCard::ShowSprite(const std::string& name) {
    card->SetSpriteName(name);
    card->FitNaturalSize();
}

Routine TitleOpening::Anime() {
    // Must come first: ShowSideCards and CreateCards both read the side cards through it.
    ctl_ = Utility::FindWithTag<TitleControl>();
    SetActive(true);
    for (const Ref<Node>& part : {logo, logoFlash, menuRoot}) part->SetActive(false);
    ShowSideCards(false);
    bg->color = Color::Grey(0.1f);
    CreateCards();
    co_await AnimeCardToCenter();

    SetGlow(true);
    co_await Seconds(waitAnimeLogo);

    SoundManager::PlayBGM(ctl_->bgm);
    logo->SetActive(true);
    logo->Get<ClipPlayer>()->Play("Burst");
    ColorTween::Begin(bg, 1, Color{});
    co_await Seconds(waitAnimeOutside);

    ScatterCards();
    co_await Seconds(waitAnimeLogoFlash);

    logoFlash->SetActive(true);
    SetGlow(false);
    co_await Seconds(waitAnimeMenu);

    menuRoot->SetActive(true);
    // On the iPhone X aspect the menu appears in place, without the slide.
    if (!AdjustUIRoot::IsIPhoneXAspect()) co_await SlideMenuIn();
    ShowSideCards(true);
    SetActive(false);
}

void TitleOpening::CreateCards() {
    std::vector<Ref<Widget>> sides = ctl_->cardsSide;
    std::ranges::stable_sort(sides, {}, [](const Ref<Widget>& side) { return side->depth; });
    for (int i = 0; i < cardNum; ++i) {
        const auto card = CreateTemplate::Create<TitleOpeningCard>(node(), cardOrg);
        cards_.push_back(card);
        if (i < std::ssize(sides)) {
            card->SetOrg(*sides[i]);
        } else {
            card->node().SetPosition(OutsidePosition(i));
            cardsDelete_.push_back(card);
        }
        card->SetDepth(i);
        card->SetActive(false);
    }
    // Depths are already set, so the shuffle changes only the order of departure.
    Utility::Shuffle(cards_);
}

Routine TitleOpening::AnimeCardToCenter() {
    float pause = 0.2f;
    for (const auto& card : cards_) {
        co_await Seconds(pause);
        // The gaps shrink from 0.2 to 0.14 to 0.098 seconds and so on, about 0.66 in all for
        // twelve cards. The routine ends when the last card sets off, not when it arrives.
        pause *= 0.7f;
        card->MoveTo(centre);
    }
}

Routine TitleOpening::SlideMenuIn() {
    const Vec3 place = menuRoot->localPosition();
    menuRoot->SetLocalPosition(place - Vec3{0, menuSlide, 0});
    menuRoot->Get<Widget>()->SetAlpha(0);
    co_await MyTween::Move(menuRoot, place, 0.5f).FadeIn(MyTween::EaseOutCirc).Finished();
    menuRoot->SetLocalPosition(place);
}

void TitleOpening::ScatterCards() {
    for (const auto& card : cards_) {
        if (std::ranges::find(cardsDelete_, card) != cardsDelete_.end()) {
            card->SetActive(false);
        } else {
            card->MoveToStart();
        }
    }
}

void TitleOpening::SetGlow(bool value) {
    for (const auto& card : cards_) card->SetGlow(value);
}

void TitleOpening::ShowSideCards(bool show) {
    for (const auto& side : ctl_->cardsSide) side->SetActive(show);
}

}  // namespace gorvex
