// Where the player's match stands, kept across screens and runs.
#pragma once

#include "storage/prefs_value.h"
#include "storage/singleton.h"

namespace gorvex {

class GameProgress : public Singleton<GameProgress> {
public:
    enum class Progress {
        None,      // no match; the next start discards the resume file
        InRound,   // a round is under way and paid for
        Result,    // the round has ended, and its result has not been passed
        NextRound  // the next round is prepared but not paid for
    };

    static Progress progress() { return instance().progress_; }
    static void SetProgress(Progress progress);

    static bool isNone() { return progress() == Progress::None; }
    static bool isInRound() { return progress() == Progress::InRound; }
    static bool isResult() { return progress() == Progress::Result; }
    static bool isNextRound() { return progress() == Progress::NextRound; }

protected:
    void OnCreate() override { progress_ = static_cast<Progress>(prefs_.value()); }

private:
    PrefsValueInt prefs_{"yULs90nFgaAm9r57", 0};
    Progress progress_ = Progress::None;
};

}  // namespace gorvex
