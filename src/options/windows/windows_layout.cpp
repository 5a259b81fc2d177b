// The templates of the option, rule, detail and help windows.
#include "kit/dialogs/dialog_layout.h"
#include "kit/parts/backkey_binding.h"
#include "kit/parts/screen_helpers.h"
#include "options/options_layout.h"
#include "options/windows/window_config.h"
#include "options/windows/window_rule.h"
#include "options/windows/window_rule_detail.h"

namespace gorvex {
namespace {

constexpr float windowWidth = 628;
constexpr float headRoom = 52;
constexpr float footRoom = 124;
constexpr float buttonPitch = 88;
constexpr Vec2 wideButton{400, 80};
// The tallest windows stay clear of the banner.
constexpr Vec2 windowPlace{0, -44};

constexpr float helpWidth = 520;
constexpr float helpShortest = 120;
constexpr float helpTallest = 800;
constexpr float helpPadding = 14;
constexpr int helpLayer = theme::layer::dialog + 50;  // the transfer dialog opens it too

// A window around a body of some height. Both nodes follow the window's edges.
struct Frame {
    // The window is centred on its own origin, so half its height gives both edges. For a body of
    // 264 the height is 52 + 264 + 124 = 440 and half is 220. The body's top then lies at 168, and
    // the foot at 62 + 8 - 220 = -150.
    void SetBodyHeight(float height) const {
        const float half = (headRoom + height + footRoom) / 2;
        window->SetSize({windowWidth, 2 * half});
        top->SetLocalPosition(Vec2{0, half - headRoom});
        foot->SetLocalPosition(Vec2{0, footRoom / 2 + 8 - half});
    }

