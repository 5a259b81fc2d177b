// The lesson's screen: the classic table, with the instructions where a match has its banner.
#include "match/layout/table_parts.h"
#include "match/tutorial/round_result_tutorail.h"
#include "match/tutorial/tutorial_controller.h"
#include "options/windows/window_config.h"
#include "options/windows/window_rule.h"
#include "platform/ui/clip_player.h"

namespace gorvex {
namespace {

constexpr char atlas[] = "Tutorial";
constexpr float textWidth = 540;  // the lines of the script are broken for 21 letters
// White, as the text is after a highlighted word.
constexpr TextStyle lessonText{.size = 25, .lineHeight = 1.5f};
// Four lines of instructions would cover the top of the opposite portrait's ring, so that seat sits lower, and the
// explanations with it.
constexpr size_t oppositeView = 2;
constexpr float oppositeSeatDrop = 18;

Ref<DialogInfomation> Instructions(AnyNode parent, const ui::MessagePanelSpec& spec, float lineHeight) {
    const auto panel = ui::MessagePanel(parent, spec);
    TextStyle style = lessonText;
    style.lineHeight = lineHeight;
    panel->message->SetStyle(style);
    panel->message->SetWrapWidth(textWidth);
    panel->message->SetMaxSize(spec.size - Vec2{0, 20});
    return panel;
}

Ref<DialogInfomation> Explanation(AnyNode parent, TutorialController& controller) {
    const auto root = ui::Panel(parent, {.name = "Explanation", .depth = table_layer::message + 1, .active = false});
    ui::Fill(root, {.color = Color::Grey(0, 0.3f)});
    ui::TouchArea(root, {.name = "Continue"}, [&controller] { controller.OnWindowCenterBigBg(); });

    auto& panel = root->node().Add<DialogInfomation>();
    panel.window =
        ui::Sprite(root, {.name = "Window", .at = {0, 24 - oppositeSeatDrop}, .size = {632, 410}, .sprite = "window"})
            ->node();
    ui::Sprite(panel.window, {.at = {0, 208}, .atlas = atlas, .sprite = "heading"});
    panel.message = ui::Label(root, {.name = "Text",
                                     .at = {0, 28 - oppositeSeatDrop},
                                     .style = lessonText,
                                     .wrapWidth = textWidth,
                                     .maxSize = {0, 290}});

    // It appears once a tap counts.
    Node& cue = ui::Sprite(panel.window, {.at = {0, -200}, .atlas = atlas, .sprite = "tap_to_continue"})->node();
    const Track appear{.node = cue, .scale = {{0, 0}, {0.9f, 0}, {1.15f, 1, Ease::Back}}};
    root->node().Add<ClipPlayer>().Add({.name = "Cue", .tracks = {appear}}).playOnEnable = "Cue";
    return panel;
}

// There and back again, without end.
Clip Bobbing(const char* name, Node& node, Vec2 reach, float angle, float period) {
    const Track track{.node = node,
                      .position = {{0, {0, 0}}, {period / 2, reach, Ease::Out}, {period, {0, 0}, Ease::In}},
                      .angle = {{0, angle}}};
    return {.name = name, .tracks = {track}, .loop = true};
}

}  // namespace

// The picture points left, so that a quarter turn points it down at its target. Its tip stops short of the target's
// top edge and its bobbing only rises, so it never covers what it asks the player to touch.
void TutorialArrow::Template(Node& root) {
    constexpr float scale = 0.7f;
    constexpr float tipReach = 47 * scale;  // from the picture's centre
    constexpr float clearance = 6;
    const auto above = [&](Vec2 at, float topEdge) { return Vec3{at.x, topEdge + clearance + tipReach, 0}; };
    root.Add<Panel>().depth = table_layer::corners + 1;
    auto& arrow = root.Add<TutorialArrow>();
    // A card shows only its left strip, with its index, from under the next one.
    arrow.offsetCard = above({-44, 0}, 174.f / 2);
    arrow.offsetPass = above({0, 0}, 40);
    arrow.offsetRule = above({0, 0}, 40);
    arrow.rootArrow = ui::Group(root, {.name = "Pointer", .scale = scale});
    arrow.spriteArrow = ui::Sprite(arrow.rootArrow, {.atlas = atlas, .sprite = "arrow"});
    Node& picture = arrow.spriteArrow->node();
    root.Add<ClipPlayer>()
        .Add(Bobbing(clipDrag, picture, {0, 44}, 90, 1))
        .Add(Bobbing(clipTap, picture, {22, 0}, 0, 0.7f));
}

void RoundResultTutorail::Template(Node& root) {
    root.Add<Panel>().depth = table_layer::result;
    auto& result = root.Add<RoundResultTutorail>();
    ui::Fill(root, {.blocksTouches = true});
    const auto window = ui::Window(root, {.size = {608, 600}, .title = "対戦結果"});
    for (int row = 0; row < TutorialController::seatCount; ++row) {
        result.playerViews.push_back(ui::ResultRow(window, {0, 190 - ui::resultRowPitch * static_cast<float>(row)}));
    }
    ui::Button(window, {.name = "Next", .at = {0, -212}, .size = {300, 0}, .face = "button_ruby", .text = "次へ"},
               [&result] { result.OnButtonNext(); });

    const Track grow{
        .node = window->node(), .scale = {{0, 0.8f}, {0.25f, 1, Ease::Back}}, .alpha = {{0, 0}, {0.15f, 1}}};
    root.Add<ClipPlayer>().Add({.name = "Open", .tracks = {grow}}).playOnEnable = "Open";
}

void TutorialLayout(Node& root) {
    const Table table = ui::PrimeTable(root);
    auto& lesson = root.Add<TutorialController>();
    lesson.sePass = "se_pass";
    lesson.windowConfigTemplate = WindowConfigTutorial::Template;
    lesson.windowRuleTemplate = WindowRuleTutorial::Template;
    lesson.roundResultTemplate = RoundResultTutorail::Template;
    lesson.arrowTemplate = TutorialArrow::Template;
    lesson.buttonPass = table.buttonPass;
    lesson.buttonRule = table.buttonRule->node();
    lesson.playerViews.assign(table.playerViews.begin(), table.playerViews.begin() + TutorialController::seatCount);
    lesson.sutefuda = table.sutefuda;
    lesson.userInput = table.userInput;
    lesson.popup = table.popup;
    lesson.fieldStatus = table.fieldStatus;

    const auto top = ui::TopLayer(table.uiRoot, "Top", table_layer::message);
    ui::Sprite(top, {.at = {0, -52}, .atlas = atlas, .sprite = "title"});
    lesson.dialogTop = Instructions(top, {.name = "Instruction", .at = {0, -80}, .size = {628, 156}}, 1.28f);
    // The title lies under the instructions and must not show through the glass of their panel.
    ui::Fill(lesson.dialogTop->node(),
             {.name = "Backing", .size = Vec2{628, 156} - 12.f, .color = theme::ink, .depth = -1});
    // Five lines, and clear of the badges below the pile: the request to open the rules comes after a revolution.
    lesson.dialogCenter = Instructions(table.uiRoot, {.name = "Request", .at = {0, -40}, .size = {480, 204}}, 1.4f);
    lesson.dialogCenterBig = Explanation(table.uiRoot, lesson);

    // The instructions are taller than a banner.
    for (const auto& button : {table.buttonRule, table.buttonConfig}) {
        button->node().SetLocalPosition(button->node().localPosition() - Vec3{0, 56, 0});
    }
    Node& oppositeSeat = *table.playerViews.at(oppositeView)->node().parent();
    oppositeSeat.SetLocalPosition(oppositeSeat.localPosition() - Vec3{0, oppositeSeatDrop, 0});
    table.buttonRule->onClick.Add(lesson, [&lesson] { lesson.OnButtonRule(); });
    table.buttonConfig->onClick.Add(lesson, [&lesson] { lesson.OnButtonConfig(); });
}

}  // namespace gorvex
