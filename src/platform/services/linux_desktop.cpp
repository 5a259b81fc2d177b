/*
 * Carries out desktop requests by starting command line programs as child processes. Mail and
 * links go through Launch, which ignores their output. A picture pick keeps its dialog's output,
 * and its owner asks IsDone until the dialog has ended and then reads the picture.
 */
#include "platform/services/linux_desktop.h"

#include "platform/core/log.h"

namespace gorvex {
namespace {

class ZenityPick : public PicturePick {
public:
    // Dropping the pick early takes its dialog down too.
    ~ZenityPick() override { dialog_.Terminate(); }

    bool IsDone() override { return dialog_.HasEnded(); }

    std::optional<std::filesystem::path> picture() const override {
        std::string path = dialog_.output();
        // zenity ends the path with a line break, which is not part of the name.
        if (path.ends_with('\n')) path.pop_back();
        // A cancelled dialog does not succeed, so it gives no picture.
        if (!dialog_.succeeded() || path.empty()) return std::nullopt;
        return path;
    }

private:
    ChildProcess dialog_{{"zenity", "--file-selection", "--file-filter=PNG, JPEG | *.png *.PNG *.jpg *.JPG *.jpeg"},
                         ChildProcess::Output::Kept};
};

}  // namespace

void LinuxDesktop::Share(const Shared& shared) {
    // The absolute path does not depend on the folder in which the mail program runs.
    Launch({"xdg-email", "--utf8", "--subject", shared.text, "--body", shared.text + "\n" + shared.url, "--attach",
            std::filesystem::absolute(shared.picture).string()});
}

std::unique_ptr<PicturePick> LinuxDesktop::PickPicture() {
    return std::make_unique<ZenityPick>();
}

void LinuxDesktop::LaunchApp(const std::string& appId) {
    Log::Warning("no such app on this desktop: " + appId);
}

void LinuxDesktop::OpenLink(const std::string& link) {
    Launch({link.starts_with("mailto:") ? "xdg-email" : "xdg-open", link});
}

void LinuxDesktop::Launch(std::vector<std::string> command) {
    // Ended children are cleared away only here, at the next launch. The list owns those still
    // running.
    children_.remove_if([](ChildProcess& child) { return child.HasEnded(); });
    children_.emplace_back(std::move(command), ChildProcess::Output::Ignored);
}

}  // namespace gorvex
