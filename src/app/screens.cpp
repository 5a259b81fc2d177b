/*
 * Pairs each screen's name with the function that lays it out. The names are plain text, so
 * firstScreen has to match one of them letter for letter.
 */
#include "app/screens.h"

#include "ads/orvane_ad_sample.h"
#include "match/match_layout.h"
#include "match/tutorial/tutorial_controller.h"
#include "menus/boot/boot.h"
#include "menus/collection/collection.h"
#include "menus/gacha/gacha_control.h"
#include "menus/rules/rule.h"
#include "menus/settings/option_control.h"
#include "menus/title/title_control.h"
#include "platform/core/device.h"

namespace gorvex {

void AddScreens(World& world) {
    world.AddScreen("Boot", BootLayout);
    world.AddScreen("Title", TitleLayout);
    world.AddScreen("GamePrime", GamePrimeLayout);
    world.AddScreen("GameDuo", GameDuoLayout);
    world.AddScreen("Tutorial", TutorialLayout);
    world.AddScreen("Rule", RuleLayout);
    world.AddScreen("Option", OptionLayout);
    world.AddScreen("Collection", CollectionLayout);
    world.AddScreen("Gacha", GachaLayout);
    // Outside debug builds this name is not registered, so code that loads the screen has to
    // depend on the same condition.
    if (IsDebugBuild()) world.AddScreen("OrvaneAdSample", Orvane::Ad::OrvaneAdSample::Layout);
}

}  // namespace gorvex
