/*
 * Runs a real game with fixed hands and answers, acting as the game's listener. The constructor
 * sets up rules, seats and any earlier ranks, then advances the game to the start of the round.
 * Play keeps calling process, which calls back into getAction and getCards for answers and into
 * onEvent and onFinish for the story. The callbacks share the queue of answers, and StopWith ends
 * the loop from inside them.
 */
#include "scripted_table.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include <fmt/format.h>

namespace gorvex::test {
namespace {

std::deque<std::string> WordsOf(std::string_view text) {
    std::istringstream stream{std::string(text)};
    return {std::istream_iterator<std::string>(stream), {}};
}

std::string TakeFirst(std::deque<std::string>& words) {
    std::string first = std::move(words.front());
    words.pop_front();
    return first;
}

std::string Join(const std::vector<std::string>& words, std::string_view between) {
    return fmt::format("{}", fmt::join(words, between));
}

}  // namespace

GxRuleNew RuleOf(std::string_view words) {
    GxRuleNew rule;
    for (const std::string& word : WordsOf(words)) {
        const size_t equals = word.find('=');
        const GxRuleNew::Field* field = GxRuleNew::FindField(word.substr(0, equals));
        if (!field) throw std::invalid_argument(word);
        const auto value = std::ranges::find(field->valueNames, equals == word.npos ? "true" : word.substr(equals + 1));
        if (value == field->valueNames.end()) throw std::invalid_argument(word);
        // A name's position counts from firstValue, so a field starting at 2 gets 3 from its
        // second name.
        field->set(rule, field->firstValue + static_cast<int>(value - field->valueNames.begin()));
    }
    return rule;
}

Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    for (size_t i = 0; i < hex.size(); i += 2) bytes.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return bytes;
}

std::string TextOf(const GxMeld& meld) {
    std::vector<std::string> names;
    for (const GxCard card : meld.cards) {
        const GxCard meaning = meld.JkToCard(card);
        names.push_back(meaning == card ? card.ToString() : card.ToString() + "=" + meaning.ToString());
    }
    return Join(names, ",");
}

std::string TextOf(const CardList& cards) {
    std::vector<std::string> names;
    for (const GxCard card : cards) names.push_back(card.ToString());
    return Join(names, ",");
}

ScriptedTable::ScriptedTable(const Setting& setting) : hands_(WordsOf(setting.hands)) {
    GxRuleNew rule = RuleOf(setting.rule);
    // The number of hands decides the number of players, whatever the rule words say.
    rule.playerNum = static_cast<int>(hands_.size());
    game.init(rule, *this);
    std::ranges::sort(game.players, {}, &GxPlayer::id);
    if (!setting.previous.empty()) {
        // Ranks are handed out first place first, and the second init then sets up a round that
        // follows a finished one.
        game.roundCount = 1;
        for (const int id : setting.previous) game.SetRank(*game.FindPlayer(id), false);
        game.init(rule, *this);
    }
    while (game.process() != GxPhase::INIT_ROUND) {
    }
}

std::string ScriptedTable::Play(std::string_view answers) {
    answers_ = WordsOf(answers);
    // Events already told, including those from the constructor's own steps, must not enter this
    // story.
    story_.clear();
    isStopped_ = false;
    while (!isStopped_) {
        const GxPhase phase = game.process();
        // Replaces the game's own choice of leader, so that the first play's answer belongs to
        // seat 0.
        if (phase == GxPhase::START_ROUND) game.playerCurrent = game.FindPlayer(0);
        if (phase == GxPhase::END_ROUND) break;
    }
    return Join(story_, " ");
}

std::string ScriptedTable::Hands() const {
    std::vector<std::string> hands;
    for (const GxPlayer* player : game.players) hands.push_back(player->hand().empty() ? "-" : TextOf(player->hand()));
    return Join(hands, " ");
}

void ScriptedTable::StopWith(const std::string& word) {
    story_.push_back(word);
    isStopped_ = true;
}

void ScriptedTable::onEvent(GxEventId id) {
    using enum GxEventId;
    const bool isRoundOver = game.isFinishRound();
    // Relies on the order of GxEventId: ids after END_ROUND are told, earlier ones only if named
    // here. The clearing that comes with the end of a round is left out.
    if (id > END_ROUND || id == SKIP || (id == CLEAR_FIELD && !isRoundOver)) story_.push_back(ToString(id));
}

void ScriptedTable::onFinish(GxPlayer& player) {
    story_.push_back(fmt::format("{}:{}", player.id, ToString(player.rank)));
}

GxMove ScriptedTable::getAction(int /*actionId*/, GxPlayer& player) {
    if (answers_.empty()) {
        StopWith(fmt::format("next={}", player.id));
        return {};
    }
    std::string word = TakeFirst(answers_);
    if (word == "-") return GxMove::Pass();

    // The mark has to go before the word is parsed as cards.
    const bool declines = std::erase(word, '!') > 0;
    const CardSet cards = GxCard::GetCards(word);
    player.AddHand(cards);
    // With a joker the same cards can form several melds, such as S6,S7,JK1 with the joker as five
    // or eight. The first that may follow is played; if none may, the added cards stay in the
    // hand.
    for (const GxMeld& meld : player.GetMelds()) {
        if (meld.equalCards(cards) && game.CanFollow(meld)) return {GxAction::MELD, meld, !declines};
    }
    StopWith("illegal");
    return {};
}

std::optional<CardList> ScriptedTable::getCards(int /*actionId*/, GxPlayer& player, int num, GxGetCardsType type) {
    if (answers_.empty()) {
        StopWith(fmt::format("ask={},{},{}", player.id, ToString(type), num));
        return std::nullopt;
    }
    const std::string word = TakeFirst(answers_);
    // An empty list is a choice of no cards, unlike the nullopt above, which means no answer. The
    // count is not compared with num here; the game has to judge it.
    return word == "-" ? CardList() : GxCard::GetCards(word);
}

void ScriptedTable::OnDeal() {
    for (GxPlayer* player : game.players) {
        player->ClearHand();
        player->AddHand(GxCard::GetCards(hands_.at(player->id)));
    }
}

}  // namespace gorvex::test
