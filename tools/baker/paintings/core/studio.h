// The subjects and techniques that recipes can name, and the painting of one picture from them.
#pragma once

#include <source_location>

#include "paintings/core/instruction.h"
#include "paintings/core/stage.h"

namespace gorvex::baker::paint {

// Draws on the stage. As a technique's finish, it gets the technique's line and reworks the stage's picture.
using Draw = void (*)(Stage& stage, const Instruction& line, Random& random);

// A subject or a technique, and the code that it depends on besides core/.
struct Craft {
    Draw draw = nullptr;
    Manner manner;
    std::vector<std::string> sources;  // Relative to tools/baker/.
};

// The other files of the paintings folder that a file's drawing calls, such as "subjects/leaves.cpp".
using Uses = std::vector<std::string>;

// A file announces its subjects with one constant: `const Subjects subjects({{"sky", Sky}});`
class Subjects {
public:
    explicit Subjects(const std::map<std::string, Draw>& subjects, const Uses& uses = {},
                      std::source_location file = std::source_location::current());

    static const Craft* Find(const std::string& name);
};

// A file announces a technique with one constant: `const Technique woodblock("woodblock", {.flat = true}, Print);`
class Technique {
public:
    Technique(const std::string& name, Manner manner, Draw finish, const Uses& uses = {},
              std::source_location file = std::source_location::current());

    static const Craft& Named(const std::string& name);
};

struct Recipe {
    std::string seed;
    int width = 0;
    int height = 0;
    Instruction technique;
    std::vector<Instruction> scene;
};

Picture PaintPicture(const Recipe& recipe);

}  // namespace gorvex::baker::paint
