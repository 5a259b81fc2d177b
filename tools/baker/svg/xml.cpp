#include "svg/xml.h"

#include <sstream>

namespace gorvex::baker::svg {

pugi::xml_document ParseXml(const Markup& markup, const std::string& origin) {
    constexpr size_t quotedLength = 60;
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_string(markup.c_str(), pugi::parse_default | pugi::parse_fragment);
    if (!result) {
        throw std::runtime_error(origin + ": " + result.description() +
                                 " at: " + markup.substr(result.offset, quotedLength));
    }
    return document;
}

Row AttributesOf(pugi::xml_node element) {
    Row row;
    for (const pugi::xml_attribute attribute : element.attributes()) row.Set(attribute.name(), attribute.value());
    return row;
}

Markup MarkupOf(pugi::xml_node node) {
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

Markup ContentOf(pugi::xml_node element) {
    Markup content;
    for (const pugi::xml_node child : element.children()) content += MarkupOf(child);
    return content;
}

}  // namespace gorvex::baker::svg
