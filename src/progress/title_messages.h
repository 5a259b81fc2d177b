// The messages that wait for the next arrival at the title, which shows them one dialog each and empties the list.
#pragma once

#include <string>
#include <vector>

#include "storage/singleton.h"

namespace gorvex {

class TitleMessages : public Singleton<TitleMessages> {
public:
    std::vector<std::string> serverMessages;
};

}  // namespace gorvex
