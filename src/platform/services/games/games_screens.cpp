/*
 * Lays out two screens, a leaderboard and a list of achievements. Both let BuildScreen make the
 * page with its header, summary, list and footer, then hang rows on the list's content at ever
 * lower y values and tell the list how tall that content has become. Everything is placed once
 * from the data passed in, so a new score or new progress shows only when the screen is built
 * again.
 */
#include "platform/services/games/games_screens.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/services/system_sheet.h"
#include "platform/ui/build.h"

namespace gorvex {
namespace {

constexpr char atlas[] = "games_service";
constexpr float headerHeight = 120;
constexpr float summaryHeight = 168;
constexpr float footerHeight = 64;
constexpr float rowWidth = 592;
constexpr float rowGap = 8;
constexpr float rankRowHeight = 92;
constexpr float achievementRowHeight = 112;
constexpr float groupHeight = 68;
// In percent. The rows, their bars and the count in the summary share this limit, so they agree on
// what is unlocked.
constexpr int unlocked = 100;
constexpr int medalRanks = 3;

struct ScreenParts {
    Ref<Node> summary;
    Ref<ScrollView> list;
};

ScreenParts BuildScreen(Node& root, const std::string& heading, const std::string& footnote) {
    const Vec2 view = World::current().viewSize();
    SystemSheet& sheet = SystemSheet::Build(root, view.y);
    const auto page = ui::Group(sheet.body, {.name = "Page", .at = {0, view.y / 2}});
    // The page's origin is its middle and y grows upwards, so its edges lie at top and -top.
    const float top = view.y / 2;
    ui::Background(page, "bg_navy");

    // The list gets what the three fixed bands leave. A view 1136 high gives 1136 - 120 - 168 - 64
    // = 784, with the middle at 64 + 392 - 568 = -112.
    const float listHeight = view.y - headerHeight - summaryHeight - footerHeight;
    const auto list = ui::ScrollView(
        page, {.name = "List", .at = {0, footerHeight + listHeight / 2 - top}, .size = {616, listHeight}});
    const auto summary = ui::Sprite(page, {.name = "Summary",
                                           .at = {0, top - headerHeight - summaryHeight / 2},
                                           .size = {rowWidth, summaryHeight - 24},
                                           .sprite = "plaque"});

    const auto header =
        ui::Sprite(page, {.at = {0, top - headerHeight / 2}, .size = {view.x, headerHeight}, .sprite = "header_bar"});
    ui::Label(header, {.at = {0, 4}, .text = heading, .style = theme::heading});
    ui::Button(header, {.name = "Close", .at = {view.x / 2 - 58, 4}, .face = "round_close"}, sheet.onBack);
    // Taller than its band and moved up by 3, so it reaches 6.5 into the list's area and half a
    // unit past the page's lower edge.
    const auto footer = ui::Sprite(
        page, {.at = {0, footerHeight / 2 - top + 3}, .size = {view.x, footerHeight + 7}, .sprite = "footer_bar"});
    ui::Label(footer, {.at = {0, -6}, .text = footnote, .style = theme::note.Colored(theme::ivory)});
    return {summary->node(), list};
}

void LeftLabel(AnyNode parent, Vec2 at, const std::string& text, const TextStyle& style, float room) {
    ui::Label(parent, {.at = at, .text = text, .style = style, .pivot = Pivot::left, .maxSize = {room, 0}});
}

void RightLabel(AnyNode parent, Vec2 at, const std::string& text, const TextStyle& style, float room) {
    ui::Label(parent, {.at = at, .text = text, .style = style, .pivot = Pivot::right, .maxSize = {room, 0}});
}

// Cuts the sum into groups of four digits, lowest first, and puts each group that is not zero,
// with its unit, before the text so far. 120,003,456 gives 3456, then 2000万, then 1億, so
// 1億2000万3456円; 100,000,000 gives just 1億円. Five units cover twenty digits, more than an int64_t
// can hold.
std::string YenText(int64_t yen) {
    constexpr int64_t groupSize = 10'000;
    std::string text;
    for (const char* unit : {"", "万", "億", "兆", "京"}) {
        if (yen % groupSize > 0) text.insert(0, fmt::format("{}{}", yen % groupSize, unit));
        yen /= groupSize;
    }
    return (text.empty() ? "0" : text) + "円";
}

// The sizes are those at full scale, and the group shrinks picture and ring together: 0.6 makes
// the picture 69.6 wide, which fits a row 92 high.
void Portrait(AnyNode parent, Vec2 at, const std::string& texture, float scale) {
    const auto group = ui::Group(parent, {.name = "Portrait", .at = at, .scale = scale});
    ui::Picture(group, {.size = {116, 116}, .texture = texture, .round = true});
    ui::Sprite(group, {.sprite = "portrait_ring"});
}

void RankRow(AnyNode parent, float y, int rank, const GamesCatalogue::Entry& entry, bool isPlayer) {
    const auto row = ui::Sprite(parent, {.name = isPlayer ? "PlayerRow" : "SampleRow",
                                         .at = {0, y},
                                         .size = {rowWidth, rankRowHeight},
                                         .atlas = isPlayer ? atlas : "common",
                                         .sprite = isPlayer ? "row_bright" : "row"});
    // Ranks 1 to 3 get a sprite of their own under the number.
    if (rank <= medalRanks) ui::Sprite(row, {.at = {-250, 0}, .atlas = atlas, .sprite = fmt::format("rank_{}", rank)});
    ui::Label(row, {.at = {-250, 1}, .text = std::to_string(rank), .style = theme::title});
    Portrait(row, {-170, 0}, entry.portrait, 0.6f);
    LeftLabel(row, {-120, 19}, entry.name, theme::label, 320);
    RightLabel(row, {278, 22}, isPlayer ? "あなた" : "見本", theme::note, 80);
    RightLabel(row, {278, -19}, YenText(entry.yen), theme::title.Sized(28).Colored(theme::gilt), 390);
}

// The bar lies one unit inside the track on all sides: a width of 384 and a share of 0.5 give 191
// of 382. The share is not clamped here, so callers have to keep it at 1 or less.
void ProgressBar(AnyNode parent, Vec2 left, float width, float share) {
    constexpr float height = 10;
    ui::Fill(parent, {.name = "Track", .at = left, .size = {width, height}, .color = theme::ink, .pivot = Pivot::left});
    if (share <= 0) return;
    ui::Fill(parent, {.name = "Bar",
                      .at = left + Vec2{1, 0},
                      .size = {(width - 2) * share, height - 2},
                      .color = theme::gilt,
                      .pivot = Pivot::left});
}

void AchievementRow(AnyNode parent, float y, const GamesCatalogue::Achievement& achievement, int percent) {
    const bool isUnlocked = percent >= unlocked;
    // Three states: 0 is locked, 1 to 99 is under way, 100 and above is unlocked. Only the middle
    // one gets a bar and a percentage.
    const bool isUnderWay = percent > 0 && !isUnlocked;
    const auto row = ui::Sprite(parent, {.name = achievement.key,
                                         .at = {0, y},
                                         .size = {rowWidth, achievementRowHeight},
                                         .atlas = isUnlocked ? atlas : "common",
                                         .sprite = isUnlocked ? "row_bright" : "row"});
    ui::Medal(row, {-236, 0}, achievement, isUnlocked);
    // Makes room for the bar at -35: the name goes from 19 to 29 and the description from -19 to
    // -5.
    const float rise = isUnderWay ? 10 : 0;
    LeftLabel(row, {-174, 19 + rise}, achievement.name,
              theme::title.Sized(26).Colored(isUnlocked ? theme::giltLight : theme::ivory), 400);
    LeftLabel(row, {-172, -19 + rise * 1.4f}, achievement.description,
              theme::note.Sized(21).Colored(isUnlocked ? theme::ivory : theme::mist), 452);
    if (isUnlocked) ui::Sprite(row, {.name = "Unlocked", .at = {260, 22}, .sprite = "check", .scale = 0.8f});
    if (isUnderWay) {
        // The cast comes before the division, since 45 / 100 in whole numbers would be 0.
        ProgressBar(row, {-172, -35}, 384, static_cast<float>(percent) / unlocked);
        RightLabel(row, {278, -35}, fmt::format("{}%", percent), theme::label.Sized(19).Colored(theme::gilt), 60);
    }
}

void GroupHeading(AnyNode parent, float y, const std::string& group) {
    const auto label = ui::Label(parent, {.at = {0, y}, .text = group, .style = theme::title.Colored(theme::gilt)});
    // Where a line starts, 16 beyond the text; it ends at the row's edge, 296 from the middle. A
    // label 168 wide gives 100, so each line is 196 long with its middle at 198.
    const float inner = label->width() / 2 + 16;
    for (const float side : {-1.f, 1.f}) {
        ui::Sprite(
            parent,
            {.at = {side * (inner + rowWidth / 2) / 2, y}, .size = {rowWidth / 2 - inner, 0}, .sprite = "rule_line"});
    }
}

}  // namespace

Ref<Node> ui::Medal(AnyNode parent, Vec2 at, const GamesCatalogue::Achievement& achievement, bool isUnlocked) {
    constexpr Color dull = Color::Hex(0x6C7090);
    // One sprite serves both states; a locked medal differs in its tint and in the colour of its
    // mark.
    const auto medal = ui::Sprite(
        parent,
        {.name = "Medal", .at = at, .atlas = atlas, .sprite = achievement.medal, .color = isUnlocked ? Color{} : dull});
    if (!achievement.mark.empty()) {
        ui::Label(medal, {.at = {0, -29},
                          .text = achievement.mark,
                          .style = theme::outlined.Sized(19).Colored(isUnlocked ? theme::giltLight : theme::mist),
                          .maxSize = {84, 0}});
    }
    return medal->node();
}

void LeaderboardLayout(Node& root, const GamesCatalogue::Leaderboard& board, const std::string& playerName,
                       int64_t score) {
    const auto [summary, list] =
        BuildScreen(root, board.name, "この端末だけの記録です。ほかの名前は目標用の見本です。");
    // A whole division that drops the rest: at 100 points a yen, 12,345 points make 123 yen.
    // scorePerYen must not be 0.
    const GamesCatalogue::Entry player{
        .name = playerName, .portrait = "icon_default", .yen = score / board.scorePerYen};
    // A copy, so that the folder added to the portraits and the sorting leave the catalogue as it
    // is. The player joins later, with a portrait that does not get the folder.
    std::vector<GamesCatalogue::Entry> entries = board.samples;
    for (GamesCatalogue::Entry& entry : entries) entry.portrait.insert(0, "portraits/");
    std::ranges::sort(entries, std::greater{}, &GamesCatalogue::Entry::yen);
    // Counts the samples strictly ahead, which the sorting has put first, so the player goes in
    // before equal ones. Samples of 900, 500 and 500 and a player with 500 give place 1, shown as
    // rank 2.
    const auto place = std::ranges::count_if(entries, [&](const auto& entry) { return entry.yen > player.yen; });
    entries.insert(entries.begin() + place, player);

    Portrait(summary, {-218, 0}, player.portrait, 0.86f);
    LeftLabel(summary, {-146, 30}, player.name, theme::label, 290);
    RightLabel(summary, {270, 32}, fmt::format("第{}位", place + 1), theme::title, 120);
    RightLabel(summary, {270, -24}, YenText(player.yen), theme::heading, 410);

    const float pitch = rankRowHeight + rowGap;
    for (int index = 0; index < std::ssize(entries); ++index) {
        // y is the middle of a row. The pitch is 92 + 8 = 100, so the rows lie at -50, -150, -250
        // and so on.
        const float y = -pitch * (static_cast<float>(index) + 0.5f);
        RankRow(list->content, y, index + 1, entries[static_cast<size_t>(index)], index == place);
    }
    list->SetContentHeight(pitch * static_cast<float>(entries.size()) + rowGap);
    constexpr int rowsAbovePlayer = 4;
    // Leaves four rows in view above the player: place 6 scrolls by 200, while places 0 to 4 stay
    // at the top.
    list->SetOffset(pitch * static_cast<float>(std::max<int64_t>(place - rowsAbovePlayer, 0)));
}

void AchievementsLayout(Node& root, const GamesService::Progress& progress) {
    const auto [summary, list] = BuildScreen(root, "実績", "この端末だけの記録です。");
    const auto& achievements = GamesCatalogue::current().achievements;

    std::string group;
    // How far down the content is filled. Each piece is centred half its own height below that and
    // then adds itself: the first heading lies at -34, and the row after it at -68 - 56 = -124.
    float height = 0;
    int unlockedCount = 0;
    for (const GamesCatalogue::Achievement& achievement : achievements) {
        // Stores the new group and compares the old one, so a heading appears wherever the group
        // changes. A group whose achievements were not side by side would get more than one.
        if (std::exchange(group, achievement.group) != achievement.group) {
            GroupHeading(list->content, -height - groupHeight / 2, group);
            height += groupHeight;
        }
        // One without progress counts as 0. The cast cuts off a fraction, so 99.9 would show as 99
        // and stay locked.
        const int percent = progress.contains(achievement.id) ? static_cast<int>(progress.at(achievement.id)) : 0;
        AchievementRow(list->content, -height - achievementRowHeight / 2, achievement, percent);
        height += achievementRowHeight + rowGap;
        if (percent >= unlocked) ++unlockedCount;
    }
    list->SetContentHeight(height + rowGap);

    ui::Sprite(summary, {.at = {-216, 0}, .atlas = atlas, .sprite = "trophy"});
    LeftLabel(summary, {-140, 18}, "解除した実績", theme::title.Sized(28), 200);
    RightLabel(summary, {266, 20}, fmt::format("{} / {}", unlockedCount, achievements.size()), theme::heading, 190);
    ProgressBar(summary, {-138, -34}, 404, static_cast<float>(unlockedCount) / static_cast<float>(achievements.size()));
}

}  // namespace gorvex
