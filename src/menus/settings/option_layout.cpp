/*
 * Builds the settings screen: one scrolling list of headed rows and buttons under a header.
 * OptionLayout puts an OptionControl on the root first, because rows and buttons made later hold a
 * reference to it and call its methods. A Column hands out vertical strips from a running height,
 * so the order of the calls is the order on the screen. The debug part has its own group and its
 * own Column, which starts where the player's part ended. Those two heights then decide how far
 * the list scrolls.
 */
#include "kit/parts/screen_helpers.h"
#include "kit/screen_layout.h"
#include "menus/settings/debug_rows.h"
#include "menus/settings/option_control.h"
#include "options/options_layout.h"
#include "options/rows/config_field_debug_tenpenchii.h"
#include "server/build_const.h"

namespace gorvex {
namespace {

constexpr float rowWidth = 608;
constexpr float headingHeight = 64;
constexpr Vec2 buttonSize{300, 88};
constexpr Vec2 stepButtonSize{112, 64};
// Taken off the header's height, so the list reaches 7 units up under the header's lower edge.
constexpr float headerShadow = 7;

template <class T>
struct Command {
    const char* name;
    const char* text;
    void (T::*handler)();
};

// Places things below each other.
class Column {
public:
    // top is the height already used: 0 for a fresh list, or another column's height() to go on
    // below it.
    Column(Node& parent, float top) : parent_(parent), height_(top) {}

    float height() const { return height_; }

    void Heading(const std::string& text) {
        const Vec2 at = Take(headingHeight) - Vec2{0, 4};
        const auto label = ui::Label(parent_, {.at = at, .text = text, .style = theme::title.Colored(theme::gilt)});
        for (const float side : {-1.f, 1.f}) {
            // Each rule fills the space between caption and row edge. With a caption 200 wide and
            // a margin of 20, from is 120, so the rule is 304 - 120 = 184 wide and centred 212 to
            // either side.
            const float from = label->width() / 2 + theme::margin;
            ui::Sprite(parent_, {.at = at + Vec2{side * (from + rowWidth / 2) / 2, 0},
                                 .size = {rowWidth / 2 - from, 0},
                                 .sprite = "rule_line"});
        }
    }

    Ref<RuleField> Field(const std::string& name, bool indented = false) {
        return ui::FieldRow(parent_, {.name = name, .at = Take(ui::rowPitch), .width = rowWidth, .indented = indented});
    }

    Sprite& Plate(const std::string& name) {
        return *ui::RowPlate(parent_, {.name = name, .at = Take(ui::rowPitch), .width = rowWidth});
    }

    // Two a line.
    void Buttons(OptionControl& control, const std::string& face, const std::vector<Command<OptionControl>>& commands) {
        Vec2 line{0, 0};
        for (size_t index = 0; index < commands.size(); ++index) {
            const auto& [name, text, handler] = commands[index];
            const bool isLeft = index % 2 == 0;
            // An even index opens a new strip of 98, which the next button shares. An odd count
            // leaves the last right half empty: seven commands take four lines.
            if (isLeft) line = Take(buttonSize.y + 10);
            // The offset is (608 - 300) / 2 = 154, so the left button spans -304 to -4 and the
            // right one 4 to 304.
            const Vec2 at = line + Vec2{(rowWidth - buttonSize.x) / (isLeft ? -2.f : 2.f), 0};
            // The lambda copies the member pointer, because the command list is a temporary of the
            // caller and is gone by the time of a press.
            ui::Button(parent_,
                       {.name = name,
                        .at = at,
                        .size = buttonSize,
                        .face = face,
                        .text = text,
                        .style = theme::button.Sized(28)},
                       [&control, handler] { (control.*handler)(); });
        }
    }

private:
    // Reserves a strip and returns its centre, with y falling as the list goes down. From 0,
    // Take(64) gives 32 - 64 = -32; Take(98) then gives 49 - 162 = -113.
    Vec2 Take(float height) {
        height_ += height;
        return {0, height / 2 - height_};
    }

