/*
 * Holds the table that ties each lamp to its fields, and paints the lamps from a rule record. The
 * view keeps a pointer to the record, so edits made by rows reach the lamps at the next
 * UpdateRule. The free functions turn a record into comparable text and reset the current rules.
 */
#include "options/rule_view.h"

#include "kit/dialogs/dialog_yn.h"
#include "kit/global_data.h"
#include "options/rows/rule_field.h"
#include "storage/serialize_util.h"

namespace gorvex {

std::span<const RuleGroup> RuleGroups() {
    // Built once and kept for the whole run, so references to single groups stay valid. In
    // "Kaidan" the 4 means that the fields at index 1 to 4 depend on "kaidan" at index 0. A 0
    // means that the fields stand side by side, as in "Jk".
    static const RuleGroup groups[] = {
        {"PlayerNum", &RuleView::buttonPlayerNum, 0, {"playerNum"}},
        {"Kakumei",
         &RuleView::buttonKakumei,
         8,
         {"kakumei", "kakumeiPair", "kakumeiKaidan", "kakumeiJk", "kakumeiGaeshi", "kakumeiConfirm", "_999", "_666",
          "_777"}},
        {"Kaidan", &RuleView::buttonKaidan, 4, {"kaidan", "kaidanMai", "kaidanCanOverlap", "kaidanKouka", "emperor"}},
        {"Shibari",
         &RuleView::buttonShibari,
         5,
         {"shibari", "shibariSuit", "shibariKazu", "shibariGeki", "shibariMai", "ryouShiba"}},
        {"8Giri", &RuleView::button8Giri, 0, {"hatigiri", "_4tome", "sunaArashi", "_99Sya", "_66"}},
        {"11Back", &RuleView::button11Back, 1, {"jBack", "jReturn"}},
        {"Kinshi",
         &RuleView::buttonKinshi,
         8,
         {"kinshi", "kinshi2or3", "kinshiJk", "kinshiSupe3", "kinshi8giri", "kinshiJback", "kinshi7watashi",
          "kinshi10sute", "kinshi12Bomber"}},
        {"Miyako", &RuleView::buttonMiyako, 0, {"miyakoOti", "gekokujyou"}},
        {"Jk", &RuleView::buttonJk, 0, {"jkNum", "jkKouka", "spade3"}},
        {"Reverse", &RuleView::buttonReverse, 2, {"reverse", "_9Reverse", "_12Reverse"}},
        {"Skip", &RuleView::buttonSkip, 2, {"skip", "_5Skip", "_13Skip"}},
        {"7Watashi", &RuleView::button7Watashi, 0, {"_7Watashi", "watashiNumManual"}},
        {"10Sute", &RuleView::button10Sute, 0, {"_10Sute", "suteNumManual"}},
        {"12bomber", &RuleView::button12bomber, 0, {"_12Bomber"}},
        {"DownNumber", &RuleView::buttonDownNumber, 0, {"downNumber"}},
        {"Koukan", &RuleView::buttonKoukan, 0, {"swapType", "chooseDaihinmin", "swapWithoutJk", "tenpen"}},
        {"Game",
         &RuleView::buttonGame,
         0,
         {"startType", "sekiGae", "blindCard", "shuffle", "agariNagashi", "passOnce", "fixNpcLv"}},
    };
    return groups;
}

void FieldRulePlayerNum::SetValue(int playerNum) {
    // A count of 4 picks "settei_txt_4".
    sprite->SetSpriteName("settei_txt_" + std::to_string(playerNum));
}

void RuleView::SetRule(const GxRuleNew& rule, bool changable) {
    // The flag is shared by all rows, so the view set last decides for every one of them.
    RuleField::SetChangable(changable);
    rule_ = &rule;
    UpdateRule();
}

void RuleView::UpdateRule() {
    // SetRule must have run before, as rule_ is null until then.
    const GxRuleNew& rule = *rule_;
    // The player number and the game options have no off state, so their lamps are always lit.
    buttonPlayerNum->SetValue(true);
    buttonKakumei->SetValue(rule.kakumei);
    buttonKaidan->SetValue(rule.kaidan);
    buttonShibari->SetValue(rule.shibari);
    button8Giri->SetValue(rule.hatigiri);
    button11Back->SetValue(rule.jBack);
    buttonKinshi->SetValue(rule.kinshi);
    buttonMiyako->SetValue(rule.miyakoOti);
    buttonJk->SetValue(rule.JkNum() > 0);
    buttonReverse->SetValue(rule.reverse);
    buttonSkip->SetValue(rule.skip);
    button7Watashi->SetValue(rule._7Watashi);
    button10Sute->SetValue(rule._10Sute);
    button12bomber->SetValue(rule._12Bomber);
    buttonDownNumber->SetValue(rule.downNumber);
    // Every swap type other than OFF lights the lamp.
    buttonKoukan->SetValue(rule.swapType != GxRuleNew::EnumSwapType::OFF);
    buttonGame->SetValue(true);
    playerNum->SetValue(rule.playerNum);
}

std::string RuleRecordText(const GxRuleNew& rule) {
    return SerializeUtil::Serialize([&rule](BinaryWriter& writer) { rule.Write(writer); });
}

Routine AskToResetRule(Action onYes) {
    return DialogYN::_Create("ルール設定を初期化します。\r\nよろしいですか？", std::move(onYes));
}

void ResetCurrentRule() {
    GxRuleNew& rule = GlobalData::instance().rule;
    // Assigning in place keeps the pointers held by views valid, but their lamps change only at
    // the next UpdateRule.
    rule = GxRuleNew();
    // A failed save is logged, and the defaults still hold in memory.
    LogFailure([&rule] { rule.Save(); });
}

}  // namespace gorvex
