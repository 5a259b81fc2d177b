// How the sample adverts behave in this run. Left alone, every load fills and every show works.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace gorvex {

struct SampleSteering {
    enum class Load { Fills, Fails, Stalls };

    struct Product {
        Load load = Load::Fills;
        bool failsToShow = false;
        bool isSupported = true;
    };

    static SampleSteering& current();

    // By network and kind, as in "admob/banner".
    std::map<std::string, Product> products;
    // Off: no interstitial of any network fills.
    bool offersInterstitials = true;
    // Events reach their listeners on another thread, while the frame goes on.
    bool raisesOnOtherThread = false;
    // Hears what the SDKs are asked, as in "admob/banner load unit-1".
    std::function<void(const std::string& request)> onRequest = [](const std::string&) {};
};

}  // namespace gorvex
