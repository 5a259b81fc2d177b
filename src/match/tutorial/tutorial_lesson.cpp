// The lesson's script. Bracketed words are shown in yellow.
#include "match/tutorial/tutorial_controller.h"

#include "platform/core/device.h"

namespace gorvex {
namespace {

// Named so that the flag can be read at the call. The first three moves asked of the player pass
// it; the later ones leave the argument out.
constexpr bool withArrow = true;

}  // namespace

// Runs the whole lesson as one routine. Each co_await holds the script until that step is over, so
// the order of the lines is the order in which the player meets them.
Routine TutorialController::Tutorial() {
    CreateGame();
    CreatePlayerInfos();
    co_await DispDialogBig(
        "【チュートリアル】\r\n\r\n"
        "ゴルヴェクスの遊び方について\r\n"
        "簡単に説明します。\r\n\r\n"
        "画面をタップしてください。");

    // Round 1 can be left out only in a debug build, even with skipRound1 set. Round 2 needs ranks
    // whichever branch ran, because TutorialSwap looks up the players who give cards by rank.
    if (skipRound1 && IsDebugBuild()) {
        PresetRound1();
    } else {
        co_await TutorialRound1();
        co_await TutorialRoundResult();
    }
    // Both branches come through here, so round 2 starts on a freshly initialised engine that is
    // given its own current rule again.
    game_->init(game_->rule(), *this);
    co_await TutorialRound2();

    co_await DispDialogBig(
        "【ゴルヴェクスのコツ：カードを覚える】\r\n\r\n"
        "場に出されたカードを覚えましょう。\r\n"
        "まだ場に出されていない[２]や\r\n"
        "[ジョーカー]が何枚あるか知ることは\r\n"
        "作戦を立てる上で重要です。");
    co_await DispDialogBig(
        "【ゴルヴェクスのコツ：一番弱いカード】\r\n\r\n"
        "[３]などの手札で一番弱いカードは\r\n"
        "[１１バック]や[革命]の際に\r\n"
        "役に立ちます。\r\n"
        "すぐに出さずに温存しましょう。");
    co_await DispDialogBig(
        "【ゴルヴェクスのコツ：時には諦めも肝心】\r\n\n"
        "ゴルヴェクスは運の要素が大きいゲームです。一位になれそうにない手札の場合は\n"
        "次のラウンドで有利に戦うために\r\n"
        "[一つでも上の順位]を狙いましょう。");
    co_await DispDialogBig(
        "お疲れ様でした。\n"
        "これでチュートリアルは終了です。\n\r\n"
        "もう一度見る場合は[オプション]から\n"
        "[チュートリアル]を選んでください。");
    ExitTutorial();
}

// The seats must finish in their order, because the exchange of round 2 is scripted for those ranks.
Routine TutorialController::TutorialRound1() {
    // One string per seat, seat 0 being the player. The 14 cards of seat 0 are exactly those its
    // scripted moves use up, from D3 to S10, so a changed move needs a changed deal. The letters
    // stand for the suits in the texts: D3 is ♦３, S7 is ♠７, C7 is ♣７ and H7 is ♥７.
    co_await TutorialDeal({"H03,D03,H04,H05,C07,H07,D09,S10,S13,C01,D01,S02,D02,JK1", "S04,S05,C05,S06,S09,C09,C10,C13",
                           "D05,H06,D06,D07,H10,D10,S12,S01,H02", "S03,D04,S07,C12,H12,D12,H13,D13,H01"});
    co_await TutorialRoundStart();
    co_await DispDialogBig(
        "【ゴルヴェクスとはどんなゲーム？】\r\n\r\n"
        "ゴルヴェクスとは順番にカードを出していき、\r\n"
        "手札がなくなったプレイヤーが\r\n"
        "勝利するゲームです。");
    co_await DispDialogBig(
        "【ゲームの開始】\n\n"
        "カードが配られたら、\n"
        "[♦３]を持っているプレイヤーから\n"
        "順番をはじめます。");
    // Seat 0 was dealt D03, which by the dialog above is the card that gives the first turn.
    co_await TutorialActionUser("D3",
                                "あなたの番です。\r\n"
                                "[♦３]を出してみましょう。",
                                withArrow);
    // Each card beats the one before by a single step, 5, 6, 7, which leaves S7 on the field for
    // the next prompt.
    co_await Opponents("C5", "H6", "S7");

    co_await DispDialogBig(
        "【カードの出し方】\r\n\r\n"
        "場に出すカードは、\r\n"
        "前の人が出したカードより\r\n"
        "強いカードでなければいけません。");
    co_await DispDialogBig(
        "【カードの強さ】\r\n\r\n"
        "[３]が一番弱く、\r\n"
        "数が大きい程に強くなります。\r\n"
        "ただし、[１３]＜[１]＜[２]の\r\n"
        "順に強くなります。\r\n"
        "[ジョーカー]が一番強いカードです。");
    // The text names ♠７, the card seat 3 has just played, so it has to change together with the
    // Opponents line above.
    co_await TutorialActionUser("D9",
                                "あなたの番です。\r\n"
                                "前の人が出した[♠７]より\r\n"
                                "強いカードでなければいけません。\r\n"
                                "[♦９]を出してみましょう。",
                                withArrow);
    co_await Opponents("C10", "S12", "D13");

    co_await DispDialogBig(
        "【[パス]について】\r\n\r\n"
        "手札を出さずに、自分の順番を\r\n"
        "[パス]することもできます。\r\n"
        "出せる手札がない場合や、手札を温存\r\n"
        "したい場合には[パス]をしましょう。");
    // Seat 0 could still beat D13 with an ace, a two or the joker. The pass is there to show that
    // holding back is a choice, and those cards are needed later in the round.
    co_await TutorialActionUser("pass",
                                "あなたの番です。\r\n"
                                "[パス]をしましょう。\r\n"
                                "[パス]ボタンをタップしてください。",
                                withArrow);
    // S01 from seat 2 leaves an ace on the field, so that the D2 asked for next is a legal answer.
    co_await Opponents("pass", "S01", "pass");

    co_await TutorialActionUser("D2",
                                "あなたの番です。\r\n"
                                "[パス]の後でもカードを出せます。\r\n"
                                "[♦２]を出してみましょう。");
    co_await DispDialogBig(
        "【場が流れる】\r\n\r\n"
        "自分以外が[パス]をして、\r\n"
        "カードを出せずに一回りすると\r\n"
        "場が流れます。\r\n"
        "（場のカードを取り除きます。）");
    // With all three passing, the field is cleared and seat 0 leads again. That is what lets the
    // next move be a pair after a single card. The dialog explaining it comes first, so that the
    // player knows what to watch for.
    co_await Opponents("pass", "pass", "pass");

    co_await TutorialActionUser("C7,H7",
                                "【複数枚出し[ペア]について】\r\n\r\n"
                                "同じ数字のカードは一度に出せます。\r\n"
                                "[♣７,♥７]を出してみましょう。");
    // Pairs must be answered by pairs, so each seat plays two equal cards: 9, 10, then 12. The
    // next prompt names the pair of seat 3.
    co_await Opponents("S9,C9", "H10,D10", "D12,C12");

    co_await TutorialActionUser("D1,C1",
                                "あなたの番です。\r\n"
                                "前の人が出した[♦１２,♣１２]と同じ枚数で\n"
                                "かつ、強いカードでなければ出せません。\n"
                                "[♣１,♦１]を出してみましょう。");
    co_await Opponents("pass", "pass", "pass");

    co_await TutorialActionUser("H3,H4,H5",
                                "【複数枚出し[階段]について】\r\n"
                                "続き数字は同じマークで\r\n"
                                "３枚以上であれば、一度に出せます。\r\n"
                                "[♥３,♥４,♥５]を出してみましょう。");
    // Every run keeps to one suit and to three cards: spades 4 to 6, diamonds 5 to 7, then hearts
    // 12, 13, 1. The last shows that the ace follows the 13 in a run.
    co_await Opponents("S4,S5,S6", "D5,D6,D7", "H12,H13,H1");

    // The joker fills the place of the spade ace between S13 and S2, which makes a run that beats
    // 12, 13, 1.
    co_await TutorialActionUser("S13,JK1,S2",
                                "【[Joker]について】\r\n\r\n"
                                "[Joker]は好きなカードの代わりにできます。\r\n"
                                "[♠１３,Joker,♠２]を出してみましょう。");
    co_await Opponents("pass", "pass", "pass");

    // The passes have cleared the field, so a plain 10 may lead. It is the last of the 14 cards,
    // and playing it puts seat 0 out first, as the dialog after it says.
    co_await TutorialActionUser("S10",
                                "あなたの番です。\r\n"
                                "手札がなくなると上がりです。\n"
                                "[♠１０]を出してみましょう。");
    co_await DispDialogBig(
        "【順位について】\r\n\n"
        "おめでとうございます。一番最初に\n"
        "上がったので[ゴルヴェクス](１位)です。\r\n"
        "順位は１位から順に\n"
        "[ゴルヴェクス],[富豪],[貧民],[大貧民]\n"
        "と呼びます。");
    // The script has left C13 with seat 1, H02 with seat 2, and S03 and D04 with seat 3. These are
    // played out without further prompts.
    co_await TutorialActionAuto();
    co_await TutorialRoundEnd();
}

Routine TutorialController::TutorialRound2() {
    // These are the hands before the exchange: 11 cards for seat 0 and 4 for each opponent. Some
    // later moves use cards that change hands first, so the deal and the moves cannot be matched
    // up without the swap.
    co_await TutorialDeal(
        {"S03,D03,H04,D05,D06,H07,S08,D11,C02,H02,D02", "C03,C05,S06,D07", "S05,C06,H06,H13", "H03,C07,S02,JK1"});
    co_await DispDialogBig(
        "【カードの交換】\r\n\r\n"
        "２ラウンド目からは\r\n"
        "前のラウンドの順位に応じて\r\n"
        "手札を交換します。");
    co_await DispDialogBig(
        "【カードの交換】\r\n\r\n"
        "[ゴルヴェクス](１位)は[大貧民](４位)から\r\n"
        "強いカードを[２枚]もらい、\r\n"
        "いらないカードを[２枚]渡します。");
    co_await DispDialogBig(
        "【カードの交換】\r\n\r\n"
        "[富豪](２位)と[貧民](３位)も、\r\n"
        "同様に[１枚]のカードを交換します。");
    // Only the cards given by the two upper ranks are named here. The script then counts on what
    // comes back: S2 and JK1, dealt to seat 3, are played by seat 0, and H4 is played by seat 3.
    co_await TutorialSwap("H04,D05", "C03",
                          "あなたは前回[ゴルヴェクス]です。\r\n"
                          "いらないカードを２枚選んで\r\n"
                          "[大貧民]に渡しましょう。\r\n"
                          "今回は[♥４,♦５]を渡しましょう。");

    co_await TutorialRoundStart();
    co_await DispDialogBig(
        "【特殊なカード効果】\r\n\r\n"
        "特定のカードを場に出すと\r\n"
        "特殊な効果が発生します。");
    co_await TutorialActionUser("D11",
                                "特殊な効果[１１バック]\r\n"
                                "[１１]を出すと、場が流れるまで\r\n"
                                "カードの強さが逆になります。\r\n"
                                "[♦１１]を出してみましょう。");
    // The strength is reversed after D11, so the answers go down: 7, 6, 4. The H4 is one of the
    // two cards the player gave away.
    co_await Opponents("D7", "H6", "H4");

    co_await DispDialogBig(
        "【カードの強さが逆になる】\r\n\r\n"
        "カードの強さが逆になると\r\n"
        "[３]が強いカードになり、\r\n"
        "[２]が弱いカードなります。\r\n"
        "ただし、[ジョーカー]の強さは\r\n"
        "変わらず一番強いカードです。");
    co_await TutorialActionUser("D3",
                                "あなたの番です。\r\n"
                                "[１１バック]の効果で\r\n"
                                "カードの強さが逆になっています。\r\n"
                                "[♦３]を出してみましょう。");
    // These passes clear the field, which ends the reversal. The S3 that follows is therefore a
    // weak lead again, and the opponents answer upwards with 5, 6, 7.
    co_await Opponents("pass", "pass", "pass");

    co_await TutorialActionUser("S3",
                                "あなたの番です。\r\n"
                                "場が流れると[１１バック]の効果はなくなり、カードの強さは元に戻ります。\r\n"
                                "[♠３]を出してみましょう。");
    co_await Opponents("C5", "C6", "C7");

    // The 8 clears the field at once and seat 0 leads again, which is why no Opponents line stands
    // between this move and the next.
    co_await TutorialActionUser("S8",
                                "特殊な効果[８切り]\r\n\r\n"
                                "[８]を出すと、すぐに場が流れます。\r\n"
                                "[♠８]を出してみましょう。");
    // Three of the twos were dealt to seat 0 and S2 came with the exchange. Four equal cards set
    // off the revolution.
    co_await TutorialActionUser("S2,C2,H2,D2",
                                "特殊な効果[革命]\r\n"
                                "一度に４枚以上のカードを出すと\r\n"
                                "以後、カードの強さが逆になります。\r\n"
                                "[２]を[４枚]出してみましょう。");
    co_await Opponents("pass", "pass", "pass");

    co_await TutorialActionUser("H7",
                                "[革命]は場が流れても\r\n"
                                "カードの強さは逆のままです。\r\n"
                                "[♥７]を出してみましょう。");
    // The revolution outlasts the cleared field, so the answers to H7 still go down: 6, 5, 3. The
    // joker asked for next beats even the 3.
    co_await Opponents("S6", "S5", "H3");

    co_await TutorialActionUser("JK1",
                                "あなたの番です。\r\n"
                                "[ジョーカー]を出してみましょう。");
    co_await Opponents("pass", "pass", "pass");

    co_await DispDialogBig(
        "【ローカルルール】\r\n\n"
        "[１１バック][８切り][革命]の他にも\n"
        "様々なローカルルールがあります。\r\n"
        "どのルールを有効にするかは\r\n"
        "対戦前にプレイヤーが選べます。");
    co_await TutorialRuleButton(
        "ルールを確認しましょう。\r\n"
        "ルールボタンを\n"
        "タップしてください。\n"
        "ルールの詳細は、ルール名を\r\n"
        "タップすると表示されます。");
    // D6 is the last of the 11 cards. H13, C3 and D5 are then left with seats 1 to 3 for
    // TutorialActionAuto.
    co_await TutorialActionUser("D6",
                                "あなたの番です。\r\n"
                                "手札がなくなると上がりです。\n"
                                "[♦６]を出してみましょう。");
    co_await TutorialActionAuto();
    co_await TutorialRoundEnd();
}

// Plays one turn for each of seats 1 to 3 in that order. It fits only while all three are still in
// the round and seat 0 has just moved, since TutorialAction throws when the engine has another
// seat to move.
Routine TutorialController::Opponents(std::string first, std::string second, std::string third) {
    co_await TutorialAction(1, std::move(first));
    co_await TutorialAction(2, std::move(second));
    co_await TutorialAction(3, std::move(third));
}

}  // namespace gorvex
