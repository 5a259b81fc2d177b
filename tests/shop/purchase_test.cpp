// Purchases by taps, against the local store. Whatever happens, what was paid is granted once and nothing else is.
#include <gmock/gmock.h>

#include "kit/tressly_lib.h"
#include "platform/services/store/local_store.h"
#include "platform/services/unattended_desktop.h"
#include "progress/life.h"
#include "progress/retry_flag.h"
#include "progress/win_count_manager.h"
#include "shop_game.h"
#include "storage/array_util.h"

namespace gorvex::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using Product = ShopManager::Product;

constexpr char bought[] = "購入しました。";
constexpr char failed[] = "購入に失敗しました。";
constexpr char cancelled[] = "購入をキャンセルしました。";
constexpr char overLimit[] = "上限に達しましたので\r\n購入はできません。";

// The helpers ask for the current shop, store and life at each call and hold no reference, because
// many tests relaunch the game in between.
class Shop : public testing::Test {
protected:
    static ShopManager& shop() { return *ShopManager::instance(); }
    static LocalStore& store() { return LocalStore::current(); }
    static Life& life() { return Life::instance(); }
    static const std::vector<std::string>& pending() { return shop().purchaser().purchasingProductIds(); }

    // Puts the list of purchases under way straight into the save file. The running purchaser
    // keeps its own list, so callers relaunch the game to have the file read.
    static void WritePendingFile(const std::vector<std::string>& ids) {
        SaveManager::Save(Purchaser::LABEL, [&](BinaryWriter& writer) { ArrayUtil::Write(writer, ids); }, "1");
    }

    // Goes from the request to the closing of the first message. It needs a purchase that gets as
    // far as the payment sheet; where the shop refuses earlier, there is no Pay to tap.
    std::string BuyAndPay(Product product) {
        shop().Buy(product);
        game.TapWhenReady("Pay");
        return game.TakeMessage();
    }

    // The store takes the money, and the shop gives up before it hears of that.
    void PayWithLateAnswer(Product product, double delay) {
        // The delay must be longer than the shop is willing to wait. The script is reset
        // afterwards so that later purchases are not delayed too.
        store().script.paymentDelay = delay;
        ASSERT_EQ(BuyAndPay(product), failed);
        store().script = {};
    }

    // Returns the messages; cancels when the store asks for money.
    std::vector<std::string> Resume() {
        // Each pass waits for one of three things: the end of the routine, a message, or a payment
        // sheet. The sheet is looked for first and cancelled, and the message that follows is
        // collected like any other. When the wait ended because the routine did, there is no
        // message to take.
        std::vector<std::string> messages;
        const RoutineHandle resume = game.StartRoutine(shop().Resume());
        while (resume.isRunning()) {
            game.RunUntil(
                [&] { return !resume.isRunning() || game.CanTap("DialogCommon/Close") || game.CanTap("Pay"); });
            if (game.CanTap("Pay")) {
                game.Tap("Cancel");
            } else if (resume.isRunning()) {
                messages.push_back(game.TakeMessage());
            }
        }
        return messages;
    }

    std::vector<backend::Receipt> ReceiptsOnServer() {
        return game.server().service().Inspect(
            [](backend::Records& records) { return records.ReceiptsOf(TresslyLib::GetUniqueId()); });
    }

    ShopGame game{{.debugBuild = true}};
};

TEST_F(Shop, SellsHeartsAndTheCaseByTaps) {
    std::string log;
    // Everything logged during the purchases is collected, so that the test can prove at the end
    // that the receipt's text was not written to the log.
    const Log::Listener listener([&log](LogType, std::string_view message) { log += message; });
    // The four purchases run in one game, so the counter adds up from 5 free hearts: 10, 30, then
    // 70. The case raises the maximum to 6 and adds one free heart, which makes 71/6, of which 65
    // are paid.
    const struct {
        std::string id;
        std::string price;
        std::string counter;
    } cases[] = {{"hearttier1_v2", "120E", "10/5"},
                 {"hearttier3_v2", "360E", "30/5"},
                 {"hearttier6_v2", "720E", "70/5"},
                 {"heartcase", "360E", "71/6"}};
    for (const auto& [id, price, counter] : cases) {
        game.Tap("Plus");
        game.RunUntil([&] { return game.CanTap(id + "/Buy"); });
        EXPECT_THAT(game.Texts(game.Find(id)), ElementsAre(price));
        game.Run(0.2);
        game.Shot("shop");
        game.Tap(id + "/Buy");
        game.RunUntil([&] { return game.CanTap("Pay"); });
        game.Shot("sheet_" + id);
        game.Tap("Pay");
        game.Shot("sheet_paid");
        EXPECT_EQ(game.TakeMessage(), bought);
        // The counter needs time to count up to its new value after the message has been closed.
        game.Run(2);
        EXPECT_FALSE(game.IsShown("DialogShop"));
        EXPECT_EQ(game.TextOf("LifeNum"), counter);
        // The store stops holding a payment once the purchase is confirmed to it, so this shows
        // that the grant was followed by its confirmation.
        EXPECT_FALSE(store().HoldsPaid(id));
    }
    EXPECT_EQ(life().numPaid, 65);
    EXPECT_THAT(pending(), IsEmpty());

    const auto receipts = ReceiptsOnServer();
    ASSERT_EQ(receipts.size(), 4u);
    EXPECT_EQ(receipts[0].resultCode + "," + receipts[0].productId + "," + receipts[0].detail,
              "Success,hearttier1_v2,");
    EXPECT_THAT(log, testing::Not(HasSubstr(receipts[0].receipt)));
    const auto playLog = game.server().service().Inspect(
        [](backend::Records& records) { return records.PlayLogOf(TresslyLib::GetUniqueId()); });
    EXPECT_THAT(playLog, Contains(EndsWith("PURCHASE_END,product=HeartCase,result=Success,isResume=False")));
}