    Ref<Sprite> window;
    Ref<Node> top;
    Ref<Node> foot;
};

Frame BuildFrame(Node& root, const std::string& title, float bodyHeight, int depth = theme::layer::window) {
    // The height of 0 is a placeholder that SetBodyHeight replaces before the frame is returned.
    const auto window = ui::DialogFrame(root, {.size = {windowWidth, 0}, .title = title, .depth = depth});
    window->node().SetLocalPosition(windowPlace);
    const Frame frame{window, ui::Group(window, {.name = "Body"}), ui::Group(window, {.name = "Foot"})};
    frame.SetBodyHeight(bodyHeight);
    return frame;
}

// For the windows whose title is a picture: a ribbon with room for the longest.
Frame BuildPictureFrame(Node& root, float bodyHeight, int depth) {
    return BuildFrame(root, "　　　　　　　　", bodyHeight, depth);
}

Ref<Sprite> TitlePicture(const Frame& frame, const std::string& sprite) {
    // The picture hangs on the title node of the ribbon, so the frame must have been built first.
    return ui::Sprite(frame.window->node().Find("Ribbon/Title"),
                      {.name = "TitleSprite", .atlas = ui::optionsAtlas, .sprite = sprite});
}

template <class Window>
void CloseButton(const Frame& frame, Window& window, float x = 0) {
    const auto button = ui::Button(frame.foot, {.name = "Close", .at = {x, 0}, .face = "b_close"},
                                   [&window] { window.OnButtonClose(); });
    // The button's type depends on Window through the lambda, so the call needs the word template
    // to parse.
    button->node().template Add<BackkeyBinding>();
}

// Gives the centre of a row, measured down from the body's top: index 0 lies half a pitch below it
// and index 2 two and a half. The index is a float so that a block of several rows can be centred
// too.
Vec2 RowPlace(float index) {
    return {0, -ui::rowPitch * (index + 0.5f)};
}

void SoundRows(const Frame& frame, WindowConfigBase& window) {
    // The event follows the write, so the window's handler finds the new value in the config. It
    // also comes when the value stayed the same.
    ui::FieldRow(frame.top, {.name = "sound", .at = RowPlace(0)})->OnChangeParam.Add([&window] {
        window.OnChangeSound();
    });
    ui::FieldRow(frame.top, {.name = "vibration", .at = RowPlace(1)})->OnChangeParam.Add([&window] {
        window.OnChangeVibration();
    });
}

Ref<RuleView> Summary(const Frame& frame) {
    // Places the middle of the whole block: for 6 lines the index is 2.5, which lies 3 pitches
    // down, half of the 6.
    return ui::RuleSummary(frame.top, RowPlace(ui::ruleSummaryLines / 2.f - 0.5f), ui::windowRowWidth, ui::rowPitch);
}

}  // namespace

void WindowConfig::Template(Node& root) {
    // Three rows and a margin come before the buttons. Another row here must raise the 3, or it
    // would overlap them.
    const float buttonsTop = 3 * ui::rowPitch + theme::margin;
    const float bodyHeight = buttonsTop + 2 * buttonPitch;
    const Frame frame = BuildFrame(root, "オプション", bodyHeight);
    // The component sits on the root above its buttons, so the handlers can hold it by reference.
    auto& window = root.Add<WindowConfig>();
    SoundRows(frame, window);
    ui::FieldRow(frame.top, {.name = "hispeed", .at = RowPlace(2)})->OnChangeParam.Add([&window] {
        window.OnChangeHiSpeed();
    });

    // The centre of the first button's slot. Slots are 88 high for buttons of 80, which leaves a
    // gap of 8, and the body is made to hold exactly two of them.
    const Vec2 first{0, -buttonsTop - buttonPitch / 2};
    ui::Button(frame.top,
               {.name = "Suspend", .at = first, .size = wideButton, .face = "button_ruby", .text = "対戦を中断する"},
               [&window] { window.OnButtonSuspend(); });
    ui::Button(
        frame.top,
        {.name = "SendReport", .at = first - Vec2{0, buttonPitch}, .size = wideButton, .text = "不具合を報告する"},
        [&window] { window.OnButtonSendReport(); });
    CloseButton(frame, window);

    // The foot's origin lies 70 above the window's lower edge, so a shift of 124 puts these
    // buttons 54 below that edge, outside the frame.
    const auto debug = ui::Group(frame.foot, {.name = "Debug", .at = {0, -footRoom}});
    debug->Add<DebugObject>();
    ui::Button(debug, {.name = "Win", .at = {-120, 0}, .face = "button_green", .text = "勝利"},
               [&window] { window.OnButtonWin(); });
    ui::Button(debug, {.name = "ConsecutiveWin", .at = {120, 0}, .face = "button_green", .text = "連勝"},
               [&window] { window.OnButtonConsecutiveWin(); });
}

void WindowConfigTutorial::Template(Node& root) {
    // Two rows and one button, as the lesson has no speed row.
    const float buttonsTop = 2 * ui::rowPitch + theme::margin;
    const Frame frame = BuildFrame(root, "オプション", buttonsTop + buttonPitch);
    auto& window = root.Add<WindowConfigTutorial>();
    SoundRows(frame, window);
    ui::Button(frame.top,
               {.name = "Exit",
                .at = {0, -buttonsTop - buttonPitch / 2},
                .size = wideButton,
                .face = "button_ruby",
                .text = "チュートリアル終了"},
               [&window] { window.OnButtonExit(); });
    CloseButton(frame, window);
}

void WindowRule::Template(Node& root) {
    const Frame frame = BuildFrame(root, "ルール", ui::ruleSummaryLines * ui::rowPitch);
    auto& window = root.Add<WindowRule>();
    // Open uses ruleView without a test, so the template must set it.
    window.ruleView = Summary(frame);
    ui::Button(frame.foot, {.name = "Reset", .at = {-126, 0}, .face = "button_ruby", .text = "初期化"},
               [&window] { window.OnButtonReset(); });
    CloseButton(frame, window, 126);
}

void WindowRuleTutorial::Template(Node& root) {
    const Frame frame = BuildFrame(root, "ルール", ui::ruleSummaryLines * ui::rowPitch);
    auto& window = root.Add<WindowRuleTutorial>();
    window.ruleView = Summary(frame);
    // No reset button here, since these rules are only shown.
    CloseButton(frame, window);
}

Layout WindowRuleDetail::TemplateOf(const RuleGroup& group) {
    // The group is held by reference and read at each opening, so it must outlive the layout.
    // Those from RuleGroups() do.
    return [&group](Node& root) {
        const float bodyHeight = static_cast<float>(group.fields.size()) * ui::rowPitch;
        const Frame frame = BuildPictureFrame(root, bodyHeight, theme::layer::window);
        TitlePicture(frame, "group_" + std::string(group.name));

        Ref<RuleField> master;
        for (size_t index = 0; index < group.fields.size(); ++index) {
            // For "Kaidan" with 4 dependents, rows 1 to 4 are indented under row 0. Row 0 itself
            // is never one, because master is still empty when it is built. With 0 dependents the
            // test fails for every row.
            const bool isDependent = master && index <= group.dependents;
            const auto row = ui::FieldRow(frame.top, {.name = std::string(group.fields[index]),
                                                      .at = RowPlace(static_cast<float>(index)),
                                                      .indented = isDependent});
            // Joins the row to its master, which reaches its dependents through this list.
            if (isDependent) master->children.push_back(row);
            if (!master) master = row;
        }
        CloseButton(frame, root.Add<WindowRuleDetail>());
    };
}

void WindowRuleHelp::Template(Node& root) {
    const Frame frame = BuildPictureFrame(root, helpShortest, helpLayer);
    auto& window = root.Add<WindowRuleHelp>();
    window.helpTexts = HelpTexts::Load();
    // The picture stays empty until Open names one.
    window.titleSprite = TitlePicture(frame, "");
    window.scrollView = ui::ScrollView(frame.top, {.size = {ui::windowRowWidth, helpShortest}});
    // Hangs from its top edge, so longer text grows downwards from the padding.
    window.text = ui::Label(window.scrollView->content, {.name = "Text",
                                                         .at = {0, -helpPadding},
                                                         .style = theme::body.Sized(25),
                                                         .pivot = Pivot::top,
                                                         .align = Align::Left,
                                                         .wrapWidth = helpWidth});
    CloseButton(frame, window);

    // The frame is copied, since the local one is gone when this runs. Open calls it after the
    // text is set, because the height depends on the wrapped text.
    window.fitToText = [frame, &window] {
        const float whole = window.text->height() + 2 * helpPadding;
        // A text 50 high needs 78 with padding and still gets 120. One of 300 gets 328, and one of
        // 1000 needs 1028 but gets 800 and scrolls through the remaining 228.
        const float shown = std::clamp(whole, helpShortest, helpTallest);
        frame.SetBodyHeight(shown);
        // The view is placed by its centre, so it moves down by half of each new height to keep
        // its top at the body's top.
        window.scrollView->node().SetLocalPosition(Vec2{0, -shown / 2});
        window.scrollView->SetViewSize({ui::windowRowWidth, shown});
        window.scrollView->SetContentHeight(whole);
    };
}

}  // namespace gorvex
