/*
 * Drives rows that change stored game state and show the outcome at once. The base class keeps the
 * label's first text as a format and fills it with whatever Figure returns; a handler changes the
 * state and then calls ShowFigure. Figures are read afresh from the shared managers, so a row
 * keeps no count of its own. The server row stands apart and shows its choice on two buttons.
 */
#include "menus/settings/debug_rows.h"

#include <fmt/format.h>

#include "kit/global_data.h"
#include "platform/scene/world.h"
#include "progress/collection_manager.h"
#include "progress/life.h"
#include "progress/npc_manager.h"

namespace gorvex {

void ConfigFieldDebugFigure::Start() {
    // Must be read before the first ShowFigure, which overwrites the label: "Hearts {}" would
    // become "Hearts 3" and lose its place for the figure.
    format_ = label->text();
    ShowFigure();
}

void ConfigFieldDebugFigure::ShowFigure() {
    // The format is known only at run time, hence fmt::runtime; a malformed label text throws
    // here.
    label->SetText(fmt::format(fmt::runtime(format_), Figure()));
}

std::string ConfigFieldDebugHeart::Figure() const {
    return std::to_string(Life::instance().num());
}

void ConfigFieldDebugHeart::OnButtonHeartAdd() {
    Life::instance().Add(1, false);
    ShowFigure();
}

void ConfigFieldDebugHeart::OnButtonHeartUse() {
    Take(1, 1);
}

void ConfigFieldDebugHeart::OnButtonHeartZero() {
    // With 2 bought and 3 free hearts the first press removes the 2 bought ones, and a second
    // press removes the 3 free ones.
    Take(Life::instance().numPaid, Life::instance().numFree);
}

void ConfigFieldDebugHeart::Take(int paid, int free) {
    Life& life = Life::instance();
    if (life.numPaid > 0) {
        life.Add(-paid, true);
    } else {
        // Tested before the hearts are taken, since afterwards the free ones would no longer be
        // full.
        if (life.IsFullFree()) life.UpdateTimeNext();
        life.Add(-free, false);
    }
    ShowFigure();
}

std::string ConfigFieldDebugHeartCase::Figure() const {
    return std::to_string(Life::instance().heartCase.num);
}

void ConfigFieldDebugHeartCase::Add(int count) {
    Life::instance().heartCase.Add(count);
    ShowFigure();
}

void ConfigFieldDebugHeartCase::OnButtonReset() {
    Life::HeartCase& heartCase = Life::instance().heartCase;
    heartCase.Reset();
    heartCase.Save();
    ShowFigure();
}

std::string ConfigFieldDebugNpcLevel::Figure() const {
    const auto& seated = NpcManager::instance().currentNpcs();
    float sum = 0;
    for (const NpcManager::Npc npc : seated) sum += static_cast<float>(npc->level);
    // The mean level to one decimal: levels 2, 3 and 3 show 2.7. An empty table shows 0.0 and
    // avoids a division by zero.
    return fmt::format("{:.1f}", seated.empty() ? 0 : sum / static_cast<float>(seated.size()));
}

void ConfigFieldDebugNpcLevel::Step(bool up) {
    NpcManager& roster = NpcManager::instance();
    // With nobody seated, the first press of either button only loads opponents, one fewer than
    // the players in the rules, and changes no level.
    if (roster.currentNpcs().empty()) {
        roster.LoadNpcDatas(GlobalData::instance().rule.playerNum - 1);
    } else {
        roster.UpdateNpcData(up);
    }
    ShowFigure();
}

void ConfigFieldDebugNpcLevel::OnButtonReset() {
    NpcManager::instance().Delete();
    ShowFigure();
}

std::string ConfigFieldDebugCollection::Figure() const {
    // Counts copies and not different pictures: three of one and one of another show 4. The wide
    // type leaves room for the sum of large counts.
    int64_t copies = 0;
    for (const auto& item : CollectionManager::instance().itemList) copies += item.num;
    return std::to_string(copies);
}

void ConfigFieldDebugCollection::OnButtonPlus() {
    CollectionManager& collection = CollectionManager::instance();
    collection.AddItem(collection.GetItemLottery().id);
    collection.Save();
    ShowFigure();
}

void ConfigFieldDebugCollection::OnButtonComplete() {
    CollectionManager& collection = CollectionManager::instance();
    for (auto& set : collection.itemSetList) set.isOpen = true;
    // Pictures already owned gain a copy as well.
    for (auto& item : collection.itemList) item.num = AddCounts(item.num, 1);
    collection.Save();
    ShowFigure();
}

void ConfigFieldDebugCollection::OnButtonOpenLimited() {
    CollectionManager& collection = CollectionManager::instance();
    for (auto& set : collection.itemSetList) {
        if (set.isLimited) set.isOpen = true;
    }
    // No new figure is needed, because opening a set changes no count.
    collection.Save();
}

void ConfigFieldDebugDevURL::Start() {
    ShowChoice();
    buttonProd->onClick().Add(*this, [this] { OnButtonProd(); });
    buttonDev->onClick().Add(*this, [this] { OnButtonDev(); });
}

// There is no test for a change, so choosing the server already in use also ends the app.
void ConfigFieldDebugDevURL::Choose(URLDefinition::Env env) {
    URLDefinition::SetEnv(env);
    ShowChoice();
    World::current().RequestQuit("the server address was changed, which takes a new start");
}

void ConfigFieldDebugDevURL::ShowChoice() {
    buttonProd->SetValue(URLDefinition::env() == URLDefinition::Env::Production);
    buttonDev->SetValue(URLDefinition::env() == URLDefinition::Env::Development);
}

}  // namespace gorvex
