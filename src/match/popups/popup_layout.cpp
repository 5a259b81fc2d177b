// The popup layer: the two frame players, the finishing seat's portrait, the 12-bomber's card and the heart.
#include "match/popups/popup_view.h"

#include "platform/ui/build.h"
#include "platform/ui/particles.h"

namespace gorvex {
namespace {

constexpr char partsAtlas[] = "PopupParts";
constexpr char frameAtlas[] = "PopupFrame";
constexpr Vec2 portraitPlace{0, 84};  // the middle of the finish popups' wreath
constexpr float portraitSize = 150;
constexpr int digitPlaces = 3;
constexpr float digitPitch = 36;
constexpr TextStyle digitStyle{.font = Font::SansBold, .size = 46, .color = theme::ivory, .outline = 3};

// Puts the player on the sprite's own node and hands it the atlas that the spec gave the sprite.
Ref<AtlasAnime> FramePlayer(Node& parent, const ui::SpriteSpec& spec) {
    const Ref<Sprite> sprite = ui::Sprite(parent, spec);
    AtlasAnime& player = sprite->node().Add<AtlasAnime>();
    player.sprite = sprite;
    player.SetAtlas(sprite->atlas());
    return player;
}

// Needs two nested groups because IconAnime::StartAnime sets its own node back to position zero.
// The outer group holds the offset, so the portrait still appears at portraitPlace.
Ref<IconAnime> Portrait(Node& parent) {
    const auto place = ui::Group(parent, {.name = "PortraitPlace", .at = portraitPlace});
    const auto root = ui::Group(place, {.name = "Portrait", .active = false});
    IconAnime& anime = root->Add<IconAnime>();
    anime.icon = ui::Picture(root, {.name = "Icon", .size = Vec2{portraitSize}, .round = true, .depth = 2});
    ui::Sprite(anime.icon, {.atlas = partsAtlas, .sprite = "portrait_ring"});
    // Opens from a thin upright sliver to full size: no width at first, a tenth of it at 0.12, and
    // all of it at 0.42. The clip stretches the icon and not the root, whose scale StartAnime
    // resets.
    const Track pop{.node = anime.icon->node(),
                    .stretch = {{0, {0, 0.3f}}, {0.12f, {0.1f, 0.7f}}, {0.42f, {1, 1}, Ease::Back}}};
    root->Add<ClipPlayer>().Add({.name = IconAnime::clipName, .tracks = {pop}});
    return anime;
}

// Number, blast and sparks are all children of the card, so they follow its tilt and scale. The
// depth of -1 puts blast and sparks behind it, while Anime12Bomber::Init sets the number's depth
// to 1.
Ref<Anime12Bomber> BomberCard(Node& parent) {
    const auto root = ui::Group(parent, {.name = "Bomber", .active = false});
    Anime12Bomber& anime = root->Add<Anime12Bomber>();
    anime.cardSp = ui::Sprite(root, {.name = "Card", .atlas = partsAtlas, .sprite = "bomber_card"});
    anime.numberSp = ui::Sprite(anime.cardSp, {.name = "Number", .at = {0, 30}, .atlas = partsAtlas});
    const auto blast = ui::Sprite(anime.cardSp, {.atlas = partsAtlas, .sprite = "blast", .depth = -1});
    const auto sparks = ui::Particles(anime.cardSp, {.colors = {theme::giltLight, Color::Hex(0xFF9A3C)},
                                                     .playOnEnable = false,
                                                     .life = {0.4f, 0.7f},
                                                     .size = {20, 52},
                                                     .speed = {380, 760},
                                                     .drag = 2.5f,
                                                     .depth = -1});

    // The card drops from twice its size, is smallest at 0.2 and settles by 0.34. The slow growth
    // after that runs to 1, which matches the full length of the cut-in at normal speed, so the
    // card does not stand still before it fades.
    const Track strike{.node = anime.cardSp->node(),
                       .angle = {{0, 16}, {0.2f, -4, Ease::In}, {0.27f, 2}, {0.34f, 0}},
                       .scale = {{0, 2}, {0.2f, 0.94f, Ease::In}, {0.34f, 1, Ease::Back}, {1, 1.04f}}};
    // Stays at no size until 0.18, just before the card lands, then jumps to 0.4 and spreads to
    // full size at 0.36.
    const Track burst{.node = blast->node(),
                      .angle = {{0, 0}, {1, -14}},
                      .scale = {{0, 0}, {0.18f, 0.4f, Ease::Step}, {0.36f, 1, Ease::Back}, {1, 1.08f}}};
    ClipPlayer& player = root->Add<ClipPlayer>();
    // The sparks fly at 0.2, the moment when the strike track has the card at its smallest. The
    // lambda holds its own copy of the reference, as the local is gone by the time the event
    // fires.
    player.Add({.name = "Strike", .tracks = {strike, burst}, .events = {{0.2f, [sparks] { sparks->Emit(36); }}}});
    // Nothing in Anime12Bomber plays this clip by name: it starts when Anime shows the node, and
    // Show adjusts the speed.
    player.playOnEnable = "Strike";
    return anime;
}

Ref<AnimeUseLifeNumber> Digit(Node& parent, int place) {
    // Higher places lie further left: place 0 is at x 34, place 1 at -2 and place 2 at -38.
    const Vec2 at{34 - digitPitch * static_cast<float>(place), 2};
    const auto root = ui::Group(parent, {.name = "Digit" + std::to_string(place), .at = at});
    AnimeUseLifeNumber& digit = root->Add<AnimeUseLifeNumber>();
    // Both clips are built with this value: the old digit starts from it and the new one ends at
    // it. SetNumber uses numberScale too for the resting old digit, so a change made after this
    // point would make the digit jump when its clip starts.
    const float full = digit.numberScale;

    digit.numberOut = ui::Label(root, {.name = "Out", .style = digitStyle});
    Node& leaving = digit.numberOut->node();
    const Track out{.node = leaving, .scale = {{0, full}, {0.25f, 2.2f, Ease::Out}}, .alpha = {{0, 1}, {0.25f, 0}}};
    digit.animeOut = leaving.Add<ClipPlayer>().Add({.name = AnimeUseLifeNumber::clipOut, .tracks = {out}});

    digit.numberIn = ui::Label(root, {.name = "In", .style = digitStyle});
    Node& coming = digit.numberIn->node();
    // Overlaps with the old digit's exit. The new one begins to show at 0.12, is opaque at 0.25,
    // just when the old one has vanished, and reaches full size at 0.4.
    const Track in{.node = coming, .scale = {{0.12f, 0}, {0.4f, full, Ease::Back}}, .alpha = {{0.12f, 0}, {0.25f, 1}}};
    digit.animeIn = coming.Add<ClipPlayer>().Add({.name = AnimeUseLifeNumber::clipIn, .tracks = {in}});
    return digit;
}

// A second heart leaves the first and melts away in a ring of light.
Ref<AnimeControl> PartingHeart(Node& heart) {
    // Starts hidden. AnimeControl::Play shows it, and it is hidden again after the clip, since
    // isDispInEnd keeps its default of false.
    const auto root = ui::Group(heart, {.name = "Parting", .active = false});
    const auto glow =
        ui::Sprite(root, {.size = {260, 260}, .sprite = "glow", .color = Color::Hex(0xFF6F91), .blend = Blend::Add});
    const auto ghost = ui::Sprite(root, {.name = "Ghost", .atlas = partsAtlas, .sprite = "heart"});
    ui::Particles(root, {.colors = {theme::giltLight, Color::Hex(0xFF9DB4)},
                         .burst = 18,
                         .life = {0.3f, 0.55f},
                         .size = {18, 40},
                         .speed = {160, 380},
                         .drag = 2});

    const Track flash{
        .node = glow->node(), .scale = {{0, 0.3f}, {0.5f, 1.5f, Ease::Out}}, .alpha = {{0.1f, 1}, {0.5f, 0}}};
    // The longer of the two tracks, so it sets the 0.6 seconds for which AnimeUseLife::Play waits
    // on this effect. The digits, done by 0.4, fit inside that.
    const Track rise{.node = ghost->node(),
                     .position = {{0, {0, 0}}, {0.6f, {0, 150}, Ease::Out}},
                     .scale = {{0, 1}, {0.12f, 1.3f, Ease::Out}, {0.6f, 0.7f}},
                     .alpha = {{0.25f, 1}, {0.6f, 0}}};
    root->Add<ClipPlayer>().Add({.name = AnimeControl::clipName, .tracks = {flash, rise}});
    return root->Add<AnimeControl>();
}

Ref<AnimeUseLife> HeartCounter(Node& parent) {
    const auto plate = ui::Sprite(
        parent, {.name = "UseLife", .atlas = partsAtlas, .sprite = "heart_plate", .depth = 20, .active = false});
    Node& root = plate->node();
    AnimeUseLife& anime = root.Add<AnimeUseLife>();
    anime.se = "se_use_life";
    // At normal speed the whole show takes about 1.25 seconds: 0.35 before the effect, 0.6 for the
    // effect with the sound 0.05 into it, 0.2 of rest and 0.1 to fade out.
    anime.waitFadeIn = 0.35f;
    anime.waitSe = 0.05f;
    anime.waitFadeOut = 0.2f;
    anime.rootWidget = plate;
    // The index in the list is the decimal place, so the ones have to be pushed first. Three
    // places show counts up to 999.
    for (int place = 0; place < digitPlaces; ++place) anime.numberAnimes.push_back(Digit(root, place));
    anime.caseNumLabel = ui::Label(
        root,
        {.name = "Capacity", .at = {58, -5}, .style = digitStyle.Sized(36).Colored(theme::gilt), .pivot = Pivot::left});
    // AnimeUseLife::Wake reads this node's position as the one for a single digit, so it has to be
    // set before Wake runs.
    anime.heartSprite =
        ui::Sprite(root, {.name = "Heart", .at = {-62, 0}, .atlas = partsAtlas, .sprite = "heart"})->node();
    // As a child of the heart, the parting one starts from wherever ShowCount has moved it.
    anime.animeUnder = PartingHeart(*anime.heartSprite);

    ClipPlayer& player = root.Add<ClipPlayer>();
    // Unfolds the plate from a flat line at full width. It takes 0.16 seconds, so at normal speed
    // the plate is open before waitFadeIn ends and the digits move.
    player.Add({.name = "Open", .tracks = {{.node = root, .stretch = {{0, {1, 0}}, {0.16f, {1, 1}, Ease::Back}}}}});
    player.playOnEnable = "Open";
    return anime;
}

void PopupLayout(Node& root) {
    PopupView& view = root.Add<PopupView>();
    view.delayFanStartEnd = 0.2f;  // the fanfare hits as the lettering lands
    view.frameAnime = FramePlayer(root, {.name = "FrameEffect", .atlas = frameAtlas, .active = false});
    view.atlasAnime = FramePlayer(root, {.name = "Frames", .depth = 1, .active = false});
    // This player keeps no atlas of its own, as each popup names one in its info.
    view.atlasAnime->SetAtlas(nullptr);
    view.iconAnime = Portrait(root);
    view.anime12Bomber = BomberCard(root);
    view.animeUseLife = HeartCounter(root);
}

}  // namespace

Ref<PopupView> ui::Popups(AnyNode parent, const PopupsSpec& spec) {
    // PopupLayout adds the PopupView to the new root, which is why the Get below can find it.
    Node& root = parent->Instantiate("Popups", PopupLayout);
    root.SetLocalPosition(spec.at);
    root.Add<gorvex::Panel>().depth = spec.depth;
    return root.Get<PopupView>();
}

}  // namespace gorvex
