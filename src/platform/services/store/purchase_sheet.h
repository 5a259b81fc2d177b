// The local store's sheet for one order. It holds the game clock, so the player may take any time to decide.
#pragma once

#include "platform/scene/world.h"
#include "platform/services/store/store.h"
#include "platform/services/system_sheet.h"

namespace gorvex {

class PurchaseSheet : public Component {
public:
    using Failure = std::optional<PurchaseFailureReason>;

    struct Order {
        std::string name;
        std::string description;
        std::string picture;  // a sprite of the atlas "shop"
        std::function<Failure()> pay;
        std::function<void(Failure)> onClosed;
    };

    static Layout TemplateOf(Order order);

    explicit PurchaseSheet(Order order) : order_(std::move(order)) {}

private:
    void Build();
    void BuildOffer(Node& parent);
    Routine Pay();
    void Close(Failure failure);

    Order order_;
    Time::Hold hold_;
    Ref<SystemSheet> sheet_;
    Ref<Node> offer_;
    Ref<Node> thanks_;
};

}  // namespace gorvex
