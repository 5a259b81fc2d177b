// Shown when starts keep failing before the title. It offers the help page, a mail to support, and the transfer code
// with which the saved game can be moved to a new installation.
#pragma once

#include "platform/scene/component.h"

namespace gorvex {

class DialogBootError : public Component {
public:
    static void Template(Node& root);

    void OnButtonHelp();
    void OnButtonSupport();
    void OnButtonHikitugi();

private:
    Routine DispHikitugiCode();
};

}  // namespace gorvex
