/*
 * Queues the causes of failed saves that Files reports and shows them one at a time in a message
 * dialog. Update shows the oldest when no dialog stands, no screen change runs and no Held lives.
 * Update and Held move new causes into the same queue before they look at it. A Held remembers how
 * long the queue was when it began, so it can take what came later and leave the older causes to
 * Update.
 */
#include "kit/dialogs/save_notice.h"

#include <algorithm>

#include "kit/dialogs/dialog_common.h"
#include "kit/transition_scene.h"
#include "platform/ui/arrange.h"

namespace gorvex {

std::string SaveNotice::MessageOf(Files::Trouble trouble) {
    switch (trouble) {
        case Files::Trouble::DiskFull:
            return "端末の空き容量が足りないため、\nデータを保存できませんでした。\n\nこのまま遊べますが、\n"
                   "空き容量を増やすまで\n進み具合は保存されません。";
        case Files::Trouble::ReadOnly:
            return "保存先が読み取り専用のため、\nデータを保存できませんでした。\n\nこのまま遊べますが、\n"
                   "進み具合は保存されません。";
        // Leaves the switch for the text below, which also serves as the return for a value
        // outside the enumeration.
        case Files::Trouble::Unwritable: break;
    }
    return "保存先のフォルダに書き込めないため、\nデータを保存できませんでした。\n\nこのまま遊べますが、\n"
           "保存先を直すまで\n進み具合は保存されません。";
}

std::string SaveNotice::DownloadQuestionOf(Files::Trouble trouble) {
    const char* why = trouble == Files::Trouble::DiskFull   ? "端末の空き容量が足りないため、\n"
                      : trouble == Files::Trouble::ReadOnly ? "保存先が読み取り専用のため、\n"
                                                            : "保存先のフォルダに書き込めないため、\n";
    return std::string(why) +
           "ダウンロードしたデータを\n保存できませんでした。\n\n一部の演出が正常に表示されない\n場合があります。\n"
           "このままゲームを開始しますか？";
}

namespace {

// There is no stack of dialogs, so a notice waits for the dialog that stands to close rather than lie over it.
bool IsDialogShown(Node& root) {
    const auto dialogs = root.GetAllInChildren<DialogAnime>();
    // A dialog that exists but is hidden does not hold a notice back.
    return std::ranges::any_of(dialogs, [](const Ref<DialogAnime>& dialog) { return dialog->activeInHierarchy(); });
}

}  // namespace

void SaveNotice::TakeNewTroubles() {
    // Appending keeps the older causes at the front, where the length that a Held remembers
    // expects them.
    for (const Files::Trouble trouble : Files::TakeNewTroubles()) waiting_.push_back(trouble);
}

void SaveNotice::Update() {
    TakeNewTroubles();
    // A dialog made while the screen changes would go with the screen that it leaves.
    if (waiting_.empty() || holds_ > 0 || TransitionScene::isRunning()) return;
    const Ref<UIRoot> root = UIRoot::Find();
    if (!root || IsDialogShown(root->node())) return;
    DialogCommon::Create(MessageOf(waiting_.front()));
    // One cause a call: a second one stays queued until the first one's dialog has gone.
    waiting_.pop_front();
}

SaveNotice::Held::Held() : notice_(instance()) {
    if (!notice_) return;
    // A count and not a flag, so that several holds may overlap and showing resumes when the last
    // one ends.
    ++notice_->holds_;
    // Done before the length is noted, so that causes from before this hold count as old.
    notice_->TakeNewTroubles();
    waitingBefore_ = notice_->waiting_.size();
}

SaveNotice::Held::~Held() {
    if (notice_) --notice_->holds_;
}

std::optional<Files::Trouble> SaveNotice::Held::TakeNew() {
    if (!notice_) return std::nullopt;
    notice_->TakeNewTroubles();
    auto& waiting = notice_->waiting_;
    if (waiting.size() <= waitingBefore_) return std::nullopt;
    // With one cause waiting before and the queue now A, B, index 1 picks B, and A stays for the
    // dialog. Update removes nothing during a hold, so the index still marks the border.
    const auto first = waiting.begin() + static_cast<std::ptrdiff_t>(waitingBefore_);
    const Files::Trouble trouble = *first;
    waiting.erase(first);
    return trouble;
}

Wakeup SaveNotice::NextWork() {
    // Writes fail only in frames that run for some other reason.
    return waiting_.empty() || holds_ > 0 ? Wakeup::Never() : Wakeup::Poll();
}

}  // namespace gorvex