    Node& parent_;
    float height_;
};

void Settings(Column& column, OptionControl& control) {
    // Makes a row whose OnChangeParam calls feedback on control. The stored lambda keeps the
    // control and the member pointer, and nothing local to this function.
    const auto withFeedback = [&](const std::string& name, void (OptionControl::*feedback)(), bool indented) {
        const auto row = column.Field(name, indented);
        row->OnChangeParam.Add([&control, feedback] { (control.*feedback)(); });
        return row;
    };
    column.Heading("サウンド");
    const auto sound = withFeedback("sound", &OptionControl::OnChangeSound, false);
    // A braced list is evaluated left to right, so the three rows take their places below the
    // sound row in the order written.
    sound->children = {withFeedback("soundVolumeBgm", &OptionControl::OnChangeBgm, true),
                       withFeedback("soundVolumeSe", &OptionControl::OnChangeSe, true),
                       withFeedback("soundBgmInGame", &OptionControl::OnChangeBgmInGame, true)};
    withFeedback("vibration", &OptionControl::OnChangeVibration, false);

    column.Heading("ゲーム");
    for (const char* name : {"autoPass", "hispeed", "layoutDUO"}) column.Field(name);
    const auto gacha = column.Field("gacha");
    gacha->children = {column.Field("gachaHiSpeed", true)};

    // Title and Title/Caption must stay the node names inside a field row, or these lookups no
    // longer find their parts.
    Node& serviceRow = column.Field("gameCenter")->node();
    auto& service = serviceRow.Add<OptionFieldGameCenter>();
    service.titleSprite = serviceRow.Find("Title/Caption")->Get<Sprite>();
    service.buttonHelp = serviceRow.Find("Title")->Get<ButtonRuleOpenHelp>();
    service.spriteNameAndroid = "title_gameCenter";
    service.paramNameAndroid = "gameCenter";
}

void Services(Column& column, OptionControl& control) {
    column.Heading("サポート");
    column.Buttons(control, "button_blue",
                   {{"Tutorial", "チュートリアル", &OptionControl::OnButtonTutorail},
                    {"Help", "ヘルプ", &OptionControl::OnButtonHelp},
                    {"LifeDetail", "ハート内訳", &OptionControl::OnButtonLifeDetail},
                    {"Hikitugi", "データ引き継ぎ", &OptionControl::OnButtonHikitugi},
                    {"Support", "お問合せ", &OptionControl::OnButtonSupport},
                    {"ResetGame", "対戦情報の初期化", &OptionControl::OnButtonResetGame}});
}

// Row must have a label member and handlers without arguments. The label starts out with the raw
// format, {0} included.
template <class Row>
void FigureRow(Sprite& plate, const std::string& format, const std::vector<Command<Row>>& commands) {
    auto& row = plate.node().Add<Row>();
    row.label = ui::Label(plate, {.at = {theme::margin - rowWidth / 2, 0},
                                  .text = format,
                                  .style = theme::label,
                                  .pivot = Pivot::left,
                                  .maxSize = {rowWidth - 3 * stepButtonSize.x - 2 * theme::margin, 0}});
    // The first centre is 304 - 280 - 8 = 16, and steps of 112 put the others at 128 and 240. The
    // third button ends at 296, 8 short of the plate's edge, so there is no room for a fourth.
    Vec2 at{rowWidth / 2 - 2.5f * stepButtonSize.x - 8, -2};
    for (const auto& [name, text, handler] : commands) {
        ui::Button(plate,
                   {.name = name,
                    .at = at,
                    .size = stepButtonSize,
                    .face = "button_green",
                    .text = text,
                    .style = theme::outlined},
                   [&row, handler] { (row.*handler)(); });
        at.x += stepButtonSize.x;
    }
}

void DebugRows(Column& column) {
    using Heart = ConfigFieldDebugHeart;
    FigureRow<Heart>(column.Plate("DebugHeart"), "ハート {0}",
                     {{"Plus", "+1", &Heart::OnButtonHeartAdd},
                      {"Minus", "-1", &Heart::OnButtonHeartUse},
                      {"Zero", "0個", &Heart::OnButtonHeartZero}});
    using Case = ConfigFieldDebugHeartCase;
    FigureRow<Case>(column.Plate("DebugHeartCase"), "ハートケース {0}",
                    {{"Plus", "+1", &Case::OnButtonPlus},
                     {"Minus", "-1", &Case::OnButtonMinus},
                     {"Reset", "初期化", &Case::OnButtonReset}});
    using Level = ConfigFieldDebugNpcLevel;
    FigureRow<Level>(column.Plate("DebugNpcLevel"), "相手のレベル {0}",
                     {{"Plus", "強く", &Level::OnButtonPlus},
                      {"Minus", "弱く", &Level::OnButtonMinus},
                      {"Reset", "初期化", &Level::OnButtonReset}});
    using Album = ConfigFieldDebugCollection;
    FigureRow<Album>(column.Plate("DebugCollection"), "絵画 {0}枚",
                     {{"Plus", "+1", &Album::OnButtonPlus},
                      {"Complete", "全部", &Album::OnButtonComplete},
                      {"OpenLimited", "限定", &Album::OnButtonOpenLimited}});

    // These two rows have no help, so their titles only show: a title that sank under the finger would lead nowhere.
    Sprite& serverPlate = column.Plate("DebugDevURL");
    ui::RowTitle(serverPlate, "title_server")->node().collider()->SetEnabled(false);
    const ui::RowSwitch servers = ui::Switch(serverPlate, "server_production", "server_development");
    auto& server = serverPlate.node().Add<ConfigFieldDebugDevURL>();
    server.buttonProd = servers.on;
    server.buttonDev = servers.off;

    Sprite& cataclysmPlate = column.Plate("DebugTenpenchii");
    const auto title = ui::RowTitle(cataclysmPlate, "title_tenpenchii");
    title->node().collider()->SetEnabled(false);
    const ui::RowSwitch forced = ui::Switch(cataclysmPlate);
    auto& cataclysm = cataclysmPlate.node().Add<ConfigFieldDebugTenpenchii>();
    cataclysm.buttontitle = title;
    cataclysm.buttonOn = forced.on;
    cataclysm.buttonOff = forced.off;
}

void Debug(Column& column, OptionControl& control) {
    column.Heading("デバッグ");
    DebugRows(column);
    column.Buttons(control, "button_green",
                   {{"AdTest", "広告テスト", &OptionControl::OnButtonAdTest},
                    {"ResetAll", "全データ削除", &OptionControl::OnButtonReset},
                    {"ResetAchievement", "実績リセット", &OptionControl::OnButtonResetAchievement},
                    {"ResetHikitugiCode", "コード再有効化", &OptionControl::OnButtonResetHikitugiCode},
                    {"Review", "レビュー依頼", &OptionControl::OnButtonReview},
                    {"ThrowTest", "例外テスト", &OptionControl::OnButtonThrowTest},
                    {"SaveDataError", "中断データ破損", &OptionControl::OnButtonSaveDataError}});
}

}  // namespace

void OptionLayout(Node& root) {
    const auto screen = ui::Screen(root, {.background = "bg_navy"});
    auto& control = root.Add<OptionControl>();
    control.bgm = AudioClip::Load("bgm_option");
    control.seChange = AudioClip::Load("se_change");

    const float covered = ui::headerHeight - headerShadow;
    // The list fills the view below the covered strip. With a view 1136 high and 93 covered, it is
    // 1043 high and centred at -46.5, so it runs from 475, which is 93 below the top, down to the
    // view's bottom at -568.
    const Vec2 size{rowWidth + 2 * theme::margin - 8, World::current().viewSize().y - covered};
    control.scrollView = ui::ScrollView(screen, {.at = {0, -covered / 2}, .size = size});
    Column column(*control.scrollView->content, 0);
    Settings(column, control);
    Services(column, control);

    const auto debugGroup = ui::Group(control.scrollView->content, {.name = "Debug"});
    debugGroup->Add<DebugObject>();
    Column debugColumn(*debugGroup, column.height());
    Debug(debugColumn, control);
    // The debug rows are built either way, but they count towards the scroll height only under
    // APP_DEBUG. Otherwise scrolling ends one margin below the support buttons.
    control.scrollView->SetContentHeight((BuildConst::APP_DEBUG() ? debugColumn : column).height() + theme::margin);

    ui::Header(screen, "オプション", [&control] { control.OnButtonBack(); });
}

}  // namespace gorvex