TEST_F(Shop, ARetryBringsTheStreakBack) {
    WinCountManager::instance().SetWinCount(7);
    // The defeat ends a streak of seven. The retry offer still names the seven, and paying for it
    // restores them.
    WinCountManager::instance().UpdateWinCount(GxRank::HINMIN);
    int successes = 0;
    shop().OpenRetry([&successes] { ++successes; });
    game.Run(0.4);
    EXPECT_THAT(game.TextOf("Message"), testing::AllOf(HasSubstr("(120円)"), HasSubstr("現在7連勝中")));
    game.Tap("Yes");
    game.RunUntil([&] { return game.CanTap("Pay"); });
    game.Shot("sheet_retry");
    game.Run(45);  // thinking it over is no time-out
    game.Tap("Pay");
    EXPECT_THAT(game.TakeMessage(), HasSubstr("連勝数を残したまま"));
    // The callback must run exactly once for one payment.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(WinCountManager::instance().winCount(), 7);
    EXPECT_TRUE(RetryFlag::isSet());
}

TEST_F(Shop, EveryFailureSaysWhyAndGrantsNothing) {
    // An empty tap means that the purchase fails before a payment sheet appears. Only a
    // cancellation, a declined payment and restricted purchasing have a text of their own; the
    // others give the general one.
    const struct {
        LocalStore::Script script;
        std::string tap;
        std::string message;
    } cases[] = {
        {{}, "Cancel", cancelled},
        {{.paymentFailure = PurchaseFailureReason::PaymentDeclined},
         "Pay",
         "支払いに問題があったため\r\n購入に失敗しました。"},
        {{.paymentFailure = PurchaseFailureReason::SignatureInvalid}, "Pay", failed},
        {{.notForSale = {"hearttier1_v2"}}, "", failed},
        {{.initializationDelay = LocalService::never}, "", failed},
        {{.initializationFailure = InitializationFailureReason::StoreUnreachable}, "", failed},
        {{.initializationFailure = InitializationFailureReason::PurchasingUnavailable},
         "",
         "設定で購入が制限されています。"},
    };
    for (const auto& [script, tap, message] : cases) {
        game.Relaunch();
        // The script is set after the relaunch and before the shop is opened, so that it also
        // applies to the failures of the store's start.
        store().script = script;
        game.Tap("Plus");
        game.TapWhenReady("hearttier1_v2/Buy");
        if (!tap.empty()) game.TapWhenReady(tap);
        EXPECT_EQ(game.TakeMessage(), message);
        // After each failure the shop must be open and ready for another attempt, with nothing
        // granted and nothing left pending.
        EXPECT_TRUE(game.CanTap("hearttier1_v2/Buy"));
        EXPECT_EQ(life().numPaid, 0);
        EXPECT_THAT(pending(), IsEmpty());
    }
    // The first case was the cancellation, so the server's first record names UserCancelled as the
    // reason, though the player saw a message of its own and not the one for a failure.
    EXPECT_EQ(ReceiptsOnServer().at(0).detail,
              "purchaseResult=Failed,purchaseFailureReason=UserCancelled,invalidReceiptMessage=");
}

