// The plain name of a class, for the nodes that are named after their component.
#pragma once

#include <string>
#include <string_view>

namespace gorvex {

template <class T>
std::string TypeName() {
    std::string_view name = __PRETTY_FUNCTION__;  // ends in "[T = gorvex::Name]"
    name.remove_suffix(1);
    return std::string(name.substr(name.find_last_of(": ") + 1));
}

}  // namespace gorvex
