/*
 * Builds the node tree of the result panel and hands the nodes to RoundResult, whose Start later
 * fills the rows and picks the buttons. Template sizes the window by the number of players, stacks
 * rows and foot in it, and records the entrance clip last, from the finished places. A GameControl
 * must already exist in the scene, since it is used without a test.
 */
#include "kit/utility.h"
#include "match/control/game_control.h"
#include "match/layout/table_parts.h"
#include "match/result/round_result.h"
#include "platform/ui/clip_player.h"
#include "platform/ui/particles.h"

namespace gorvex {
namespace {

constexpr float headHeight = 64;
constexpr float footHeight = 232;
constexpr Vec2 buttonSize{256, 80};

// The window pops up, and its rows slide in one after the other.
Clip Entrance(Node& window, const std::vector<Ref<PlayerViewResult>>& rows) {
    Clip clip{.name = "Entrance", .tracks = {{.node = window, .scale = {{0, 0.9f}, {0.25f, 1, Ease::Back}}}}};
    // Rows start at 0.1, 0.17, 0.24 seconds and so on. Each moves for 0.25 seconds, so neighbours
    // overlap and the third is in place at 0.49.
    float start = 0.1f;
    for (const auto& row : rows) {
        // The current position becomes the end of the slide, so a row must be in its final place
        // before the clip is built.
        const Vec2 place = row->node().localPosition();
        clip.tracks.push_back({.node = row->node(),
                               .position = {{start, place + Vec2{28, 0}}, {start + 0.25f, place, Ease::Out}},
                               .alpha = {{start, 0}, {start + 0.2f, 1}}});
        start += 0.07f;
    }
    return clip;
}

void AddFoot(RoundResult& result, AnyNode foot) {
    ui::Sprite(foot, {.at = {0, 182}, .sprite = "flourish"});
    result.winCount = ui::StreakPlaque(foot, {0, 192}, 1.3f);
    result.winCountMessage =
        ui::Label(foot, {.name = "Bonus", .at = {0, 141}, .style = theme::label.Colored({}), .maxSize = {500, 0}});

    const auto button = [&](AnyNode parent, const char* name, Vec2 at, const char* face, const char* text,
                            void (RoundResult::*onClick)()) {
        return ui::Button(parent, {.name = name, .at = at, .size = buttonSize, .face = face, .text = text},
                          [&result, onClick] { (result.*onClick)(); });
    };
    // Both groups begin hidden and RoundResult::Start shows one. Their buttons share the same
    // place, so they must not be on together.
    result.rootGacha = ui::Group(foot, {.name = "ToGacha", .active = false});
    result.rootNext = ui::Group(foot, {.name = "ToNext", .active = false});
    button(foot, "Title", {-132, 80}, "button_blue", "タイトルへ", &RoundResult::OnButtonTitle);
    button(result.rootGacha, "Gacha", {132, 80}, "button_ruby", "ガチャへ", &RoundResult::OnButtonGacha);
    button(result.rootNext, "Next", {132, 80}, "button_ruby", "次の対戦へ", &RoundResult::OnButtonNext);
    // As a child of rootNext, this button is also hidden whenever the gacha way is shown.
    result.buttonRetry =
        button(result.rootNext, "Retry", {0, 174}, "button_blue", "リトライ", &RoundResult::OnButtonRetry)->node();
}

}  // namespace

void RoundResult::Template(Node& root) {
    const GameControl& match = *Utility::FindWithTag<GameControl>();
    // For 4 players this is 64 + 232 = 296 plus four row pitches.
    const float height = headHeight + ui::resultRowPitch * static_cast<float>(match.players().size()) + footHeight;

    root.Add<Panel>().depth = table_layer::result;
    ui::Fill(root, {.name = "Background", .blocksTouches = true});
    const auto window = ui::Window(root, {.at = {0, -70}, .size = {604, height}, .title = "対戦結果"});

    auto& result = root.Add<RoundResult>();
    // Positions count from the window's centre, upwards. With a height of 696 and a pitch of 100,
    // the first row would lie at 348 - 64 - 50 = 234 and the next at 134.
    Vec2 at{0, height / 2 - headHeight - ui::resultRowPitch / 2};
    // Rows are made for the largest table, though the height counts only the present players.
    // SetPlayerViews hides the surplus, which would otherwise run into the foot.
    for (int i = 0; i < GxRuleNew::maxPlayerNum; ++i, at.y -= ui::resultRowPitch) {
        result.playerViews.push_back(ui::ResultRow(window, at));
    }
    AddFoot(result, ui::Group(window, {.name = "Foot", .at = {0, -height / 2}}));

    if (match.playerUser().rank == GxRank::GORVEX) {
        // The rows are filled in order of rank, so a user who came first is in the front one.
        ui::Particles(result.playerViews.front(),
                      {.rate = 14, .duration = 4, .area = {540, 88}, .life = {0.6f, 1.1f}, .size = {14, 38}});
    }
    // The name set below must match the clip's own name.
    auto& entrance = root.Add<ClipPlayer>().Add(Entrance(window->node(), result.playerViews));
    entrance.playOnEnable = "Entrance";
}

}  // namespace gorvex
