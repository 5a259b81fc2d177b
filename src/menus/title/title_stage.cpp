/*
 * Builds the title's scenery and the animation clips that move it, and prepares the opening that
 * plays with it. BuildTitleStage creates the backdrop, logo and card fan once, and hands the fan
 * and a flash to the control. The opening itself is only a template, which keeps handles to the
 * same backdrop, logo and menu and attaches them when it is instantiated. Some clips start when
 * their node is enabled, while Burst and Glow wait for the opening to play them, so node activity
 * is part of the timing.
 */
#include "menus/title/title_stage.h"

#include <algorithm>

#include "menus/title/title_opening.h"
#include "platform/ui/build.h"
#include "platform/ui/clip_player.h"
#include "platform/ui/particles.h"

namespace gorvex {
namespace {

constexpr char atlas[] = "title";
constexpr Vec2 logoCentre{0, 48};
constexpr Vec2 crownAt{0, 256};  // from the logo's centre

// The opening's cards fly between -99 and -64.
constexpr int stageDepth = -200;
// Behind the flying cards and the fan, but in front of the stage.
constexpr int raysDepth = -150;
// The five fan cards take -50 to -46, in front of the flying cards and behind the logo.
constexpr int fanDepth = -50;
constexpr int logoDepth = -20;

struct FanCard {
    Vec2 at;
    float angle;
    const char* face;  // null: it stays face down
};

// From the back to the front.
constexpr FanCard fan[] = {{{-180, 100}, 31, nullptr},
                           {{180, 100}, -31, nullptr},
                           {{-122, 140}, 19, "face_left"},
                           {{122, 140}, -19, "face_right"},
                           {{0, 158}, 0, "face_middle"}};

Ref<Widget> BuildBackdrop(Node& uiRoot) {
    const auto stage = ui::Picture(uiRoot, {.name = "Stage", .texture = "title_stage", .depth = stageDepth});
    const Vec2 art{856, 1392};
    // The picture covers the view, keeps its proportions and never shrinks below its own size. A
    // view of 720 by 1280 needs less than 1 on both axes, so the art stays 856 by 1392; a view
    // 1000 wide needs about 1.17 and gets about 1000 by 1626.
    const Vec2 needed = World::current().viewSize() / art;
    stage->SetSize(art * std::max({1.f, needed.x, needed.y}));
    return stage;
}

// Shown face down, as the opening leaves it; then it turns over.
void AddTurnOver(const Ref<Sprite>& card, const char* faceName, float delay) {
    // The face is a child of the card, so it is squeezed and widened along with it.
    const auto face = ui::Sprite(card, {.atlas = atlas, .sprite = faceName});
    // The moment when the card is narrowed to 2% of its width. The face is switched on exactly
    // then, so the swap can't be seen; after that the card widens again over 0.3 seconds. The clip
    // plays on enable, so it runs when the opening shows the side cards again.
    const float edgeOn = delay + 0.14f;
    const Track turn{
        .node = card->node(),
        .stretch = {{delay, {1, 1}}, {edgeOn, {0.02f, 1.06f}, Ease::In}, {edgeOn + 0.3f, {1, 1}, Ease::Back}}};
    const Track reveal{.node = face->node(), .active = {{0, false}, {edgeOn, true}}};
    card->node().Add<ClipPlayer>().Add({.name = "TurnOver", .tracks = {turn, reveal}}).playOnEnable = "TurnOver";
}

std::vector<Ref<Widget>> BuildFan(Node& uiRoot) {
    std::vector<Ref<Widget>> cards;
    for (const FanCard& spec : fan) {
        // The depth follows the order of the table, and the opening sorts the cards by this depth.
        const int index = static_cast<int>(cards.size());
        const auto card = ui::Sprite(uiRoot, {.name = "SideCard",
                                              .at = spec.at,
                                              .atlas = atlas,
                                              .sprite = "title_card",
                                              .angle = spec.angle,
                                              .depth = fanDepth + index});
        // The delay grows with x, so the cards turn from left to right: 0.1 seconds at x = -122,
        // about 0.2 in the middle and about 0.3 at x = 122. The two cards at the back have no face
        // and get no clip.
        if (spec.face) AddTurnOver(card, spec.face, 0.1f + (spec.at.x + 122) / 1200);
        cards.emplace_back(card);
    }
    return cards;
}

Ref<Node> BuildLogo(Node& uiRoot) {
    const auto logo = ui::Container(uiRoot, {.name = "Logo", .at = logoCentre, .depth = logoDepth});
    const auto crown = ui::Sprite(logo, {.at = crownAt, .sprite = "crown"});
    const auto lettering = ui::Group(logo, {.name = "Lettering"});
    ui::Sprite(lettering, {.at = {0, -49}, .atlas = atlas, .sprite = "logo"});

    // Rays and glare rest at zero alpha and end the clip there too, so a logo shown without Burst
    // has neither.
    const Color clear = theme::giltLight.WithAlpha(0);
    // The depth is given relative to the logo: -150 less -20 is -130, which puts the rays at -150
    // overall, behind the cards.
    const auto rays = ui::Sprite(
        logo, {.atlas = atlas, .sprite = "rays", .color = clear, .blend = Blend::Add, .depth = raysDepth - logoDepth});
    const auto glare = ui::Sprite(logo, {.size = {900, 520}, .sprite = "glow", .color = clear, .blend = Blend::Add});
    const auto sparks = ui::Particles(logo, {.colors = {theme::giltLight, theme::gilt},
                                             .burst = 70,
                                             .playOnEnable = false,
                                             .area = {300, 60},
                                             .life = {0.7f, 1.5f},
                                             .size = {18, 54},
                                             .speed = {250, 900},
                                             .spin = {-180, 180},
                                             .gravity = {0, -220},
                                             .drag = 2.4f,
                                             .endScale = 0.3f,
                                             .fadeIn = 0});
    // Burst has no playOnEnable; the opening starts it by name. The lettering springs up first,
    // the crown drops in from 120 above between 0.65 and 1.1 seconds, and the event at 0 sets off
    // the sparks, which don't start by themselves either.
    logo->node().Add<ClipPlayer>().Add(
        {.name = "Burst",
         .tracks = {{.node = lettering, .scale = {{0, 0.3f}, {0.4f, 1, Ease::Back}}},
                    {.node = glare->node(), .alpha = {{0, 1}, {0.6f, 0}}},
                    {.node = rays->node(),
                     .angle = {{0, 0}, {1.8f, -28, Ease::Out}},
                     .scale = {{0, 0.4f}, {1.8f, 2, Ease::Out}},
                     .alpha = {{0, 1}, {1.8f, 0}}},
                    {.node = crown->node(),
                     .position = {{0.65f, crownAt + Vec2{0, 120}}, {1.1f, crownAt, Ease::Back}},
                     .alpha = {{0.65f, 0}, {0.85f, 1}}}},
         .events = {{0, [sparks] { sparks->Play(); }}}});
    return logo->node();
}

// A glint that runs along the lettering once, so that the screen then stands still.
Ref<Node> BuildLogoFlash(Node& parent) {
    // Created inactive: enabling the node is what plays the flash.
    const auto flash = ui::Group(parent, {.name = "LogoFlash", .at = logoCentre, .active = false});
    const auto glint =
        ui::Sprite(flash, {.size = {220, 150}, .sprite = "glow", .color = theme::giltLight, .blend = Blend::Add});
    // A child of the glint, so the star travels with it and needs only its own turn and scale.
    const auto star = ui::Sprite(glint, {.at = {0, 26}, .sprite = "sparkle", .blend = Blend::Add});
    constexpr float time = 0.6f;
    // The glint crosses 520 units in 0.6 seconds and is at zero alpha at both ends, so nothing
    // remains on the lettering.
    const Track run{.node = glint->node(),
                    .position = {{0, {-260, 0}}, {time, {260, 0}, Ease::InOut}},
                    .alpha = {{0, 0}, {0.12f, 0.85f}, {time - 0.12f, 0.85f}, {time, 0}}};
    const Track twinkle{
        .node = star->node(), .angle = {{0, 0}, {time, -180}}, .scale = {{0, 1}, {time / 2, 2.2f}, {time, 1}}};
    flash->Add<ClipPlayer>().Add({.name = "Flash", .tracks = {run, twinkle}}).playOnEnable = "Flash";
    return flash;
}

}  // namespace

void TitleOpeningCard::Template(Node& root) {
    auto& card = root.Add<TitleOpeningCard>();
    // Halo and glare start at zero alpha, and the Glow clip raises them to 0.2 and 0.6. SetGlow
    // plays it forwards and backwards. Their depths come from SetDepth.
    const Color halo = theme::gilt.WithAlpha(0);
    card.card = ui::Sprite(root, {.name = "Card", .atlas = atlas, .sprite = "title_card"});
    card.add1 = ui::Sprite(root, {.size = {420, 460}, .sprite = "glow", .color = halo, .blend = Blend::Add});
    card.add2 = ui::Sprite(root, {.atlas = atlas, .sprite = "card_light", .color = {1, 1, 1, 0}, .blend = Blend::Add});
    root.Add<ClipPlayer>().Add({.name = "Glow",
                                .tracks = {{.node = card.add1->node(), .alpha = {{0, 0}, {0.3f, 0.2f, Ease::Out}}},
                                           {.node = card.add2->node(), .alpha = {{0, 0}, {0.3f, 0.6f, Ease::Out}}}}});
}

void BuildTitleStage(Node& uiRoot, TitleControl& control, const Ref<Node>& menuRoot) {
    const Ref<Widget> backdrop = BuildBackdrop(uiRoot);
    const Ref<Node> logo = BuildLogo(uiRoot);
    // The opening finds these cards through the control, not through its own fields.
    control.cardsSide = BuildFan(uiRoot);
    control.logoFlash = BuildLogoFlash(uiRoot);
    // Captures by value because the template runs after this function has returned.
    control.openingTemplate = [=](Node& root) {
        auto& opening = root.Add<TitleOpening>();
        opening.centre = {logoCentre, 0};
        opening.bg = backdrop;
        opening.logo = logo;
        // The opening gets a flash of its own under its own root, apart from the control's, so it
        // is hidden along with the opening.
        opening.logoFlash = BuildLogoFlash(root);
        opening.menuRoot = menuRoot;
    };
}

}  // namespace gorvex
