// The transfer exchanges against a server that answers badly, and with text that tries to be protocol.
#include <gmock/gmock.h>

#include "progress/life.h"
#include "support/game/screenless_game.h"
#include "support/net/scripted_server.h"
#include "sync/connection_hikitugi.h"

namespace gorvex::test {
namespace {

using Result = ConnectionHikitugi::Result;

class TransferExchange : public testing::Test {
protected:
    // Each call adds a fresh component, so no result code is left over from the exchange before.
    Result Transfer(const std::string& code, const std::string& name = "YOU") {
        auto& transfer = game.root().AddChild("Exchange").Add<ConnectionHikitugi>();
        game.RunRoutine(transfer.Connect(code, name));
        return transfer.resultCode;
    }

    // Must stand before the game, whose options take the server's address; members are built in
    // this order and destroyed in reverse, so the server also outlives the game.
    ScriptedServer server;
    ScreenlessGame game{{.serverUrl = server.url(), .debugBuild = true}};
};

TEST_F(TransferExchange, OnlyAWholeReplyIsASuccess) {
    // Both exchanges get the same rest but read its code differently: 3 is a used code for a
    // transfer and a plain error for a restore. In the first row the holder line is good and the
    // line after it is not, and the size must stay 5, so nothing is applied from a reply that is
    // broken further down. The row that sets 9 comes last because the rows share one game.
    const struct {
        std::string rest;  // of the result line, and what follows it
        Result transfer;
        ConnectionRestore::Result restore;
        int caseSize = 5;
    } cases[] = {
        {"1\n@SET_HOLDER,9\n@SET_WIN,many", Result::Error, ConnectionRestore::Result::Error},
        {"yes\n@SET_HOLDER,9", Result::Error, ConnectionRestore::Result::Error},
        {"2\n@SET_HOLDER,9", Result::UnknownCode, ConnectionRestore::Result::NoData},
        {"3", Result::UsedCode, ConnectionRestore::Result::Error},
        {"4", Result::OwnCode, ConnectionRestore::Result::Error},
        {"1", Result::Success, ConnectionRestore::Result::Success},
        {"1\n@SET_HOLDER,9", Result::Success, ConnectionRestore::Result::Success, 9},
    };
    for (const auto& [rest, transfer, restore, caseSize] : cases) {
        SCOPED_TRACE(rest);
        server.SetAnswer({.body = "@COLLECTION_LOAD," + rest});
        EXPECT_EQ(Transfer("CODE"), transfer);
        server.SetAnswer({.body = "@COLLECTION_RESTORE," + rest});
        EXPECT_EQ(game.RunExchange<ConnectionRestore>().resultCode, restore);
        EXPECT_EQ(Life::instance().heartCase.num, caseSize);
    }
    // Six of the fourteen exchanges end in Result::Error, but only two errors may be logged.
    EXPECT_EQ(game.TakeErrors().size(), 2u);
}

TEST_F(TransferExchange, TypedTextAddsNoLinesOrFieldsAndStaysOutOfTheLog) {
    std::string log;
    const Log::Listener listener([&log](LogType, std::string_view message) { log += message; });
    // A comma would start a new field, so this code is turned down without a request, as the empty
    // list of received requests shows below.
    EXPECT_EQ(Transfer("SECRET,1"), Result::UnknownCode);
    EXPECT_EQ(Transfer(""), Result::Error);
    EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(testing::HasSubstr("hikitugiCode is empty")));
    EXPECT_THAT(server.received(), testing::IsEmpty());

    Transfer("SECRET\n@A", "a,b\r\n@B");
    // Line breaks are taken out and the comma in the name becomes a full-width one, so the text
    // stays one line with two fields. Index 0 is this request because the two earlier calls sent
    // none.
    EXPECT_THAT(server.received().at(0).lines, testing::EndsWith("\n@COLLECTION_LOAD,SECRET@A,a，b@B\n@EOF"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("SECRET")));
}

}  // namespace
}  // namespace gorvex::test
