/*
 * Reads SVG files into named parts and shared definitions, and draws table rows from them. Draw
 * tries the built-in kinds first; otherwise it takes a part, lays the row's values over the part's
 * attributes and fills them into the placeholders in its content. The markup may then refer to
 * gradients or filters by id, and DefinitionsFor gathers what those references need. The library
 * is filled in its constructor, and drawing leaves it unchanged.
 */
#include "svg/library.h"

#include <set>

#include "svg/xml.h"

namespace gorvex::baker::svg {
namespace {

// "fur" is that value; "fur+20" and "fur-20" are that colour, 20 % lighter or darker; "content" is markup.
std::string ValueOf(const std::string& expression, const Row& values) {
    // Markup goes in unescaped, or its tags would show as text; without any, the placeholder
    // vanishes.
    if (expression == "content") return values.Text(expression, "");
    // The first plus or minus ends the name, so the name of a value can contain neither.
    const size_t sign = expression.find_first_of("+-");
    const std::string& value = values.Text(expression.substr(0, sign));
    if (sign == std::string::npos) return Escaped(value);
    const double amount = std::stod(expression.substr(sign + 1)) / 100;
    return expression[sign] == '+' ? Lighter(value, amount) : Darker(value, amount);
}

// Replaces each {expression} in a single pass from left to right. Values just filled in are not
// searched again, so braces inside them stay as they are.
Markup Filled(const Markup& content, const Row& values) {
    Markup filled;
    size_t done = 0;
    for (size_t open = 0; (open = content.find('{', done)) != std::string::npos;) {
        const size_t close = content.find('}', open);
        // A brace that is never closed is kept as plain text, together with all that follows it.
        if (close == std::string::npos) break;
        filled += content.substr(done, open - done) + ValueOf(content.substr(open + 1, close - open - 1), values);
        done = close + 1;
    }
    return filled + content.substr(done);
}

}  // namespace

Source ReadSource(const fs::path& file) {
    const pugi::xml_document document = ParseXml(ReadFile(file), file);
    return {AttributesOf(document.document_element()), ContentOf(document.document_element())};
}

Library::Library(const fs::path& folder) {
    for (const fs::path& file : ListFiles(folder, ".svg")) {
        const pugi::xml_document document = ParseXml(ReadFile(file), file);
        for (const pugi::xml_node part : document.document_element().children("part")) {
            const std::string id = part.attribute("id").value();
            // The ids of parts are shared by all files of the folder, so a second part with the
            // same id is an error wherever it stands.
            if (!parts_.emplace(id, Source{AttributesOf(part), ContentOf(part)}).second) {
                throw std::runtime_error(file.string() + ": there is another part " + id);
            }
        }
        for (const pugi::xml_node definition : document.document_element().child("defs").children()) {
            // Here a later definition with the same id replaces the earlier one.
            definitions_[definition.attribute("id").value()] = MarkupOf(definition);
        }
    }
}

Drawing Library::Draw(const Row& row) const {
    if (std::optional<Drawing> drawing = DrawKind(row)) return *drawing;
    const auto part = parts_.find(row.Text("kind"));
    if (part == parts_.end()) throw std::runtime_error("there is no kind or part " + row.Text("kind"));

    // The part's attributes serve as defaults for every value that the row does not give.
    Row values = part->second.attributes;
    for (const auto& [name, value] : row.values()) values.Set(name, value);
    return {{values.Number("width", 0), values.Number("height", 0)}, Filled(part->second.content, values)};
}

// Follows each url(#id) and appends its definition to the text being searched, so that references
// inside definitions are found as well. If the markup uses a, and a uses b, the result is a
// followed by b.
Markup Library::DefinitionsFor(const Markup& markup) const {
    constexpr std::string_view reference = "url(#";
    std::set<std::string> seen;
    Markup text = markup;  // grows while it is read: a definition may refer to others
    for (size_t at = 0; (at = text.find(reference, at)) != std::string::npos;) {
        at += reference.size();
        const std::string id = text.substr(at, text.find(')', at) - at);
        // An id is handled once, which also ends circles of definitions. One that the markup
        // defines itself needs nothing added.
        if (!seen.insert(id).second || markup.find("id=\"" + id + "\"") != std::string::npos) continue;
        // Definitions read from files come before those that Definition supplies for an id.
        const Markup definition = definitions_.contains(id) ? definitions_.at(id) : Definition(id);
        if (definition.empty()) throw std::runtime_error("nothing defines #" + id);
        text += definition;
    }
    // The markup itself is cut off again, leaving only what was added.
    return text.substr(markup.size());
}

}  // namespace gorvex::baker::svg
