// The busy sign of a wait for an answer. It stays long enough never to flicker. Its user destroys it after Close.
#pragma once

#include "kit/dialogs/dialog_base.h"

namespace gorvex {

class DialogConnecting : public Component {
public:
    static void Template(Node& root);

    // Shows a dialog of its own while the work runs, and takes it away even when the work fails.
    static Routine During(Routine work);

    void Open();
    Routine Close();

    float minOfActive = 0.5f;

private:
    double acitiveTime_ = 0;  // the earliest moment to close
};

}  // namespace gorvex