TEST_F(Shop, TheBackKeyClosesOnlyWhatIsOnTop) {
    game.Tap("Plus");
    game.TapWhenReady("heartcase/Buy");
    game.RunUntil([&] { return game.CanTap("Pay"); });
    // The back key acts on the payment sheet alone. The shop beneath stays open, as the next tap
    // on its help button shows.
    game.Back();
    EXPECT_EQ(game.TakeMessage(), cancelled);

    game.Tap("HelpHeartCase");
    game.RunUntil([&] { return game.CanTap("DialogCommon/Close"); });
    game.Shot("shop_help");
    EXPECT_FALSE(game.IsShown("DialogShop/Window")) << "the help stands in the shop's place";
    EXPECT_THAT(game.TakeMessage(), HasSubstr("上限は99個です。\r\n99個を"));
    game.Tap("ShikinKessai");
    game.Tap("ShouTorihiki");
    EXPECT_THAT(UnattendedDesktop::current().links,
                ElementsAre(EndsWith("payment_gxp.html"), EndsWith("trade_gxp.html")));
    // With the help and the sheet gone, the shop is on top, and the same key now closes it.
    game.Back();
    game.Run(0.3);
    EXPECT_FALSE(game.IsShown("DialogShop"));
}

TEST_F(Shop, StopsSellingAtTheLimits) {
    // The limit is checked against what is held before the purchase, not against the result: with
    // 98 paid hearts the pack of 40 is still sold and brings them to 138.
    life().Add(98, true);
    EXPECT_EQ(BuyAndPay(Product::HeartTier6), bought);
    EXPECT_EQ(life().numPaid, 138);

    life().heartCase.Add(99);
    for (const Product product : {Product::HeartTier1, Product::HeartCase}) {
        shop().Buy(product);
        EXPECT_EQ(game.TakeMessage(), overLimit);
    }
    // Only the first purchase reached the store; both refusals came before any money was asked
    // for.
    EXPECT_EQ(store().paymentCount(), 1);

    game.Run(2);
    game.Tap("Plus");
    game.Run(0.4);
    game.Shot("shop_sold_out");
    EXPECT_EQ(game.Find("heartcase/Title").Get<Sprite>()->spriteName(), "settei_paycase2");
    EXPECT_FALSE(game.Find("heartcase/Buy").Get<Button>()->interactable());
}

TEST_F(Shop, EndingTheAppAtAnyMomentNeitherLosesNorRepeatsAPurchase) {
    game.frameSeconds = 0.1;
    // The app is ended after 0 frames, then 1, then 2, and so on, until a round gets as far as its
    // closing message. In this way every frame of a purchase is once the last one.
    for (int frames = 0;; ++frames) {
        const int paymentsBefore = store().paymentCount();
        // At 0.1 seconds a frame, the answer comes about two frames after the tap on Pay, so some
        // rounds end between the payment and its answer.
        store().script.paymentDelay = 0.2;
        shop().Buy(Product::HeartTier1);
        // A tap on Pay takes the place of a plain step as soon as the sheet allows it.
        for (int frame = 0; frame < frames; ++frame) game.CanTap("Pay") ? game.Tap("Pay") : game.Step();
        const bool isOver = game.IsShown("DialogCommon");

        game.Relaunch();
        Resume();
        // The store's count of payments goes on across relaunches, so the difference is what this
        // round paid: 0 hearts if the app ended before the payment, 5 if after it. Resume cancels
        // any new sheet and thus adds no payment.
        ASSERT_EQ(life().numPaid, 5 * (store().paymentCount() - paymentsBefore)) << "ended after " << frames;
        ASSERT_THAT(pending(), IsEmpty());
        ASSERT_FALSE(store().HoldsPaid("hearttier1_v2"));
        if (isOver) break;
        // The next round must start without paid hearts, or its count would include those of this
        // one.
        life().Add(-life().numPaid, true);
        game.Relaunch();
    }
    EXPECT_EQ(life().numPaid, 5);
}

TEST_F(Shop, AGrantThatACrashKeptFromItsConfirmationIsConfirmedAndNotGrantedAgain) {
    // The store now holds a paid purchase that the shop knows nothing of. Its receipt is what
    // marks the grant as already made.
    PayWithLateAnswer(Product::HeartTier1, LocalService::never);
    const std::string receipt = store().FindProduct("hearttier1_v2")->receipt;
    // The files as the grant left them, before the store heard of it.
    life().Buy(5);
    WritePendingFile({});
    SaveManager::Save(
        Purchaser::LABEL_GRANTED, [&](BinaryWriter& writer) { ArrayUtil::Write(writer, std::vector{receipt}); }, "1");
    game.Relaunch();

    // The receipt is found among the granted ones, so the store gets its confirmation without a
    // message and without five more hearts.
    EXPECT_THAT(Resume(), IsEmpty());
    game.Run(2);
    EXPECT_EQ(life().numPaid, 5);
    EXPECT_FALSE(store().HoldsPaid("hearttier1_v2"));
    // The receipt is dropped once the store has its confirmation. The next purchase of the same
    // product has to be granted in full, which brings the hearts to 10 with two payments.
    EXPECT_THAT(shop().purchaser().grantedReceipts(), IsEmpty());
    EXPECT_EQ(BuyAndPay(Product::HeartTier1), bought);
    EXPECT_EQ(life().numPaid, 10);
    EXPECT_EQ(store().paymentCount(), 2);
}

