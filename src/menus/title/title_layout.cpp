/*
 * Builds the title screen's widget tree in code and wires its controls to one TitleControl.
 * TitleLayout adds that component to the root before calling the builders, since they capture it
 * by reference in their callbacks or fill in its fields. The menu container has to exist before
 * the stage, because the opening set up there is handed the menu's node. The buttons, profile
 * strip, heart counter and version label all go under that container and so move with it.
 */
#include "kit/fit/screen_fit.h"
#include "kit/screen_layout.h"
#include "menus/title/dialog_please_review.h"
#include "menus/title/title_control.h"
#include "menus/title/title_ranking.h"
#include "menus/title/title_stage.h"
#include "menus/title/user_inputs.h"
#include "platform/audio/audio.h"
#include "shop/life_view.h"

namespace gorvex {
namespace {

constexpr char atlas[] = "title";
constexpr float statusY = -152;  // from the top

// The strip that the banner lies on, with the curtain's swags below it.
void BuildPelmet(AnyNode top) {
    // Swags sit 160 apart on both sides of the middle, with one more per side than fits whole, so
    // the edges are covered at any width. A view 720 wide gives 360 / 160 = 2.25, cut to 2, plus
    // 1: seven swags from -480 to 480. The depth of -|i| keeps the middle one in front and puts
    // each further one behind its inner neighbour.
    const float width = World::current().viewSize().x;
    constexpr float pitch = 160;
    const int aSide = static_cast<int>(width / 2 / pitch) + 1;
    for (int i = aSide; i >= -aSide; --i) {
        const Vec2 at{static_cast<float>(i) * pitch, -theme::bannerHeight};
        ui::Sprite(top, {.at = at, .atlas = atlas, .sprite = "swag", .pivot = Pivot::top, .depth = -std::abs(i)});
    }
    ui::Fill(top, {.size = {width, theme::bannerHeight}, .color = theme::ink, .pivot = Pivot::top});
    ui::Sprite(top, {.at = {0, -theme::bannerHeight - 1}, .size = {width, 0}, .sprite = "rule_line"});
}

void BuildProfile(AnyNode parent) {
    constexpr Vec2 pillAt{-160, 0};
    constexpr Vec2 pillSize{250, 56};
    ui::Sprite(parent, {.at = pillAt, .size = pillSize, .sprite = "pill"});
    // The ring takes the pill's place and size, and becomes the text field's focus mark below.
    const auto focus = ui::FocusRing(parent, pillAt, pillSize, "pill_focus");
    ui::Sprite(parent, {.at = {-62, 0}, .sprite = "pencil", .scale = 0.62f});
    const auto name = ui::TextField(parent, {.name = "UserName",
                                             .at = {-142, 0},
                                             .size = {160, theme::touchSize},
                                             .style = theme::label.Sized(24),
                                             .align = Align::Left,
                                             .characterLimit = 12,
                                             .back = ""});
    name->focusMark = focus;
    name->node().Add<UserNameInput>();
    // The pencil is only a sprite; this area over it is what passes the focus to the name field.
    ui::TouchArea(parent, {.name = "EditName", .at = {-52, 0}, .size = {theme::touchSize, theme::touchSize}},
                  [name] { name->Focus(); });

    const auto icon = ui::Picture(parent, {.name = "UserIcon", .at = {-264, 0}, .size = {80, 80}, .round = true});
    ui::Sprite(icon, {.size = {88, 88}, .sprite = "portrait_ring"});
    // The input and the collider share the icon's node, which is why the click handler can hold
    // the input by reference.
    auto& input = icon->node().Add<UserIconInput>();
    input.icon = icon;
    // With a template set, a click asks first; without one, UserIconInput goes straight to the
    // file picker.
    input.confirmTemplate = DialogConfirmIcon::Template;
    icon->node().Add<Collider>().onClick.Add([&input] {
        Audio::PlayClick();
        input.OnClick();
    });
}

void BuildButtons(AnyNode menu, TitleControl& control) {
    ui::Sprite(menu, {.at = {0, -200}, .size = {600, 190}, .sprite = "glow", .color = Color::Hex(0xFF9A5A, 0.4f)});
    // The control keeps the button's face, not the button itself.
    control.buttonStart =
        ui::Button(menu, {.name = "Start", .at = {0, -200}, .atlas = atlas, .face = "b_title_start_a"}, [&control] {
            control.OnButtonStart();
        })->face;
    ui::Button(menu, {.name = "Collection", .at = {0, -304}, .atlas = atlas, .face = "b_title_collection"},
               [&control] { control.OnButtonCollection(); });
    control.limitedInfo = ui::Label(menu, {.name = "LimitedInfo",
                                           .at = {0, -362},
                                           .style = theme::outlined.Sized(20).Colored(theme::gilt),
                                           .maxSize = {590, 0}});

    // One row per round button. The handlers are member pointers, bound to the control in the
    // loop, so a new button needs only a new row, plus a new start and step for x to keep the row
    // centred.
    const struct {
        const char* name;
        const char* face;
        const char* caption;
        void (TitleControl::*onClick)();
    } entries[] = {{"Rule", "round_book", "ルール", &TitleControl::OnButtonRule},
                   {"Ranking", "round_trophy", "ランキング", &TitleControl::OnButtonRanking},
                   {"Shop", "round_shop", "ショップ", &TitleControl::OnButtonShop},
                   {"Option", "round_gear", "オプション", &TitleControl::OnButtonOption}};
    // Four buttons with a step of 144 land at -216, -72, 72 and 216, which is symmetrical about
    // the middle.
    float x = -216;
    for (const auto& entry : entries) {
        const auto button =
            ui::Button(menu, {.name = entry.name, .at = {x, -434}, .size = {92, 92}, .face = entry.face},
                       std::bind_front(entry.onClick, &control));
        // The touch box is larger than the 92-unit face: it reaches down to -84 to take in the
        // caption at -66. Its width of 128 still leaves a gap of 16 to the next button's box.
        button->Get<Collider>()->box = Rect{{-64, -84}, {64, 48}};
        ui::Label(button, {.at = {0, -66}, .text = entry.caption, .style = theme::outlined});
        x += 144;
    }
}

// The back key needs something that dialogs can cover; this is too small for a finger to find.
Ref<BackkeyBinding> BuildBackKey(AnyNode parent, TitleControl& control) {
    return ui::TouchArea(parent, {.name = "BackKey", .at = {0.3f, 0.3f}, .size = {0.05f, 0.05f}},
                         [&control] { control.OnBackkey(); })
        ->node()
        .Add<BackkeyBinding>();
}

}  // namespace

void TitleLayout(Node& root) {
    const auto screen = ui::Screen(root);
    auto& control = root.Add<TitleControl>();
    root.Add<TitleRanking>();
    control.reviewTemplate = DialogPleaseReview::Template;
    control.backkeyBinding = BuildBackKey(screen, control);

    const auto menu = ui::Container(screen, {.name = "Menu"});
    BuildTitleStage(*screen, control, menu->node());
    BuildButtons(menu, control);

    // Plain groups, not anchors: the opening slides the whole menu.
    const Vec2 corner = World::current().viewSize() / 2.f;
    // The group's origin lies on the top edge of the view, so everything in it uses negative
    // heights, such as statusY.
    const auto top = ui::Group(menu, {.name = "Top", .at = {0, corner.y}});
    BuildPelmet(top);
    const auto status = ui::Group(top, {.name = "Status", .at = {0, statusY}});
    status->Add<AdjustLayout>();
    BuildProfile(status);
    control.lifeView = ui::HeartCounter(status, {.at = {154, 0}, .onPlus = [&control] { control.OnButtonShop(); }});
    // Measured from the middle of the view: in a view 1280 high, corner.y is 640 and the label
    // sits at -618, which is 22 above the bottom edge.
    control.text_AppVer = ui::Label(menu, {.name = "Version",
                                           .at = {corner.x - theme::margin, 22 - corner.y},
                                           .style = theme::note.Sized(16),
                                           .pivot = Pivot::right});
}

}  // namespace gorvex
