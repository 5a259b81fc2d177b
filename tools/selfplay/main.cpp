// gorvex-selfplay: plays one table with computer players in all seats and prints each round's ranks and resume log.
#include <charconv>

#include "selfplay/command_line.h"
#include "selfplay/computer_table.h"
#include "storage/serialize_util.h"

namespace gorvex {
namespace {

// Five flag bits, all set: 31 is the highest style that a seat can be given here.
constexpr int allStyleFlags = 31;

struct Options {
    GxRuleNew rule;
    int64_t seed = 0;
    int64_t rounds = 0;
    std::vector<int64_t> styles;
    std::vector<int64_t> handicaps;
    bool noOverhand = false;
};

// Plain decimal only: a leading zero does not make a number octal.
int64_t ParseNumber(const char* option, std::string_view text, int64_t min, int64_t max) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "12x" gives 12 with end at the x
    // and is refused. Empty text, a leading plus and a number too large for 64 bits come back as
    // an error.
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max) {
        throw CLI::ValidationError(option, fmt::format("\"{}\" is not a number from {} to {}", text, min, max));
    }
    return value;
}

std::vector<int64_t> ParseSeatValues(const char* option, const std::string& text, int max) {
    std::vector<int64_t> values;
    for (const std::string& piece : CLI::detail::split(text, ',')) values.push_back(ParseNumber(option, piece, 0, max));
    // Play indexes the table's arrays by position in this list, so its length is bounded here. A
    // shorter list is fine: the seats left over keep 0.
    if (values.size() > GxRuleNew::maxPlayerNum)
        throw CLI::ValidationError(option, "more values than a table has seats");
    return values;
}

GxRuleNew ParseRule(const std::string& text) {
    GxRuleNew rule;
    try {
        SerializeUtil::Deserialize(text, [&](BinaryReader& reader) { rule.Read(reader); });
    } catch (const std::exception& error) {
        // Rethrown as a parse error, so that ParseArguments reports it in one line and the program
        // ends with 2, not with the 1 that main gives to other exceptions.
        throw CLI::ValidationError("--rule", fmt::format("not a rule record ({})", error.what()));
    }
    return rule;
}

// The callbacks hold a reference to options and run inside app.parse, so options must live until
// parsing ends. Values arrive as raw text, which leaves the reading of numbers to ParseNumber.
void DeclareOptions(CLI::App& app, Options& options) {
    using Text = const std::string&;
    const auto add = [&app](const char* name, const char* type, const char* help, std::function<void(Text)> take) {
        return app.add_option_function<std::string>(name, take, help)->type_name(type);
    };
    add("--rule", "BASE64", "The rule record; ATYLrCo4ATwgCcERwQA= is the default rule set", [&](Text text) {
        options.rule = ParseRule(text);
    })->required();
    add("--seed", "N", "Round k, from 0, is dealt from seed N+k", [&](Text text) {
        // Signed and unsigned 32-bit seeds are both accepted: 4294967295 and -1 name the same seed
        // once Play casts to int32_t.
        options.seed = ParseNumber("--seed", text, INT32_MIN, UINT32_MAX);
    })->required();
    add("--rounds", "R", "How many rounds to play", [&](Text text) {
        options.rounds = ParseNumber("--rounds", text, 0, INT32_MAX);
    })->required();
    add("--styles", "a,b,..", "Style flags by seat id, 0 when missing",
        [&](Text text) { options.styles = ParseSeatValues("--styles", text, allStyleFlags); });
    add("--handicap", "0,1,..", "Handicaps by seat id, 0 when missing",
        [&](Text text) { options.handicaps = ParseSeatValues("--handicap", text, 1); });
    app.add_flag("--no-overhand", options.noOverhand, "Deal without the realistic shuffles");
}

void Play(const Options& options) {
    ComputerTable table;
    for (size_t id = 0; const int64_t style : options.styles) table.styles[id++] = static_cast<GxAI::Type>(style);
    for (size_t id = 0; const int64_t handicap : options.handicaps) table.handicaps[id++] = handicap != 0;

    for (int64_t round = 0; round < options.rounds; ++round) {
        // The sum is done in 64 bits and then wraps into int32_t: with seed 2147483647, round 0 is
        // dealt from 2147483647 and round 1 from -2147483648.
        table.StartRound(options.rule, static_cast<int32_t>(options.seed + round), !options.noOverhand);
        table.FinishRound();
        // Each byte of the log becomes two hex digits with no gap, so 10 prints as 0a.
        fmt::print("ranks {}\nresume {:02x}\n", table.RanksText(), fmt::join(table.game.CreateResumeData(), ""));
    }
}

}  // namespace
}  // namespace gorvex

int main(int argc, char** argv) try {
    CLI::App app("Plays a table of computer players and prints each round's ranks and resume log.", "gorvex-selfplay");
    gorvex::Options options;
    gorvex::DeclareOptions(app, options);
    if (const std::optional<int> status = gorvex::ParseArguments(app, argc, argv)) return *status;
    gorvex::Play(options);
    return 0;
} catch (const std::exception& error) {
    fmt::print(stderr, "gorvex-selfplay: {}\n", error.what());
    return 1;
}
