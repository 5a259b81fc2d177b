// What the first start after an update owes the players of older versions.
#include "menus/boot/boot.h"
#include "menus/title/title_control.h"
#include "platform/net/bundle_cache.h"
#include "progress/life.h"
#include "server/play_log_manager.h"
#include "server/version.h"
#include "storage/prefs_value.h"

namespace gorvex {
namespace {

// The message below spells out the same number in its text, so both have to change together.
constexpr int anniversaryHearts = 10;

const PrefsValueString lastVersion{Boot::VERSION_KEY, ""};

void UpdateFromBefore24() {
    Log::Debug("Execute Update Process v24");
    BundleCache::Clear();
    Life::instance().updateTime();
    Life::instance().AddPresent(anniversaryHearts);
    TitleControl::serverMessages().emplace_back(
        "[FFFF00]【バージョンアップ記念】[FFFFFF]\n\nバージョンアップを記念して\nハートを１０個プレゼント！\n\n"
        "「１２ボンバー」のルールや、\n新しいコレクションが追加されました。\n詳しい更新情報は、\n"
        "ストアページでご確認ください。\n\nこれからもゴルヴェクスPrimeを\nよろしくお願いします。");
}

// The next exchange then sends the whole collection.
void MarkOwnedPicturesChanged() {
    CollectionManager& collection = CollectionManager::instance();
    // Cards not owned have their mark cleared, so only those with a count above 0 are left as
    // changed.
    for (auto& item : collection.itemList) item.hasChanged = item.num > 0;
    collection.Save();
}

}  // namespace

Routine Boot::ProcessCheckVersion() {
    const std::string before = lastVersion.value();
    if (before == AppVersionName()) co_return;
    // Stored before any step below runs, so a start that breaks off halfway does not hand out the
    // present a second time.
    lastVersion.SetValue(std::string(AppVersionName()));
    Log::Debug("versionBefore=" + before);
    // With no earlier version on record there is nothing to bring up to date, so this is only
    // logged.
    if (before.empty()) {
        PlayLogManager::instance().Add("INIT,prefs version not found");
        co_return;
    }

    const Version old = Version::Parse(before);
    // The two branches exclude each other: a player from before 2.4.0 gets the present but not the
    // layout flag, while 2.4.0 itself falls into the second branch.
    if (old < Version::Parse("2.4.0")) {
        UpdateFromBefore24();
    } else if (old <= Version::Parse("3.0.32")) {
        PrefsValueBool(TitleControl::keyConfirmLayout, false).SetValue(true);
    }
    // Meant for one exact version and kept outside the chain above, so it runs in addition to the
    // branch taken there.
    if (old == Version::Parse("3.0.7")) MarkOwnedPicturesChanged();
}

}  // namespace gorvex
