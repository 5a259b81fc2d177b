// Turns markup into picture jobs. The finished SVG text is the key, so only what really changes is rendered again.
#pragma once

#include "image/atlas.h"
#include "svg/library.h"

namespace gorvex::baker::svg {

class Studio {
public:
    explicit Studio(Plan& plan) : plan_(plan), library_(plan.sources() / "art/parts") {}

    // Draws a kind or a part.
    Drawing Draw(const Row& row) const { return library_.Draw(row); }

    // A whole SVG document, with the shorthand written out and the shared definitions in place.
    std::string Document(const Drawing& drawing) const;

    JobRef Picture(const std::string& name, const Drawing& drawing, double density = pixelsPerUnit) const;
    Sprite MakeSprite(const std::string& name, const Drawing& drawing, double density = pixelsPerUnit) const;

private:
    Plan& plan_;
    Library library_;
};

}  // namespace gorvex::baker::svg
