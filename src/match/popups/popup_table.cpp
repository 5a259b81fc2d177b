// Which atlas, fanfare and timing each popup has. The frames in assets/popups/popups.json are drawn to match.
#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/gx_player.h"
#include "match/popups/popup_view.h"

namespace gorvex {
namespace {

using enum GxEventId;
using Info = PopupView::AnimeAtlasInfo;

constexpr char fan_game_win[] = "fan_game_win";
constexpr char fan_game_lose[] = "fan_game_lose";
constexpr char fan_game_mid[] = "fan_game_mid";
constexpr char fan_start[] = "fan_start";
constexpr char fan_turn[] = "fan_turn";
constexpr char fan_kakumei[] = "fan_kakumei";

// A frame, and for how many frame times it is held.
using Hold = std::pair<const int, int>;
constexpr Hold intervalKakumei{30, 10};
constexpr Hold intervalStartRound{23, 10};
constexpr Hold intervalFinishPlayer{29, 20};
constexpr Hold intervalSekigae{23, 15};

constexpr float eventScale = 1.33f;

// Ties an event to the name of its atlas. A row is needed even for an event that EventInfo treats
// specially, because the name is looked up before the case is chosen.
struct EventAtlas {
    GxEventId id;
    const char* name;
};

// clang-format off
constexpr EventAtlas eventAtlases[] = {
    {START_ROUND, "taisen_kaishi"}, {END_ROUND, "taisen_syuuryou"}, {SPADE3, "s3"}, {HATIGIRI, "_8"},
    {KAKUMEI, "kakumei"}, {KAKUMEI_GAESHI, "kakumeigaeshi"}, {JBACK, "_11"}, {SHIBARI_SUIT, "shibari"},
    {SHIBARI_NUMBER, "kazushiba"}, {SHIBARI_GEKI, "gekishiba"}, {KINSHI_AGARI, "kinshi"}, {MIYAKOOTI, "miyako"},
    {_4TOME, "_4"}, {JRETURN, "s11back"}, {SUNA_ARASHI, "_333"}, {_7WATASHI, "_7"}, {_9REVERSE, "_9"},
    {_12REVERSE, "_12"}, {_10SUTE, "_10"}, {GEKOKUJYOU, "gekokujyou"}, {_5SKIP, "_5"}, {_13SKIP, "_13"},
    {_99SYA, "_99"}, {_999, "_999"}, {_666, "_666"}, {_777, "_777"}, {DOWN_NUMBER, "downNo"}, {EMPEROR, "emperor"},
    {TENPEN, "cataclysm"}, {_66, "_66"}, {_12BOMBER, "_12bomber"},
};
// clang-format on

std::string AtlasNameOf(GxEventId id) {
    // Without a matching row the search returns the array's end, which must not be read, hence the
    // throw.
    const EventAtlas* row = std::ranges::find(eventAtlases, id, &EventAtlas::id);
    if (row == std::end(eventAtlases)) throw std::invalid_argument(fmt::format("event id ={}", ToString(id)));
    return row->name;
}

// Shared by KAKUMEI and the _999, _666 and _777 events, which differ by atlas alone. Frame 30 is
// held for 10 frame times, a pause that the counter-revolution does without.
Info Revolution(const std::string& name) {
    return {
        .atlasName = name, .clip = fan_kakumei, .intervalAdjusts = {intervalKakumei}, .scale = eventScale, .frame = 39};
}

Info CounterRevolution(const std::string& name) {
    return {.atlasName = name, .clip = fan_kakumei, .scale = eventScale, .frame = 45};
}

Info Finish(const std::string& name, const std::string& clip) {
    return {.atlasName = name, .clip = clip, .intervalAdjusts = {intervalFinishPlayer}, .scale = 1.1f};
}

// Names no fanfare, unlike the other popups here.
Info Interlude(const std::string& name) {
    return {.atlasName = name, .intervalAdjusts = {intervalSekigae}, .frame = 45};
}

}  // namespace

// Picks a popup's look in two steps: the table gives the atlas name, and the switch gives fanfare,
// timing and scale. HATIGIRI, for one, has no case of its own and gets atlas "_8" with the frame
// effect, the turn fanfare and a scale of 1.33.
Info PopupView::EventInfo(GxEventId id, bool isKakumei) const {
    const std::string name = AtlasNameOf(id);
    switch (id) {
        case START_ROUND:
        case END_ROUND:
            return {.atlasName = name,
                    .clip = fan_start,
                    .clipDelay = delayFanStartEnd,
                    .intervalAdjusts = {intervalStartRound}};
        // The same event covers both directions. When isKakumei is false, the name from the table
        // is dropped in favour of "hankakumei".
        case KAKUMEI: return isKakumei ? Revolution(name) : CounterRevolution("hankakumei");
        case KAKUMEI_GAESHI: return CounterRevolution(name);
        case _999:
        case _666:
        case _777: return Revolution(name);
        // These share the turn fanfare with the default case, but go without the frame effect and
        // keep the default scale.
        case KINSHI_AGARI:
        case MIYAKOOTI:
        case GEKOKUJYOU: return {.atlasName = name, .clip = fan_turn};
        default: return {.atlasName = name, .withFrame = true, .clip = fan_turn, .scale = eventScale};
    }
}

// The fanfare follows the rank and not the seat, so a win by any player sounds the same. Only for
// the top rank does the atlas tell the player with id 0 from the others. A rank outside the five
// raises.
Info PopupView::FinishInfo(const GxPlayer& player) {
    switch (player.rank) {
        case GxRank::GORVEX: return Finish(player.id == 0 ? "gorvex_player" : "gorvex_cpu", fan_game_win);
        case GxRank::FUGO: return Finish("hugou", fan_game_mid);
        case GxRank::HEIMIN: return Finish("heimin", fan_game_mid);
        case GxRank::HINMIN: return Finish("hinmin", fan_game_mid);
        case GxRank::DAIHINMIN: return Finish("daihinmin", fan_game_lose);
        default: throw std::invalid_argument(fmt::format("rank={}", ToString(player.rank)));
    }
}

void PopupView::AddSekigae() {
    Enqueue(PlayAtlas(Interlude("sekigae")), {});
}

void PopupView::AddChangeNpc() {
    Enqueue(PlayAtlas(Interlude("change")), {});
}

void PopupView::AddBlindCard() {
    // The frame is asked for both in the info and in the queue's options, whereas the two
    // interludes above ask for it in neither.
    Enqueue(PlayAtlas({.atlasName = "blind", .withFrame = true, .clip = fan_turn, .scale = 1.6f, .position = {48, 0}}),
            {.frame = true});
}

}  // namespace gorvex
