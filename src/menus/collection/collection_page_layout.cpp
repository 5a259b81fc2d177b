/*
 * Lays out the page of one picture set as a wall of framed pictures. The layout returned by
 * Template cuts the set into rows, HangRow works out the gaps of a row, and Frame builds one frame
 * and fills the fields of its CollectionItemView. An item whose num is 0 gets the empty look here,
 * while the title and the picture's sprite name are set later by the view.
 */
#include <span>

#include "menus/collection/collection_page_view.h"
#include "menus/collection/picture_layout.h"

namespace gorvex {
namespace {

using Item = CollectionManager::Item;

constexpr char atlas[] = "gallery";
constexpr size_t framesInRow = 3;
constexpr float rowPitch = 232;
constexpr float moulding = 17;
constexpr float widestRow = 650;  // with a gap beyond each end
constexpr TextStyle plateStyle{.font = Font::Serif, .size = 19, .color = Color::Hex(0x2E1A06)};

Vec2 OpeningOf(const Item& item) {
    return item.isUpright ? Vec2{105, 140} : Vec2{160, 120};
}

// The moulding counts on both sides: an upright frame measures 139x174, a wide one 194x154.
Vec2 OuterSizeOf(const Item& item) {
    return OpeningOf(item) + 2 * moulding;
}

Ref<CollectionItemView> Frame(Node& page, const Item& item, Vec2 at) {
    const Vec2 opening = OpeningOf(item);
    const Vec2 outer = OuterSizeOf(item);
    Node& root = page.AddChild(std::string(item.id), at);
    auto& view = root.Add<CollectionItemView>();
    view.itemId = item.id;
    root.Add<Collider>(outer).onClick.Add([&view] { view.OnTap(); });

    // All frames share these depths, so a page is drawn in a few batches.
    if (item.num != 0) {
        const Color lamplight = Color::Hex(0xFFB880, 0.42f);
        ui::Sprite(root, {.at = {0, 26}, .size = outer * 1.9f, .sprite = "glow", .color = lamplight, .depth = -3});
    }
    ui::Sprite(root, {.at = {2, -7}, .size = outer + 48.f, .atlas = "picture", .sprite = "frame_shadow", .depth = -2});
    ui::Sprite(root, {.size = opening + 4.f, .atlas = atlas, .sprite = "bare_panel", .depth = -1});
    if (item.num == 0) ui::Sprite(root, {.atlas = atlas, .sprite = "unknown", .depth = -1});
    view.itemRoot = ui::Group(root, {.name = "ItemRoot"});
    view.itemSp = ui::Canvas(view.itemRoot, opening);

    const char* frame = item.isUpright ? "gaku_upright" : "gaku_wide";
    // Start tints this sprite for an empty item, so the rim has to be a sprite of its own to stay
    // bright.
    view.gaku = ui::Sprite(root, {.name = "Frame", .atlas = atlas, .sprite = frame, .depth = 1});
    // A frame still to be won is darkened; its gilt edges keep it a frame of the gallery.
    if (item.num == 0)
        ui::Sprite(root, {.name = "Rim", .size = outer, .atlas = atlas, .sprite = "empty_rim", .depth = 1});
    const float plateWidth = item.isUpright ? 150 : 170;
    view.plate = ui::Sprite(
        root, {.at = {0, -outer.y / 2 - 24}, .size = {plateWidth, 0}, .atlas = atlas, .sprite = "plate", .depth = 1});
    view.plateText =
        ui::Label(view.plate, {.at = {0, 1}, .style = plateStyle, .maxSize = {plateWidth - 34, 0}, .depth = 1});
    // From the top left corner the badge is pulled inwards, to {-43.5, 77} on an upright frame.
    const Vec2 corner = Vec2{-outer.x, outer.y} / 2.f + Vec2{26, -10};
    view.newText =
        ui::Sprite(root, {.name = "New", .at = corner, .sprite = "badge_new", .angle = 14, .depth = 3})->node();
    return view;
}

// With even gaps between the frames and at both ends.
void HangRow(CollectionPageView& page, std::span<Item* const> row, float y) {
    float gaps = widestRow;
    for (const Item* item : row) gaps -= OuterSizeOf(*item).x;
    // Three upright frames leave 650 - 417 = 233, so the four gaps are 58.25 each; three wide ones
    // leave gaps of 17.
    const float gap = gaps / static_cast<float>(row.size() + 1);
    // The left edge of the first frame, with the row centred on 0: -266.75 for three upright
    // frames. The row must not be empty, or size() - 1 would wrap round.
    float x = -(widestRow - gaps + gap * static_cast<float>(row.size() - 1)) / 2;
    for (const Item* item : row) {
        const float width = OuterSizeOf(*item).x;
        page.items.push_back(Frame(page.node(), *item, {x + width / 2, y}));
        x += width + gap;
    }
}

}  // namespace

Layout CollectionPageView::Template(const CollectionManager::ItemSet& itemSet) {
    // Only a reference is kept, so the set must outlive the returned layout.
    return [&itemSet](Node& root) {
        auto& page = root.Add<CollectionPageView>();
        page.itemSetId = itemSet.id;
        // A tall screen spreads the rows.
        const float pitch = rowPitch + (World::current().viewSize().y - designSize.y) / 4;
        // At the design height nine pictures hang at 232, 0 and -232.
        float y = pitch;
        for (std::span rest(itemSet.items); !rest.empty(); y -= pitch) {
            const size_t count = std::min(framesInRow, rest.size());
            HangRow(page, rest.first(count), y);
            rest = rest.subspan(count);
        }
    };
}

}  // namespace gorvex
