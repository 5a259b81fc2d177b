// A record of an older release in XML: one child element of the root a field.
#pragma once

#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/bytes.h"

namespace gorvex {

class XmlRecord {
public:
    // Raises for a malformed document, another root, or a DTD. No entity is ever expanded.
    XmlRecord(ByteSpan document, std::string_view rootName);

    // A field without its element is left as it is; a text that is not of the field's type raises.
    void Read(std::string_view name, bool& field) const;
    void Read(std::string_view name, int& field) const;
    void Read(std::string_view name, float& field) const;

    // An enumeration is stored as the name of its member.
    template <class Enum>
    void Read(std::string_view name, Enum& field,
              std::initializer_list<std::pair<std::string_view, std::type_identity_t<Enum>>> members) const {
        const std::string* text = Find(name);
        if (!text) return;
        for (const auto& [memberName, member] : members) {
            if (memberName != *text) continue;
            field = member;
            return;
        }
        throw std::invalid_argument("unknown value of " + std::string(name));
    }

    // Null when the element is absent.
    const std::string* Find(std::string_view name) const;

private:
    std::map<std::string, std::string, std::less<>> fields_;
};

}  // namespace gorvex
