// Moving a game from one device to another, and getting it back, through the settings screen.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "kit/global_data.h"
#include "platform/services/unattended_desktop.h"
#include "progress/collection_manager.h"
#include "progress/life.h"
#include "support/game/game_driver.h"
#include "support/net/scripted_server.h"
#include "sync/connection_sned_game_data.h"
#include "sync/dialog_hikitugi.h"
#include "sync/hikitugi_manager.h"

namespace gorvex::test {
namespace {

using testing::HasSubstr;

// Every device is a home folder of its own, and all of them talk to the one back end.
class Transfer : public testing::Test {
protected:
    // Data stay in the folder named after the device, so switching to a name used before brings
    // that device back as it was left, and a new name starts a fresh one. The folder is changed
    // between Stop and Start, so that no running game has it swapped beneath it.
    void SwitchTo(const std::string& device) {
        game.Stop();
        game.device.options.home = homes.path() / device;
        game.Start();
        game.BootToTitle();
    }

    void OpenMenu() {
        // Opened only when another screen is showing, so a test that came here by taps keeps the
        // screen it is on. The row is scrolled into view before it is tapped.
        if (game.world().screenName() != "Option") game.Open("Option");
        game.FindComponent<ScrollView>()->Reveal(game.Find("Hikitugi").widget()->worldRect());
        game.TapWhenReady("Hikitugi");
        game.Run(0.4);
    }

    // One titled frame stands on the screen: what opens over the menu or the entry takes its place.
    void ExpectOneWindow(std::string_view what) {
        // Two frames at once would mean that a window was opened over another without replacing
        // it. The paths go into the failure, to tell which ones they were.
        std::vector<std::string> shown;
        for (const Ref<Node>& window : game.FindAll("Window")) shown.push_back(window->path());
        EXPECT_EQ(shown.size(), 1u) << what << ": " << testing::PrintToString(shown);
    }

    std::string TakeMessage() {
        game.RunUntil([&] { return game.CanTap("DialogCommon/Close"); });
        ExpectOneWindow("a message");
        // The text is read before the window is closed, since it goes away with it.
        const std::string message = game.Texts(game.Find("DialogCommon/Message")).front();
        game.Tap("DialogCommon/Close");
        game.Run(0.3);
        return message;
    }

    std::string Enter(const std::string& code) {
        // After a refused code the entry can still be open, so it is opened only if it is not
        // there. The field is then emptied, because typing adds to what it holds: a code typed
        // after "NOSUCHCODE" would otherwise be joined to it.
        if (!game.IsShown("CodeInput")) game.Tap("InputCode");
        game.TapWhenReady("CodeInput");
        game.FindComponent<DialogHikitugiInputCode>()->codeInput->SetText("");
        game.Type(code);
        game.Run(0.2);
        game.Shot("transfer_entry");
        ExpectOneWindow("the entry");
        game.Tap("Window/Yes");
        return TakeMessage();
    }

    // As the player would: from the title, with nothing but taps.
    void WatchAVideo() {
        game.TapWhenReady("Video");
        game.TapWhenReady("Window/Yes");
        // The limits are part of the check: the video has to end within 6 seconds, and the heart
        // has to be announced within 1 second of closing it.
        game.RunUntil([&] { return game.ShowsText("再生完了"); }, 6);
        game.Tap("AdClose");
        game.RunUntil([&] { return game.ShowsText("ハートを１つ獲得しました。"); }, 1);
        game.TapWhenReady("Window/Close");
    }

    void OpenSettings() {
        game.TapWhenReady("Menu/Option");
        game.RunUntilScreen("Option");
    }

    // Leaves the code on the screen, which one test relies on, and takes the code from the manager
    // rather than reading it off the window.
    std::string ShowCode() {
        game.Tap("RequestCode");
        game.RunUntil([&] { return game.CanTap("Mail"); });
        return HikitugiManager::instance()->hikitugiCode();
    }

    // Each gain is saved on the device, and then the upload is run to its end, so the server has
    // the same state before a test moves or deletes the game. The numbers belong together with
    // those in ExpectTheGains and have to change with them.
    void GainSomething() {
        Life::instance().Buy(20);
        Life::instance().BuyCase();
        CollectionManager::instance().AddItem("a_3", 2);
        CollectionManager::instance().Save();
        GlobalData::instance().rule.playerNum = 3;
        GlobalData::instance().rule.Save();
        GlobalData::instance().config.autoPass = true;
        GlobalData::instance().config.Save();
        game.RunRoutine(ConnectionSnedGameData::Run(game.root().AddChild("Upload")));
    }

    static void ExpectTheGains() {
        EXPECT_EQ(Life::instance().numPaid, 20);
        EXPECT_EQ(Life::instance().heartCase.num, 6);
        EXPECT_EQ(CollectionManager::instance().GetItem("a_3")->num, 2);
        EXPECT_EQ(GlobalData::instance().rule.playerNum, 3);
        EXPECT_TRUE(GlobalData::instance().config.autoPass);
    }

