// The parametric kinds of art, as table rows and <art> elements ask for them. docs/assets.md lists their values.
#pragma once

#include <optional>

#include "core/row.h"
#include "image/pictures.h"
#include "svg/svg.h"

namespace gorvex::baker::svg {

struct Drawing {
    Size size;
    Markup markup;  // centred on the origin
};

// Nothing when the row's "kind" is not one of them.
std::optional<Drawing> DrawKind(const Row& row);

}  // namespace gorvex::baker::svg
