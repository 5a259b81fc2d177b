/*
 * Shows one order on a SystemSheet and settles it. The offer and the thanks share the sheet's
 * body, and Pay swaps one for the other once the money step succeeds. Cancel and the back key
 * share one action, while the Pay button runs a routine. Both ways end in Close, which tells the
 * order its result after the sheet has slid out.
 */
#include "platform/services/store/purchase_sheet.h"

#include "platform/ui/build.h"

namespace gorvex {
namespace {

// Height of the paper's top above the bottom of the screen. The paper is 32 units taller than
// this, so it ends at -32.
constexpr float sheetHeight = 600;
constexpr float edge = 276;  // of the text, from the middle
constexpr double thanksTime = 0.7;

constexpr TextStyle strong{.font = Font::SansBold, .size = 28, .color = theme::navy};
constexpr TextStyle plain{.size = 22, .color = Color::Hex(0x554C63)};

void Rule(AnyNode parent, float y) {
    ui::Fill(parent,
             {.name = "Rule", .at = {0, y}, .size = {2 * edge, 1.5f}, .color = theme::giltDeep.WithAlpha(0.5f)});
}

// The text may grow only as far as the right edge: the product's name starts at -276 + 158 = -118,
// which leaves it 394 units.
void LeftLabel(AnyNode parent, Vec2 at, const std::string& text, const TextStyle& style) {
    ui::Label(parent, {.at = at,
                       .text = text,
                       .style = style,
                       .pivot = Pivot::left,
                       .align = Align::Left,
                       .maxSize = {edge - at.x, 0}});
}

}  // namespace

Layout PurchaseSheet::TemplateOf(Order order) {
    // The captured order is copied into the component, not moved, so the layout keeps its own and
    // can be run again.
    return [order = std::move(order)](Node& root) { root.Add<PurchaseSheet>(order).Build(); };
}

void PurchaseSheet::Build() {
    sheet_ = SystemSheet::Build(node(), sheetHeight);
    // The sheet's default action would close it without telling the order anything. This one is
    // set before BuildOffer, which hands the same action to the Cancel button.
    sheet_->onBack = [this] { Close(PurchaseFailureReason::UserCancelled); };
    Node& body = *sheet_->body;

    // The paper runs on below the screen, so that only its upper corners show.
    ui::Sprite(body, {.at = {0, sheetHeight}, .size = {624, sheetHeight + 32}, .sprite = "sheet", .pivot = Pivot::top});
    ui::Sprite(body, {.at = {-edge + 26, 548}, .size = {56, 56}, .sprite = "round_shop"});
    LeftLabel(body, {-edge + 66, 550}, "テストストア", strong);
    ui::Label(body, {.at = {edge, 548}, .text = "ゴルヴェクスPrime", .style = plain.Sized(20), .pivot = Pivot::right});
    Rule(body, 506);

    ui::Sprite(body, {.at = {-edge + 68, 418}, .size = {136, 136}, .sprite = "plaque"});
    ui::Sprite(body, {.at = {-edge + 68, 418}, .atlas = "shop", .sprite = order_.picture, .scale = 0.92f});
    LeftLabel(body, {-edge + 158, 456}, order_.name, strong.Sized(32));
    LeftLabel(body, {-edge + 158, 396}, order_.description, plain);
    Rule(body, 330);

    offer_ = ui::Group(body, {.name = "Offer"});
    BuildOffer(*offer_);
    thanks_ = ui::Group(body, {.name = "Thanks", .active = false});
    ui::Sprite(thanks_, {.at = {0, 206}, .atlas = "shop", .sprite = "paid"});
    ui::Label(thanks_, {.at = {0, 104}, .text = "手続きが完了しました", .style = strong});
}

void PurchaseSheet::BuildOffer(Node& parent) {
    LeftLabel(parent, {-edge, 286}, "お支払い額", strong.Sized(26));
    ui::Label(parent, {.at = {edge, 288}, .text = "0円", .style = strong.Sized(40), .pivot = Pivot::right});
    ui::Fill(parent, {.at = {0, 194}, .size = {2 * edge, 96}, .color = theme::felt.WithAlpha(0.12f)});
    ui::Label(parent, {.at = {0, 194},
                       .text = "これはこの端末の中だけで動くテスト購入です。\n実際の料金は一切かかりません。",
                       .style = plain.Colored(theme::felt)});
    ui::Button(parent, {.name = "Cancel", .at = {-144, 76}, .size = {264, 80}, .text = "キャンセル"}, sheet_->onBack);
    ui::Button(parent, {.name = "Pay", .at = {144, 76}, .size = {264, 80}, .face = "button_green", .text = "購入する"},
               [this] { StartRoutine(Pay()); });
}

Routine PurchaseSheet::Pay() {
    const Failure failure = order_.pay();
    if (!failure) {
        // The order is paid from here on. Since the first Close wins, a back key during the thanks
        // would otherwise report UserCancelled for a paid order.
        sheet_->onBack = [] {};
        offer_->SetActive(false);
        thanks_->SetActive(true);
        // Real seconds, because the sheet holds the game clock and a wait on that clock would not
        // end.
        co_await RealSeconds(thanksTime);
    }
    Close(failure);
}

void PurchaseSheet::Close(Failure failure) {
    sheet_->Close([this, failure] { order_.onClosed(failure); });
}

}  // namespace gorvex
