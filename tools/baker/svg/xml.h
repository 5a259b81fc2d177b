// Between markup and its parsed form.
#pragma once

#include <pugixml.hpp>

#include "core/row.h"
#include "svg/svg.h"

namespace gorvex::baker::svg {

// `origin` names the markup in an error.
pugi::xml_document ParseXml(const Markup& markup, const std::string& origin);

Row AttributesOf(pugi::xml_node element);
Markup MarkupOf(pugi::xml_node node);
Markup ContentOf(pugi::xml_node element);

}  // namespace gorvex::baker::svg
