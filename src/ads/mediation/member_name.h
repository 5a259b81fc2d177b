// The name of an enumeration's member, for logs, analytics events and the test screen.
#pragma once

#include <initializer_list>
#include <string>

namespace Orvane::Ad {

// The names are those of the values from 0 up. Any other value, as a stored file may hold, gives its number.
template <class Enum>
std::string MemberName(Enum value, std::initializer_list<const char*> names) {
    const int number = static_cast<int>(value);
    return number >= 0 && number < std::ssize(names) ? names.begin()[number] : std::to_string(number);
}

}  // namespace Orvane::Ad
