/*
 * Checks that the table of save names accepts the name under which each listed part of the game
 * stores its record. The labels are taken from the classes that own them, so a label changed there
 * without the table being changed fails here.
 */
#include <gmock/gmock.h>

#include "engine/gx_rule_new.h"
#include "kit/global_data.h"
#include "match/control/resume_storage.h"
#include "menus/gacha/gacha_sns_view.h"
#include "platform/core/save_names.h"
#include "progress/collection_manager.h"
#include "progress/life.h"
#include "progress/limited_times.h"
#include "progress/lottery.h"
#include "progress/npc_manager.h"
#include "progress/shop_prices.h"
#include "shop/purchaser.h"
#include "sync/game_center.h"

namespace gorvex::test {
namespace {

// A record whose name the table lacks would be refused from every list of writes, and its drafts would stay.
TEST(SaveNames, HoldEveryRecordOfTheGame) {
    // The list is kept by hand: a new kind of record is covered only once its label is added here.
    // Both Life labels, v3 and v2, must be accepted.
    for (const std::string_view label :
         {std::string_view(GxRuleNew::KEY), std::string_view(ResumeStorage::LABEL), std::string_view(NpcManager::label),
          std::string_view(Purchaser::LABEL), std::string_view(Purchaser::LABEL_GRANTED),
          std::string_view(CollectionManager::LABEL), std::string_view(GameCenter::LastReport::LABEL),
          std::string_view(ShopPrices::LABEL), std::string_view(Life::LABEL_v3), std::string_view(Life::LABEL_v2),
          std::string_view(Life::HeartCase::LABEL), std::string_view(LimitedTimes::LABEL),
          std::string_view(Lottery::LABEL), std::string_view(GlobalData::Config::LABEL),
          std::string_view(GachaSnsView::screenshotName)}) {
        // The name is checked as part of a path below a folder, and a failure prints the label, so
        // one run shows every name that is refused.
        EXPECT_TRUE(SaveNames::IsSaveName(std::filesystem::path("data") / label)) << label;
    }
}

}  // namespace
}  // namespace gorvex::test