TEST_F(Shop, AnUnpaidPendingPurchaseIsNotGrantedWithAnother) {
    WritePendingFile({"hearttier6_v2"});
    game.Relaunch();
    EXPECT_EQ(BuyAndPay(Product::HeartTier1), bought);
    EXPECT_EQ(life().numPaid, 5);
    // A pending id alone proves no payment. Five hearts come from the product that was paid, not
    // the 40 of the pending pack, which stays on the list.
    EXPECT_THAT(pending(), ElementsAre("hearttier6_v2"));
}

TEST_F(Shop, AnEarlierPaymentIsGrantedBeforeTheRequestedProductIsBought) {
    PayWithLateAnswer(Product::HeartTier3, LocalService::never);
    // Without the pending list, only the store still knows of the payment, and the shop must learn
    // of it there.
    SaveManager::Delete(Purchaser::LABEL);
    game.Relaunch();

    shop().Buy(Product::HeartTier1);
    // The sheet belongs to the requested product. The 20 hearts of the earlier payment are granted
    // even though this one is cancelled.
    game.TapWhenReady("Cancel");
    EXPECT_EQ(game.TakeMessage(), cancelled);
    EXPECT_EQ(life().numPaid, 20);
    EXPECT_FALSE(store().HoldsPaid("hearttier3_v2"));
}

TEST_F(Shop, ALatePaymentIsResumedWithoutBuyingEvenOverTheLimit) {
    PayWithLateAnswer(Product::HeartTier1, 35);
    // A payment that arrives after the shop gave up is not granted by itself; it waits with the
    // store until a resume or another purchase.
    game.Run(10);
    EXPECT_EQ(life().numPaid, 0);

    // Nor does a failure that follows take it away.
    shop().purchaser().OnPurchaseFailed({.id = "hearttier1_v2"}, PurchaseFailureReason::Unknown);
    EXPECT_TRUE(store().HoldsPaid("hearttier1_v2"));

    // The limit stops new sales, not what is already paid: 99 + 5 = 104, still with a single
    // payment.
    life().Add(99, true);
    EXPECT_THAT(Resume(), ElementsAre(StartsWith("完了していない"), bought));
    EXPECT_EQ(life().numPaid, 104);
    EXPECT_EQ(store().paymentCount(), 1);
}

TEST_F(Shop, ALateAnswerDoesNotDecideAnotherPurchase) {
    PayWithLateAnswer(Product::HeartTier6, 35);
    store().script.paymentDelay = 20;
    // The callback fails the test if it is called. A late success for the heart pack must not be
    // taken for the answer to the retry, which was cancelled.
    shop().Buy(Product::Retry, [] { ADD_FAILURE() << "the retry was never paid"; });
    game.TapWhenReady("Cancel");
    EXPECT_EQ(game.TakeMessage(), cancelled);
    EXPECT_FALSE(RetryFlag::isSet());
    Resume();
    // The heart pack was paid nevertheless, and the resume grants its 40 hearts.
    EXPECT_EQ(life().numPaid, 40);
}

TEST_F(Shop, ADuplicateTransactionCountsAsPaidOnce) {
    PayWithLateAnswer(Product::HeartTier1, 40);
    // The second request ends in success without a tap on Pay: the earlier payment is what it is
    // granted from.
    shop().Buy(Product::HeartTier1);
    EXPECT_EQ(game.TakeMessage(), bought);
    // Time passes for the delayed answer to the first payment. It must not count as a second one,
    // so the resume finds nothing and the hearts stay at 5.
    game.Run(15);
    EXPECT_THAT(Resume(), IsEmpty());
    EXPECT_EQ(life().numPaid, 5);
}

TEST_F(Shop, AnUnknownPendingIdIsLoggedAndDropped) {
    // Three kinds of pending id: one that no product has any more, the retry, and the case. None
    // of them has been paid.
    WritePendingFile({"hearttier1_v1", "retry", "heartcase"});
    game.Relaunch();
    // The cancelled text comes from the payment sheet, which the Resume helper closes with Cancel.
    EXPECT_THAT(Resume(), ElementsAre(StartsWith("完了していない"), cancelled, StartsWith("正常に購入が")));
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("unknown productId=hearttier1_v1")));
    game.Relaunch();
    // The relaunch shows what was saved: the unknown id and the retry are gone, while the unpaid
    // case stays pending.
    EXPECT_THAT(pending(), ElementsAre("heartcase"));
}

}  // namespace
}  // namespace gorvex::test
