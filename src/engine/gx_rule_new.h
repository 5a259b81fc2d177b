// The rule set: 16 options and 49 switches, and the bit-packed record in which it is saved, logged and uploaded.
// docs/glossary.md explains the names.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/gx_card.h"

namespace gorvex {

struct GxRule;

class GxRuleNew {
public:
    enum class EnumJkNum { _0, _1, _2 };
    enum class EnumKakumeiGaeshi { NONE, NORMAL, DELAY_KAKUMEI, ANYTHING };
    enum class EnumShibariMai { _1 = 1, _2 };
    enum class EnumRyouShiba { OFF, ON, KATA };
    enum class EnumKinsh { OFF, NORMAL, HARD };
    enum class EnumKaidanMai { _2 = 2, _3 };
    enum class EnumStartType { D3 = 1, H3, C3, S3, DAIHINMIN };
    enum class EnumSwapType { OFF, DOUJI, MORAU_WATASU };
    enum class EnumSekiGae { OFF, F2H, H2F, Random };
    enum class EnumJkKouka { OFF, LIMITED, ALL };
    enum class EnumBlindCard { OFF, ON, ON_13 };
    enum class EnumShuffle { Reality, Random, Separate2, Separate3 };

    // An option or a switch, for those who address it by name. A switch reads as 0 or 1.
    struct Field {
        std::string_view name;
        int (*get)(const GxRuleNew& rule);
        void (*set)(GxRuleNew& rule, int value);
        int bitCount;
        int firstValue;
        std::span<const std::string_view> valueNames;  // from firstValue up
        int sinceVersion;                              // of the record

        bool isSwitch() const { return bitCount == 1; }
        int lastValue() const { return firstValue + static_cast<int>(valueNames.size()) - 1; }
    };

    static constexpr char KEY[] = "l31eyueMtHVYNk8k";
    static constexpr char LABEL_old[] = "GxRule";
    static constexpr char VERSION_old[] = "3";
    static constexpr char DATA_VERSION[] = "6";
    static constexpr char DATA_VERSION_v5[] = "5";
    static constexpr char DATA_VERSION_v4[] = "4";
    static constexpr char DATA_VERSION_v3[] = "3";

    static constexpr int minPlayerNum = 2;
    static constexpr int maxPlayerNum = 5;

    GxRuleNew() = default;
    explicit GxRuleNew(BinaryReader& reader) { Read(reader); }

    // In the order of the record: the options, then the switches.
    static std::span<const Field> Fields();
    // Null for an unknown name.
    static const Field* FindField(std::string_view name);

    void Write(BinaryWriter& writer) const;
    // Raises, and changes nothing, for a record that is unknown, cut short or unplayable.
    void Read(BinaryReader& reader);
    void CopyFrom(const GxRuleNew& source);
    void CopyFromOldData(const GxRule& old);

    void Save() const;
    void Load();
    static void Clear();

    bool Kakumei() const { return kakumei && (kakumeiPair || kakumeiKaidan); }
    bool KakumeiGaeshi() const { return kakumeiGaeshi != EnumKakumeiGaeshi::NONE; }
    bool KakumeiGaeshiDelay() const { return kakumeiGaeshi == EnumKakumeiGaeshi::DELAY_KAKUMEI; }
    int JkNum() const { return static_cast<int>(jkNum); }
    int ShibariCount() const { return static_cast<int>(shibariMai); }
    // The shortest sequence; 0 when there are none.
    int KaidanCount() const { return kaidan ? static_cast<int>(kaidanMai) : 0; }
    bool IsJkKoukaAll() const { return jkKouka == EnumJkKouka::ALL; }
    // The card whose holder leads; none when the last place does.
    std::optional<GxCard> GetStartCard() const;

    bool operator==(const GxRuleNew&) const = default;

    int playerNum = 4;
    EnumJkNum jkNum = EnumJkNum::_1;
    EnumKakumeiGaeshi kakumeiGaeshi = EnumKakumeiGaeshi::NORMAL;
    EnumShibariMai shibariMai = EnumShibariMai::_1;
    EnumRyouShiba ryouShiba = EnumRyouShiba::ON;
    EnumKinsh kinshi2or3 = EnumKinsh::NORMAL;
    EnumKinsh kinshiJk = EnumKinsh::NORMAL;
    EnumKinsh kinshiSupe3 = EnumKinsh::OFF;
    EnumKinsh kinshi12Bomber = EnumKinsh::OFF;
    EnumKaidanMai kaidanMai = EnumKaidanMai::_3;
    EnumStartType startType = EnumStartType::D3;
    EnumSwapType swapType = EnumSwapType::DOUJI;
    EnumSekiGae sekiGae = EnumSekiGae::OFF;
    EnumJkKouka jkKouka = EnumJkKouka::OFF;
    EnumBlindCard blindCard = EnumBlindCard::OFF;
    EnumShuffle shuffle = EnumShuffle::Reality;

    // Revolutions; the first is the master switch.
    bool kakumei = true;
    bool kakumeiPair = true;
    bool kakumeiKaidan = true;
    bool kakumeiJk = true;
    bool kakumeiConfirm = false;
    bool _999 = false;
    bool _666 = false;
    bool _777 = false;

    bool emperor = false;
    bool spade3 = false;
    bool sunaArashi = false;
    bool hatigiri = true;
    bool _99Sya = false;
    bool _66 = false;
    bool jBack = true;
    bool jReturn = false;

    // Locks; the first is the master switch.
    bool shibari = false;
    bool shibariSuit = true;
    bool shibariKazu = false;
    bool shibariGeki = false;

    bool downNumber = false;

    // Forbidden finishes; the first is the master switch.
    bool kinshi = false;
    bool kinshi8giri = true;
    bool kinshiJback = false;
    bool kinshi7watashi = false;
    bool kinshi10sute = false;

    bool miyakoOti = false;
    bool gekokujyou = false;

    // Sequences; the first is the master switch, of the emperor too.
    bool kaidan = true;
    bool kaidanCanOverlap = true;
    bool kaidanKouka = true;

    bool _4tome = false;
    bool _7Watashi = false;
    bool reverse = false;  // master of the next two
    bool _9Reverse = true;
    bool _12Reverse = false;
    bool _10Sute = false;
    bool skip = false;  // master of the next two
    bool _5Skip = true;
    bool _13Skip = false;
    bool agariNagashi = false;
    bool chooseDaihinmin = false;
    bool swapWithoutJk = false;
    bool passOnce = false;
    bool watashiNumManual = true;
    bool suteNumManual = true;
    bool tenpen = false;
    bool _12Bomber = false;
    bool fixNpcLv = false;  // stored and edited, but nothing acts on it
};

}  // namespace gorvex
