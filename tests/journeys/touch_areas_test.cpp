// Every button that a finger can reach takes touches over at least a fingertip, 80 by 80 at 640x1136, on every
// screen and in every window and list that opens over one.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>

#include "kit/global_data.h"
#include "menus/gacha/gacha_control.h"
#include "menus/gacha/gacha_lever.h"
#include "menus/gacha/gacha_machine.h"
#include "options/rule_view.h"
#include "platform/scene/collider.h"
#include "platform/ui/controls.h"
#include "platform/ui/theme.h"
#include "support/game/gallery_visitor.h"
#include "support/game/table_player.h"

namespace gorvex::test {
namespace {

// Buttons that are known to be smaller, each with its reason. A row names a part of the button's path.
struct Exception {
    std::string_view path;
    std::string_view why;
};
constexpr Exception exceptions[] = {
    {"/Title/UIRoot/BackKey", "not for a finger: it only gives the back key something that a window can cover"},
};

class TouchAreas : public testing::Test {
protected:
    // Notes each shown button whose touch box is smaller than a fingertip.
    void Audit(std::string_view where) {
        std::string shot = fmt::format("touch_{}", where);
        std::ranges::replace_if(shot, [](char c) { return c == ' ' || c == ','; }, '_');
        game.Shot(shot);
        for (const Ref<Collider>& collider : game.root().GetAllInChildren<Collider>()) {
            if (!collider->isLive()) continue;
            Node& node = collider->node();
            if (!node.Get<Button>() && collider->onClick.empty()) continue;
            const Vec2 size = node.pose().Bounds(collider->localRect()).size();
            if (std::min(size.x, size.y) >= theme::touchSize - 0.5f) continue;
            small.try_emplace(node.path(), fmt::format("{}: {:.0f}x{:.0f}", where, size.x, size.y));
        }
    }

    void Settle(double seconds = 1) { game.Run(seconds); }

    void AuditAfterTap(const std::string& opener, std::string_view where, const std::string& closer) {
        game.TapWhenReady(opener);
        game.RunUntil([&] { return game.CanTap(closer); });
        Settle();
        Audit(where);
        game.Tap(closer);
        Settle(0.5);
    }

    // What is small and not excused fails.
    void TearDown() override {
        for (const auto& [path, what] : small) {
            const auto* excuse = std::ranges::find_if(
                exceptions, [&](const Exception& e) { return path.find(e.path) != std::string::npos; });
            if (excuse == std::end(exceptions)) {
                ADD_FAILURE() << path << " is too small to touch, on " << what;
            } else {
                std::cout << "excused, " << excuse->why << ": " << path << " on " << what << '\n';
            }
        }
    }

    GalleryVisitor visitor{{.debugBuild = true}};
    GameDriver& game = visitor.game;
    std::map<std::string, std::string> small;
};

TEST_F(TouchAreas, OnTheTitleAndTheWindowsItOpens) {
    game.BootToTitle();
    Settle();
    Audit("title");
    AuditAfterTap("Menu/Shop", "shop", "DialogShop/Close");
    game.TapWhenReady("Video");
    game.RunUntil([&] { return game.CanTap("Window/Yes"); });
    Settle();
    Audit("video offer");
    game.Tap("Window/No");
    Settle(0.5);

    game.Tap("Menu/Ranking");
    game.TapWhenReady("Window/Yes");
    game.RunUntil([&] { return game.CanTap("DialogSelectRanking/Ranking"); });
    Settle();
    Audit("ranking choice");
    game.Tap("DialogSelectRanking/Ranking");
    Settle(3);
    Audit("leaderboard");
    game.Back();
    Settle();
    game.Tap("Menu/Ranking");
    game.TapWhenReady("DialogSelectRanking/Jisseki");
    Settle(3);
    Audit("achievements");
    game.Tap("Achievements/Close");
    Settle();
}

TEST_F(TouchAreas, OnTheRuleEditorItsWindowsAndTheirLists) {
    game.Open("Rule");
    Settle();
    Audit("rule editor");
    for (const RuleGroup& group : RuleGroups()) {
        const std::string where = fmt::format("rules of {}", group.name);
        game.TapWhenReady(fmt::format("Lamp{}", group.name));
        game.RunUntil([&] { return game.CanTap("Close"); });
        Settle();
        Audit(where);
        for (const Ref<Node>& open : game.FindAll("ButtonOpen")) {
            game.Tap(open);
            Settle();
            Audit(fmt::format("{}, list of {}", where, open->parent()->parent()->name));
            game.Tap(open);
            Settle();
        }
        game.Tap("Close");
        Settle(0.5);
    }
    AuditAfterTap("Reset", "reset question", "No");
}

TEST_F(TouchAreas, OnTheSettingsAndTheWindowsTheyOpen) {
    game.Open("Option");
    Settle();
    Audit("settings");
    const auto reveal = [&](const std::string& name) {
        game.FindComponent<ScrollView>()->Reveal(game.Find(name).widget()->worldRect());
        Settle(0.2);
        return name;
    };
    game.Tap(reveal("soundBgmInGame/ButtonOpen"));
    Settle();
    Audit("settings, list");
    game.Tap("soundBgmInGame/ButtonOpen");
    Settle();
    AuditAfterTap(reveal("vibration/Question"), "help", "Close");
    AuditAfterTap(reveal("LifeDetail"), "heart breakdown", "Close");
    AuditAfterTap(reveal("Hikitugi"), "data transfer", "Close");
    AuditAfterTap(reveal("Tutorial"), "tutorial question", "No");
}

TEST_F(TouchAreas, OnTheCollectionAndItsPictures) {
    for (const char* id : {"a_1", "a_2", "a_5"}) visitor.cm().AddItem(id);
    visitor.OpenCollection();
    Audit("collection");
    visitor.OpenDetail("a_2");
    Settle();
    Audit("picture");
    AuditAfterTap("Kaisetu", "commentary", "Commentary/Close");
}

TEST_F(TouchAreas, AtTheTableOverTheResultAndAtThePrizeMachine) {
    game.frameSeconds = 0.05;
    game.BootToTitle();
    for (auto& set : visitor.cm().itemSetList) set.hasData = set.id == "a" || set.id == "b";
    GlobalData::instance().config.gacha = true;
    game.StartMatch();
    TablePlayer player(game);
    player.WaitForQuestion();
    Audit("table");
    AuditAfterTap("Corners/Config", "match settings", "WindowConfig/Close");
    AuditAfterTap("Corners/Rule", "match rules", "WindowRule/Close");
    player.WinRound();
    Settle(2);
    Audit("result");

    game.Tap("RoundResult/Gacha");
    game.RunUntilScreen("Gacha");
    game.TapWhenReady("DialogCommon/Close");
    GachaControl& machine = *game.FindComponent<GachaControl>();
    game.RunUntil([&] { return machine.machine->lever->waitInput(); });
    Audit("prize machine");
    const Vec2 handle = game.PointOn(game.Find("LeverRoot/Lever"));
    game.Drag(handle, handle + Vec2{260, 0}, 0.6);
    game.RunUntil([&] { return machine.isOpen(); });
    game.Run(0.3);
    game.TapAt({0, -150});
    game.RunUntil([&] { return machine.isIdle(); });
    Settle();
    Audit("prize");
}

}  // namespace
}  // namespace gorvex::test
