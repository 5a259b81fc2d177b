// The pictures that do not ship with the app: the collection's sets and the match's popups. They are loaded on demand,
// and what is still missing is downloaded at start-up.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/atlas.h"
#include "platform/net/bundle.h"
#include "storage/prefs_value.h"
#include "storage/singleton.h"

namespace gorvex {

class BundleManager : public Singleton<BundleManager> {
public:
    static constexpr double TIME_OUT = 60;

    struct Row {
        std::string_view name;
        int version = 0;
    };
    struct Address {
        std::string url;
        int version = 0;
    };
    // The bundle is null after a failure.
    using OnLoad = std::function<void(const BundlePtr& bundle)>;

    static std::span<const Row> bundles();
    // Raises for a name outside the table.
    static Address GetUrl(std::string_view bundleName);
    // One load, shared with nobody, that leaves the bundle ready to be drawn.
    static Routine Fetch(std::string name, OnLoad onLoad, OnLoad prepare = {});

    bool CheckHasData(std::string_view key) const;

    // Ends at once for a name outside the table, without a call; and also when that bundle is already being loaded,
    // whose end then serves this requester too. So a callback may come after its owner has gone: capture a Ref.
    Routine Load(std::string name, OnLoad onLoad, OnLoad prepare = {});
    // The shipped atlas, with the downloaded texture if that arrives. It holds the texture until nobody holds the
    // atlas and unused resources are released.
    Routine LoadAtlas(std::string pathDir, std::string atlasName, std::function<void(const AtlasPtr&)> onLoad);
    bool IsOnLoad(const std::string& name) const { return bundlesOnLoad_.contains(name); }

    // The start-up download.
    std::vector<std::string> CreateDownloadBundles() const;
    bool IsCompleteDownload() const { return MissingBundles().empty(); }
    Routine Download();

    bool downloading() const { return downloading_; }
    bool hasError() const { return hasError_; }
    int downloadNum() const { return downloadNum_; }
    int downloadIndex() const { return downloadIndex_; }
    float downloadPer() const { return downloadPer_; }
    // The sets of the last download of which the player owns no picture.
    const std::vector<std::string>& downloadedNewItemSet() const { return downloadedNewItemSet_; }

    // Until the title's first visit every bundle counts as present, so that the first start waits for no download.
    const PrefsValueBool firstBoot{"k7HWKrdLrCEhU4iJ", true};

private:
    class RunningLoad;

    static const Row* FindRow(std::string_view name);
    std::vector<std::string> MissingBundles() const;
    Routine DownloadOne(std::string name);

    std::map<std::string, std::vector<OnLoad>> bundlesOnLoad_;
    bool downloading_ = false;
    bool hasError_ = false;
    int downloadNum_ = 0;
    int downloadIndex_ = 0;
    float downloadPer_ = 0;
    std::vector<std::string> downloadedNewItemSet_;
};

}  // namespace gorvex
