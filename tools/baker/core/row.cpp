/*
 * Turns a JSON table into rows of named texts and reads those texts back as words or numbers.
 * ToText flattens each value on the way in, so a value's type is settled by the getter that asks
 * for it. ReadRows goes through the list in order and lays each object over the defaults in force
 * at that point.
 */
#include "core/row.h"

#include <nlohmann/json.hpp>
#include <sstream>

namespace gorvex::baker {
namespace {

double ToNumber(const std::string& name, const std::string& text) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "12" passes, while "12px" stops at the "p" and is refused.
    if (text.empty() || *end != '\0') throw std::runtime_error("\"" + name + "\" is not a number: " + text);
    return number;
}

std::string ToText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (!value.is_array()) return value.dump();
    std::string words;
    // Words splits at these blanks again: [1, 2.5] is kept as "1 2.5".
    for (const auto& item : value) words += (words.empty() ? "" : " ") + ToText(item);
    return words;
}

Row Overlaid(Row row, const nlohmann::json& object) {
    for (const auto& [name, value] : object.items()) row.Set(name, ToText(value));
    return row;
}

}  // namespace

const std::string& Row::Text(const std::string& name) const {
    if (!Has(name)) throw std::runtime_error("\"" + name + "\" is missing from " + Dump());
    return values_.at(name);
}

std::string Row::Text(const std::string& name, const std::string& fallback) const {
    return Has(name) ? Text(name) : fallback;
}

double Row::Number(const std::string& name) const {
    return ToNumber(name, Text(name));
}

double Row::Number(const std::string& name, double fallback) const {
    return Has(name) ? Number(name) : fallback;
}

std::vector<std::string> Row::Words(const std::string& name) const {
    std::vector<std::string> words;
    std::istringstream text(Text(name, ""));
    for (std::string word; text >> word;) words.push_back(word);
    return words;
}

std::vector<double> Row::Numbers(const std::string& name) const {
    std::vector<double> numbers;
    for (const std::string& word : Words(name)) numbers.push_back(ToNumber(name, word));
    return numbers;
}

std::string Row::Dump() const {
    // The map is sorted by name, so the order of members in the file does not change this text.
    return nlohmann::json(values_).dump();
}

std::vector<Row> ReadRows(const fs::path& file) {
    std::vector<Row> rows;
    Row defaults;
    try {
        for (const auto& object : nlohmann::json::parse(ReadFile(file))) {
            if (object.contains("defaults")) {
                // Starts from an empty row, so later defaults replace the earlier ones instead of
                // adding to them.
                defaults = Overlaid({}, object.at("defaults"));
            } else {
                rows.push_back(Overlaid(defaults, object));
            }
        }
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
    return rows;
}

}  // namespace gorvex::baker
