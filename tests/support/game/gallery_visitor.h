// A game, and the steps of a player in its collection.
#pragma once

#include <string>

#include "menus/collection/collection_detail_view.h"
#include "support/game/game_driver.h"

namespace gorvex::test {

class GalleryVisitor {
public:
    explicit GalleryVisitor(DeviceOptions options = {}) : game(std::move(options)) {}

    static CollectionManager& cm() { return CollectionManager::instance(); }
    Collection& collection() { return *game.FindComponent<Collection>(); }
    CollectionDetailView& detail() { return *collection().detailView; }

    // These run on until the screen takes input again, and close the explanations on the way.
    void OpenCollection();
    void Settle();
    std::string SettledPage();
    void OpenDetail(const std::string& itemId);

    GameDriver game;

private:
    void CloseDialogsUntil(const SceneDriver::Condition& isDone);
};

}  // namespace gorvex::test
