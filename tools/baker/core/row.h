// Named values that describe one piece of art: an object of a JSON table, or the attributes of an SVG element.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/files.h"

namespace gorvex::baker {

class Row {
public:
    using Values = std::map<std::string, std::string>;

    Row() = default;
    Row(std::initializer_list<Values::value_type> values) : values_(values) {}

    bool Has(const std::string& name) const { return values_.contains(name); }
    void Set(const std::string& name, const std::string& value) { values_[name] = value; }

    // Without a fallback, a missing value is an error.
    const std::string& Text(const std::string& name) const;
    std::string Text(const std::string& name, const std::string& fallback) const;
    double Number(const std::string& name) const;
    double Number(const std::string& name, double fallback) const;
    bool Flag(const std::string& name) const { return Text(name, "false") == "true"; }

    // A JSON list, or a text split at spaces; empty when missing.
    std::vector<std::string> Words(const std::string& name) const;
    std::vector<double> Numbers(const std::string& name) const;

    const Values& values() const { return values_; }

    // All names and values in one text, for a job's key.
    std::string Dump() const;

private:
    Values values_;
};

// Reads a JSON list of flat objects. An object {"defaults": {...}} gives its values to the rows after it.
std::vector<Row> ReadRows(const fs::path& file);

}  // namespace gorvex::baker
