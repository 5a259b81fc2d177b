// The ad server's answers, in MessagePack, and the mediation that they configure: the network lists replace the old
// ones, the banner is shown, and the full-screen networks get ready.
//
// Input: a byte that picks the ad type and whether a last mediation is remembered, then the answer's body.
#include "ads/client/connector_get_ad_network.h"
#include "ads/mediation/ad_manager.h"
#include "fresh_run.h"
#include "fuzz_input.h"
#include "platform/core/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace gorvex;
    using namespace Orvane::Ad;
    fuzz::Input input(data, size);
    const uint8_t mode = input.Byte();
    test::SceneDriver& driver = fuzz::Driver();
    if (mode & 2) Preferences::SetString(AdManager::KEY_LAST_MEDIATION, "remembered");

    AdManager& manager = AdManager::GetInstance(mode & 1 ? "orvane" : "");
    auto& connector = manager.node().Add<ConnectorGetAdNetwork>();
    connector.Receive(input.Rest());
    manager.TakeAnswer(connector);
    connector.DestroyComponent();

    manager.CreateBanner(AdPlugin::Position::Bottom);
    manager.SetVisible(true);
    manager.ReadyInterstitial([](bool) {});
    manager.ReadyMovie();
    driver.Step(3);
    fuzz::EndRun();
    return 0;
}