    // Declared before the game, so it is destroyed after it and the folders outlast the game that
    // uses them.
    TempFolder homes;
    GameDriver game;
};

TEST_F(Transfer, ACodeMovesTheGameOnce) {
    game.frameSeconds = 0.05;
    SwitchTo("old");
    GainSomething();
    OpenMenu();
    game.Shot("transfer_menu");
    game.Tap("RequestCode");
    game.TapWhenReady("Mail");
    game.Run(0.2);
    game.Shot("transfer_code");
    ExpectOneWindow("the code");
    const std::string code = HikitugiManager::instance()->hikitugiCode();
    EXPECT_TRUE(game.ShowsText("「" + code + "」"));
    // Tapping Mail has opened exactly one link, and the code is in it.
    EXPECT_THAT(UnattendedDesktop::current().links, testing::ElementsAre(HasSubstr(code)));
    game.Back();
    game.Run(0.3);
    // A device refuses its own code, which is why the game has to switch to another home before
    // the code can be used.
    EXPECT_THAT(Enter(code), HasSubstr("この端末の引き継ぎコードです。"));

    SwitchTo("new");
    OpenMenu();
    EXPECT_EQ(Enter(""), "引き継ぎコードを入力してください。");
    EXPECT_THAT(Enter("NOSUCHCODE"), HasSubstr("間違いがないかご確認ください。"));
    // Refused codes must leave the game running. Only the successful transfer asks it to quit, and
    // the gains are checked after the restart, when the game has loaded the data it took over.
    EXPECT_FALSE(game.world().isQuitRequested());
    EXPECT_THAT(Enter(code), HasSubstr("引き継ぎを完了しました。"));
    EXPECT_TRUE(game.world().isQuitRequested());
    EXPECT_EQ(game.world().quitReason(), "the save of another device was taken over, which takes a new start");
    game.Restart();
    ExpectTheGains();
    OpenMenu();
    // The same code that has just worked is refused the second time, even on the device that used
    // it.
    EXPECT_THAT(Enter(code), HasSubstr("すでに使用済みです。"));
}

// The old device stays on its code while the new one takes it, so it has not been back to the title since the video
// and the change of settings.
TEST_F(Transfer, TheNewDeviceGetsWhatTheOldOneShowedWithItsCode) {
    game.frameSeconds = 0.05;
    for (const bool isKept : {false, true}) {
        SCOPED_TRACE(isKept ? "a code kept from before" : "a new code");
        // fmt writes a bool as a word, so the devices are "oldfalse" and "oldtrue", and the second
        // pass does not meet the data of the first.
        SwitchTo(fmt::format("old{}", isKept));
        // In this pass the old device has asked for its code before the video and the settings
        // change. The code shown later must still hand over the newer state, not the one from the
        // first request.
        if (isKept) {
            OpenSettings();
            OpenMenu();
            ShowCode();
            game.Back();
            game.TapWhenReady("DialogHikitugi/Close");
            game.TapWhenReady("Back");
            game.BootToTitle();
        }
        WatchAVideo();
        // Noted after the video, so the heart it gave is part of what the new device must receive.
        const int hearts = Life::instance().num();
        OpenSettings();
        game.TapWhenReady("autoPass/On");
        OpenMenu();
        const std::string code = ShowCode();

        SwitchTo(fmt::format("new{}", isKept));
        OpenMenu();
        EXPECT_THAT(Enter(code), HasSubstr("引き継ぎを完了しました。"));
        game.Restart();
        EXPECT_EQ(Life::instance().num(), hearts);
        EXPECT_TRUE(GlobalData::instance().config.autoPass);
    }
}

TEST_F(Transfer, ARestoreBringsBackADeletedGame) {
    game.frameSeconds = 0.05;
    SwitchTo("phone");
    GainSomething();
    // Stopped first, so that the game cannot write its data again after they are deleted. Only the
    // data folder goes; the rest of the device's home stays. The zero checked after the restart
    // proves that the gains are really gone before the restore.
    game.Stop();
    std::filesystem::remove_all(homes.path() / "phone" / "data");
    SwitchTo("phone");
    EXPECT_EQ(Life::instance().numPaid, 0);

    OpenMenu();
    game.Tap("Restore");
    game.TapWhenReady("Window/Yes");
    ExpectOneWindow("the restore question");
    EXPECT_THAT(TakeMessage(), HasSubstr("復元を完了しました。"));
    EXPECT_TRUE(game.world().isQuitRequested());
    game.Restart();
    ExpectTheGains();
}

TEST_F(Transfer, OfflineEverythingFailsWithAMessageButTheHelp) {
    // The address is changed before the restart, so the whole session runs against a server that
    // refuses connections.
    game.device.options.serverUrl = ScriptedServer::RefusingUrl();
    game.Restart();
    OpenMenu();
    game.Tap("RequestCode");
    EXPECT_THAT(TakeMessage(), HasSubstr("コードの発行に失敗しました。"));
    game.Tap("Restore");
    game.TapWhenReady("Window/Yes");
    EXPECT_THAT(TakeMessage(), HasSubstr("復元に失敗しました。"));

    game.Tap("DialogHikitugi/Help");
    game.TapWhenReady("WindowRuleHelp/Close");
    game.Step();
    EXPECT_THAT(Enter("CODE"), HasSubstr("通信状態の良い場所で"));
    EXPECT_FALSE(game.world().isQuitRequested());
}

}  // namespace
}  // namespace gorvex::test
