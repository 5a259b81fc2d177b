// Text on screen. "[RRGGBB]" switches the colour; other brackets are text. Lines end with LF or CR LF.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/text_style.h"
#include "platform/scene/widget.h"

namespace gorvex {

// Letters that stand for other text, e.g. "ME" for 円, drawn at a share of the font size.
struct Symbol {
    std::string letters;
    std::string shown;
    float scale = 1;
};

// Its size follows its text at once; a wrapping label keeps its width.
class Label : public Widget {
public:
    Label();
    ~Label() override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const TextStyle& style() const { return style_; }
    void SetStyle(const TextStyle& style);
    void SetAlign(Align align);
    // 0 for no wrapping.
    void SetWrapWidth(float width);
    // Text that would be larger shrinks until it fits; 0 leaves a side free.
    void SetMaxSize(Vec2 size);
    // Text does not shrink below this size; what still does not fit is cut, with a mark. 0: it shrinks as far as it
    // must.
    void SetLeastSize(float size);
    void SetColorMarks(bool on);
    void SetSymbols(std::vector<Symbol> symbols);

    // The width of other text in this label's present size, shrunk as its own text is.
    float WidthOf(const std::string& text) const;

    Vec2 size() const override;
    void Draw(DrawList& list, Color tint) override;

private:
    struct Rendering;

    void Invalidate();
    const Rendering& Fitted() const;

    std::string text_;
    TextStyle style_;
    Align align_ = Align::Centre;
    float wrapWidth_ = 0;
    Vec2 maxSize_{0, 0};
    float leastSize_ = 0;
    bool colorMarks_ = true;
    std::vector<Symbol> symbols_;
    std::unique_ptr<Rendering> rendering_;
    mutable bool isCutLogged_ = false;  // for this text, which may be fitted again
};

}  // namespace gorvex
