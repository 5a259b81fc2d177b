/*
 * Parses the document once, in the constructor, into a map from element name to text. The Read
 * methods look a name up through Find and convert its text only then, so a text of the wrong type
 * shows up when its field is read, not at parsing.
 */
#include "storage/xml_record.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include "platform/core/text.h"

namespace gorvex {

XmlRecord::XmlRecord(ByteSpan document, std::string_view rootName) {
    pugi::xml_document xml;
    // Without parse_doctype pugixml would skip a DTD silently; with it the DTD becomes a node that
    // the loop below can refuse. As parse_escapes is left out, a text such as "&amp;" stays as
    // written.
    constexpr unsigned options = pugi::parse_doctype | pugi::parse_cdata | pugi::parse_trim_pcdata;
    const pugi::xml_parse_result result = xml.load_buffer(document.data(), document.size(), options);
    if (!result) throw std::invalid_argument(fmt::format("bad XML record {}: {}", rootName, result.description()));
    for (const pugi::xml_node node : xml.children()) {
        if (node.type() == pugi::node_doctype) throw std::invalid_argument("an XML record may not have a DTD");
    }

    const pugi::xml_node root = xml.document_element();
    if (root.name() != rootName) throw std::invalid_argument(fmt::format("the XML record is no {}", rootName));
    // The texts are copied, because the parsed document ends with the constructor. Of two elements
    // with the same name the first is kept, since emplace does not replace, and an empty element
    // counts as present with an empty text.
    for (const pugi::xml_node field : root.children()) fields_.emplace(field.name(), field.text().get());
}

void XmlRecord::Read(std::string_view name, bool& field) const {
    // "1" and "0" are settled here, and other texts, such as "true", go to ParseBool.
    if (const std::string* text = Find(name)) field = *text == "1" || (*text != "0" && Text::ParseBool(*text));
}

void XmlRecord::Read(std::string_view name, int& field) const {
    if (const std::string* text = Find(name)) field = Text::ParseInt(*text);
}

void XmlRecord::Read(std::string_view name, float& field) const {
    if (const std::string* text = Find(name)) field = Text::ParseFloat(*text);
}

const std::string* XmlRecord::Find(std::string_view name) const {
    const auto field = fields_.find(name);
    return field == fields_.end() ? nullptr : &field->second;
}

}  // namespace gorvex
