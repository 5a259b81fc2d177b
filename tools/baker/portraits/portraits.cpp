// The opponents' portraits. Each row of assets/art/portraits.json dresses an animal of assets/art/parts/portraits/.
#include "svg/studio.h"

namespace gorvex::baker {
namespace {

void PlanPortraits(Plan& plan) {
    const svg::Studio studio(plan);
    for (Row row : ReadRows(plan.sources() / "art/portraits.json")) {
        const std::string name = "portraits/" + row.Text("icon");
        row.Set("kind", "portrait");
        AddTexture(plan, {name + ".png", studio.Picture(name, studio.Draw(row))});
    }
}

const Concern portraits("portraits", PlanPortraits);

}  // namespace
}  // namespace gorvex::baker
