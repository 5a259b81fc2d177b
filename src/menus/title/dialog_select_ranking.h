// Asks which screen of the games service to open.
#pragma once

#include "kit/dialogs/dialog_base.h"

namespace gorvex {

class DialogSelectRanking : public Component {
public:
    enum class Result { None, Ranking, Jisseki, Close };

    static void Template(Node& root);

    // Ends when the dialog has closed, so run it on a component that stays shown.
    Routine Open();
    Result result() const { return result_; }

    void OnButtonRanking() { Choose(Result::Ranking); }
    void OnButtonJisseki() { Choose(Result::Jisseki); }
    void OnButtonClose() { Choose(Result::Close); }

private:
    void Choose(Result result);

    Result result_ = Result::None;
};

}  // namespace gorvex
