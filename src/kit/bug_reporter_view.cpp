/*
 * Keeps its node alive across screens in debug builds and destroys it in others. Each drawing pass
 * reads the log of the shared BugReporter afresh, so the panel appears once there is text and is
 * gone when the log is empty.
 */
#include "kit/bug_reporter_view.h"

#include "kit/tressly_lib.h"
#include "kit/utility.h"
#include "platform/services/desktop.h"
#include "platform/ui/debug_gui.h"
#include "storage/bug_reporter.h"

namespace gorvex {

void BugReporterView::Wake() {
    if (IsDebugBuild()) return node().KeepAcrossScreens();
    SetEnabled(false);
    node().Destroy();
}

void BugReporterView::Start() {
    BugReporter::instance();
    Utility::SetGUIMatrix(this, 480, 720).onPass.Add(*this, [this](DebugGui& gui) { Show(gui); });
}

void BugReporterView::Show(DebugGui& gui) {
    BugReporter& bugReporter = BugReporter::instance();
    if (bugReporter.logBuffer().empty()) return;
    gui.Space(100);
    if (gui.Button("送信")) Send();
    if (gui.Button("キャンセル")) bugReporter.ClearBugReport();
    // The new scroll position comes back as the result and has to be kept for the next pass.
    scrollPos_ = gui.BeginScrollView(scrollPos_);
    gui.Box(bugReporter.logBuffer());
    gui.EndScrollView();
}

void BugReporterView::Send() const {
    const std::string& log = BugReporter::instance().logBuffer();
    // Send is public and can be called without the panel, so it checks for an empty log itself.
    if (log.empty()) return;
    const std::string body = fmt::format(
        "可能であれば、ここに詳細を書いてください。\r\n可能であれば、スクリーンショットを添付してください。\r\n"
        "===========================\r\nVer:{0},Device:{1},OS:{2}\r\n{3}",
        AppVersionName(), DeviceModel(), OperatingSystemName(), log);
    TresslyLib::MailTo(sendAddress, sendSubject, body);
}

}  // namespace gorvex
