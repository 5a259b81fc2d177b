// The frame of every dialog: open, wait until it is closed, close. There is no stack of dialogs; whoever opens one
// waits for it or forgets it.
#pragma once

#include "platform/scene/widget.h"

namespace gorvex {

// Dims the screen, then shows the window; and back.
class DialogAnime : public Component {
public:
    Routine Open(bool skipAnime = false);
    Routine Close(bool skipAnime = false, Action onFinish = {});
    // What opens over this window, a question or another window, stands in the window's place until the routine
    // ends: two titled frames, one above the other, would read as one dialog with two titles. The dimming stays.
    Routine GiveWayTo(Routine over);
    // The same for what runs on another owner, such as a manager's exchange and the messages that it shows.
    Routine GiveWayTo(RoutineHandle over);

    float timeOfOpen = 0.2f;
    float timeOfClose = 0.1f;
    Ref<Widget> bg;
    Ref<Node> window;

private:
    void Wake() override { bgAlpha_ = bg->alpha(); }
    Routine FadeBackground(float alpha, float time);

    float bgAlpha_ = 0;
    int turn_ = 0;  // counts openings and closings, so that one that was overtaken leaves the window alone
};

// Grows the window for a message that is taller than the template's.
class DialogAdjuster : public Component {
public:
    void Resize();

    Ref<Widget> message;
    Ref<Widget> window;
    Ref<Node> buttonRoot;

private:
    void Wake() override;

    int messageHeightDefault_ = 0;
    int windowHeightDefault_ = 0;
    Vec3 buttonPositionDefault_{0, 0, 0};
};

class DialogBase : public Component {
public:
    // Opens a dialog of this template under the interface root and destroys it when it has closed.
    static void Create(const Layout& layout);
    // The same for a caller that waits until the dialog has closed.
    static Routine _Create(const Layout& layout);
    // Runs a dialog's routine where it outlives the dialog: on the interface root.
    static void RunOnUiRoot(Routine routine);

    // Ends with the dialog closed and hidden, so run it on a component that stays shown.
    Routine Open(bool skipAnime = false, Action onFinish = {});
    void Close();

    // Until the closing animation has ended.
    bool isOpen() const { return isOpen_; }

    bool skipAnimeClose = false;  // for the next Close only

protected:
    void SetIsOpen(bool isOpen) { isOpen_ = isOpen; }
    DialogAnime& dialogAnime() const { return *Get<DialogAnime>(); }

private:
    bool isOpen_ = false;
};

}  // namespace gorvex
