// The atlas "cards": the faces, the two backs, and the shadow and the glow that lie under a card.
#include <fmt/core.h>

#include "svg/playing_card.h"
#include "svg/studio.h"

namespace gorvex::baker {
namespace {

std::vector<std::string> CardNames() {
    constexpr int king = 13;
    std::vector<std::string> names;
    for (const char suit : {'S', 'C', 'H', 'D'}) {
        for (int face = 1; face <= king; ++face) names.push_back(fmt::format("{}{:02}", suit, face));
    }
    names.insert(names.end(), {"JK", "card00", "card_reverse"});
    return names;
}

void PlanCards(Plan& plan) {
    constexpr double softDensity = 1;
    const svg::Studio studio(plan);
    std::vector<Sprite> sprites;
    for (const std::string& name : CardNames()) sprites.push_back(studio.MakeSprite(name, svg::PlayingCard(name)));
    for (const char* name : {"card_shadow", "card_glow"}) {
        sprites.push_back(studio.MakeSprite(name, studio.Draw({{"kind", name}}), softDensity));
    }
    AddAtlas(plan, "cards", sprites);
}

const Concern cards("cards", PlanCards);

}  // namespace
}  // namespace gorvex::baker
