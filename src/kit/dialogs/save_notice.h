// Tells the player, in a message dialog, that saving has stopped and why: once a run for each cause, on the screen
// that stands when it first comes up.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "kit/singleton_component.h"
#include "platform/core/files.h"

namespace gorvex {

class SaveNotice : public SingletonComponent<SaveNotice> {
public:
    static std::string MessageOf(Files::Trouble trouble);
    // Where the start's download could not keep what it fetched, in place of the question about the network.
    static std::string DownloadQuestionOf(Files::Trouble trouble);

    // While one lives, causes wait instead of being shown: for a screen that moves on by itself and would take the
    // message with it, and for one who may tell of them in its own words.
    // Whether a cause has come up that the player has not been told of yet.
    bool isWaiting() {
        TakeNewTroubles();
        return !waiting_.empty();
    }

    class Held {
    public:
        Held();
        ~Held();
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

        // The first cause that has come up while this one lived, which is then the caller's to tell.
        std::optional<Files::Trouble> TakeNew();

    private:
        Ref<SaveNotice> notice_;
        size_t waitingBefore_ = 0;
    };

private:
    void Update() override;
    Wakeup NextWork() override;

    void TakeNewTroubles();

    std::deque<Files::Trouble> waiting_;
    int holds_ = 0;
};

}  // namespace gorvex
