/*
 * Builds the shop's node tree: a frame with a heading and three heart packs, a heading and the
 * heart case, two legal links and the close button. Template puts the DialogShop on the root and
 * wires the buttons to it. Positions are offsets within the window, with y falling from top to
 * bottom.
 */
#include <fmt/format.h>

#include "kit/dialogs/dialog_layout.h"
#include "kit/parts/backkey_binding.h"
#include "shop/dialog_shop.h"
#include "shop/shop_manager.h"

namespace gorvex {
namespace {

constexpr char atlas[] = "shop";
constexpr float rowWidth = 544;
constexpr float rowHeight = 116;
// A row and its gap of 8 make 124, which puts the heart packs at 262, 138 and 14.
constexpr float rowPitch = rowHeight + 8;
constexpr TextStyle linkStyle{
    .font = Font::SansBold, .size = 21, .color = theme::ivory, .outline = 2.5f, .lineHeight = 1.15f};

// What a caller may need of a built row. Template keeps only the heart case's, since Open changes
// that one.
struct Item {
    Ref<Sprite> title;
    Ref<Button> buy;
};

// The item's node is named after the product's store id, and so is its picture.
Item BuildItem(AnyNode window, float y, ShopProduct product, const std::string& title) {
    const std::string id = ShopManager::GetProductId(product);
    const auto row = ui::Sprite(window, {.name = id, .at = {0, y}, .size = {rowWidth, rowHeight}, .sprite = "row"});
    // The buy button's action refers to this component, which sits on the button's parent row.
    auto& item = row->node().Add<DialogShopItem>();
    item.product = product;
    ui::Sprite(row, {.at = {-204, 0}, .atlas = atlas, .sprite = id, .scale = 0.9f});
    const auto titleSprite = ui::Sprite(row, {.name = "Title", .at = {-38, 0}, .atlas = atlas, .sprite = title});
    const auto buy = ui::Button(row, {.name = "Buy", .at = {168, -2}, .size = {192, 80}, .face = "button_ruby"},
                                [&item] { item.OnButtonBuy(); });
    item.priceLabel = buy->caption;
    // Only the look is set here; DialogShopItem::Wake writes the price, whose "E" the symbol below
    // turns into 円.
    item.priceLabel->SetStyle(theme::button.Sized(34));
    item.priceLabel->SetSymbols({{"E", "円", 0.72f}});
    return {titleSprite, buy};
}

void BuildHeading(AnyNode window, float y, const std::string& text, const std::string& helpName, Action onHelp) {
    const auto label = ui::Label(window, {.at = {-rowWidth / 2 + 12, y},
                                          .text = text,
                                          .style = theme::title.Colored(theme::gilt),
                                          .pivot = Pivot::left});
    // The line fills the space between the text and the help button. The label starts at -260, so
    // a width of 100 gives a line from -144, 16 past the text, to 192: 336 long.
    const float from = -rowWidth / 2 + label->width() + 28;
    const float to = rowWidth / 2 - 80;
    ui::Sprite(window, {.at = {from, y}, .size = {to - from, 0}, .sprite = "rule_line", .pivot = Pivot::left});
    ui::Button(window, {.name = helpName, .at = {rowWidth / 2 - 36, y - 1}, .size = {60, 60}, .face = "round_help"},
               std::move(onHelp));
}

void BuildLink(AnyNode window, Vec2 at, const std::string& name, const std::string& text, Action onClick) {
    // Each link is 268 wide. Centred at -138 and 138, the two leave a gap of 8 and end flush with
    // the rows at -272 and 272.
    ui::Button(window,
               {.name = name,
                .at = at,
                .size = {rowWidth / 2 - 4, 80},
                .face = "button_blue",
                .text = text,
                .style = linkStyle},
               std::move(onClick));
}

}  // namespace

void DialogShop::Template(Node& root) {
    const auto window = ui::DialogFrame(root, {.size = {616, 884}, .title = "ショップ"});
    window->node().SetLocalPosition(Vec2{0, -30});  // clear of the banner
    // The button actions below capture this reference, so the component must live as long as the
    // buttons do; being on the root, it sits above them all.
    auto& shop = root.Add<DialogShop>();

    BuildHeading(window, 358, "ハート", "HelpHeart", [&shop] { shop.OnHelpHeart(); });
    float y = 262;
    for (const ShopProduct pack : {ShopProduct::HeartTier1, ShopProduct::HeartTier3, ShopProduct::HeartTier6}) {
        // The title picture is chosen by the number of hearts in the pack, so each pack needs a
        // sprite of that name in the atlas.
        BuildItem(window, y, pack, fmt::format("title_heart{}", ShopManager::HeartsOf(pack)));
        y -= rowPitch;
    }

    BuildHeading(window, -84, "ハートケース", "HelpHeartCase", [&shop] { shop.OnHelpHeartCase(); });
    const Item heartCase = BuildItem(window, -180, ShopProduct::HeartCase, "settei_paycase");
    shop.titleHeartCase = heartCase.title;
    shop.buttonHeartCase = heartCase.buy;

    BuildLink(window, {-138, -282}, "ShikinKessai", "資金決済法に\n基づく表示",
              [&shop] { shop.OnButtonShikinKessai(); });
    BuildLink(window, {138, -282}, "ShouTorihiki", "特定商取引法に\n基づく表示",
              [&shop] { shop.OnButtonShouTorihiki(); });
    ui::Button(window, {.name = "Close", .at = {0, -366}, .face = "b_close"}, [&shop] { shop.OnButtonClose(); })
        ->node()
        .Add<BackkeyBinding>();
}

}  // namespace gorvex
