// The opponent table. Ids run from 1 without gaps, and a higher id is a stronger opponent.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics/texture.h"

namespace gorvex {

struct NpcXls {
    struct Data {
        int id = 0;
        std::string name;
        std::string icon;
        int level = 0;
        int aiType = 0;  // GxAI::Type flags
        bool handicap = false;

        TexturePtr LoadIcon() const;
    };

    static NpcXls Load();

    // Null when the table has no such row.
    const Data* Find(int id) const;

    std::vector<Data> datas;
};

}  // namespace gorvex
