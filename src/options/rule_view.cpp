#include "options/rule_view.h"

#include "kit/dialogs/dialog_yn.h"
#include "kit/global_data.h"
#include "options/rows/rule_field.h"
#include "storage/serialize_util.h"

namespace gorvex {
namespace {

bool Always(const GxRuleNew& /*rule*/) {
    return true;
}

template <auto field>
bool IsOn(const GxRuleNew& rule) {
    return static_cast<int>(rule.*field) > 0;
}

}  // namespace

std::span<const RuleGroup> RuleGroups() {
    using R = GxRuleNew;
    static const RuleGroup groups[] = {
        {"PlayerNum", Always, 0, {"playerNum"}},
        {"Kakumei",
         IsOn<&R::kakumei>,
         8,
         {"kakumei", "kakumeiPair", "kakumeiKaidan", "kakumeiJk", "kakumeiGaeshi", "kakumeiConfirm", "_999", "_666",
          "_777"}},
        {"Kaidan", IsOn<&R::kaidan>, 4, {"kaidan", "kaidanMai", "kaidanCanOverlap", "kaidanKouka", "emperor"}},
        {"Shibari",
         IsOn<&R::shibari>,
         5,
         {"shibari", "shibariSuit", "shibariKazu", "shibariGeki", "shibariMai", "ryouShiba"}},
        {"8Giri", IsOn<&R::hatigiri>, 0, {"hatigiri", "_4tome", "sunaArashi", "_99Sya", "_66"}},
        {"11Back", IsOn<&R::jBack>, 1, {"jBack", "jReturn"}},
        {"Kinshi",
         IsOn<&R::kinshi>,
         8,
         {"kinshi", "kinshi2or3", "kinshiJk", "kinshiSupe3", "kinshi8giri", "kinshiJback", "kinshi7watashi",
          "kinshi10sute", "kinshi12Bomber"}},
        {"Miyako", IsOn<&R::miyakoOti>, 0, {"miyakoOti", "gekokujyou"}},
        {"Jk", IsOn<&R::jkNum>, 0, {"jkNum", "jkKouka", "spade3"}},
        {"Reverse", IsOn<&R::reverse>, 2, {"reverse", "_9Reverse", "_12Reverse"}},
        {"Skip", IsOn<&R::skip>, 2, {"skip", "_5Skip", "_13Skip"}},
        {"7Watashi", IsOn<&R::_7Watashi>, 0, {"_7Watashi", "watashiNumManual"}},
        {"10Sute", IsOn<&R::_10Sute>, 0, {"_10Sute", "suteNumManual"}},
        {"12bomber", IsOn<&R::_12Bomber>, 0, {"_12Bomber"}},
        {"DownNumber", IsOn<&R::downNumber>, 0, {"downNumber"}},
        {"Koukan", IsOn<&R::swapType>, 0, {"swapType", "chooseDaihinmin", "swapWithoutJk", "tenpen"}},
        {"Game", Always, 0, {"startType", "sekiGae", "blindCard", "shuffle", "agariNagashi", "passOnce", "fixNpcLv"}},
    };
    return groups;
}

void FieldRulePlayerNum::SetValue(int playerNum) {
    sprite->SetSpriteName("settei_txt_" + std::to_string(playerNum));
}

void RuleView::SetRule(const GxRuleNew& rule, bool changable) {
    RuleField::SetChangable(changable);
    rule_ = &rule;
    UpdateRule();
}

void RuleView::UpdateRule() {
    for (size_t index = 0; index < lamps.size(); ++index) lamps[index]->SetValue(RuleGroups()[index].isInUse(*rule_));
    playerNum->SetValue(rule_->playerNum);
}

std::string RuleRecordText(const GxRuleNew& rule) {
    return SerializeUtil::Serialize([&rule](BinaryWriter& writer) { rule.Write(writer); });
}

void AskToResetRule(Action onYes) {
    DialogYN::Create("ルール設定を初期化します。\r\nよろしいですか？", std::move(onYes));
}

void ResetCurrentRule() {
    GxRuleNew& rule = GlobalData::instance().rule;
    rule = GxRuleNew();
    LogFailure([&rule] { rule.Save(); });
}

}  // namespace gorvex
