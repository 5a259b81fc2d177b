// The records of data/ and of the preference store that a start loads, with the call that loads each.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "fresh_run.h"
#include "kit/global_data.h"
#include "kit/tressly_lib.h"
#include "match/control/resume_storage.h"
#include "platform/core/preferences.h"
#include "progress/collection_manager.h"
#include "progress/life.h"
#include "progress/limited_times.h"
#include "progress/lottery.h"
#include "progress/npc_manager.h"
#include "progress/purchase_result.h"
#include "progress/shop_prices.h"
#include "server/play_log_manager.h"
#include "server/server_switch.h"
#include "shop/purchaser.h"
#include "storage/bug_reporter.h"
#include "storage/save_manager.h"
#include "sync/game_center.h"
#include "sync/user_info_server.h"

namespace gorvex::fuzz {

// The kind decides how save_files.cpp stores the bytes. Framed goes to a file with a checksum
// before the body, and Text to a file as it is. OldBinary becomes Base64 in the preference store
// with a checksum and a version under keys of their own, and OldXml the same without the checksum.
enum class Kind { Framed, OldBinary, OldXml, Text };

// A record is picked by its position in the array below, so inserting or reordering entries
// changes what existing seeds mean. Appending one also moves bytes beyond the end: with 27 records
// a byte of 30 picks 3, with 28 it would pick 2. The mask of 0x7f lets at most 128 records be
// reached.
struct Record {
    Kind kind;
    // A path below data/ for Framed and Text, and the key, or the start of the keys, in the
    // preference store for the older kinds.
    const char* label;
    // The writer stores it only for OldBinary and OldXml.
    const char* version;  // of an older record, which must match to be read
    // Called after the record's bytes have been written. One owner can serve several entries:
    // Life::instance() alone loads five, for its current and older labels.
    std::function<void()> load;
};

// Where the owner's constant lies in a source file of its own, its label is written out.
inline const std::array records{
    Record{Kind::Framed, "d8dKWEBY1zV0aa0g", "", [] { ServerSwitch::instance(); }},
    Record{Kind::Framed, "D28vaJPtcuLuqBQ5", "", [] { PlayLogManager::instance(); }},
    Record{Kind::Framed, GxRuleNew::KEY, "", [] { GxRuleNew().Load(); }},
    Record{Kind::Framed, ShopPrices::LABEL, "", [] { ShopPrices::instance(); }},
    Record{Kind::Framed, NpcManager::label, "", [] { NpcManager::instance(); }},
    Record{Kind::Framed, LimitedTimes::LABEL, "", [] { LimitedTimes::instance(); }},
    Record{Kind::Framed, CollectionManager::LABEL, "", [] { CollectionManager::instance(); }},
    Record{Kind::Framed, Lottery::LABEL, "", [] { Lottery::instance(); }},
    Record{Kind::Framed, "hyKW4ICkg6Itek16", "", [] { PurchaseResult::instance(); }},
    Record{Kind::Framed, Life::LABEL_v3, "", [] { Life::instance(); }},
    Record{Kind::Framed, Life::LABEL_v2, "", [] { Life::instance(); }},
    Record{Kind::Framed, Life::HeartCase::LABEL, "", [] { Life::instance(); }},
    Record{Kind::Framed, ResumeStorage::LABEL, "", [] { ResumeStorage().Load(); }},
    Record{Kind::Framed, GameCenter::LastReport::LABEL, "", [] { GameCenter::LastReport().Load(); }},
    Record{Kind::Framed, "0n677d2HgSGzJIr2", "", [] { UserInfoServer::instance(); }},
    Record{Kind::Framed, Purchaser::LABEL, "", [] { Driver().root().AddChild("Shop").Add<Purchaser>(); }},
    Record{Kind::OldBinary, Life::LABEL_old, Life::VERSION_old, [] { Life::instance(); }},
    Record{Kind::OldBinary, Life::HeartCase::LABEL_old, Life::HeartCase::VERSION_old, [] { Life::instance(); }},
    Record{Kind::OldBinary, NpcManager::label_old, NpcManager::version_old, [] { NpcManager::instance(); }},
    Record{Kind::OldBinary, GameCenter::LastReport::LABEL_old, GameCenter::LastReport::VERSION_old,
           [] { GameCenter::LastReport().Load(); }},
    Record{Kind::OldBinary, "UserInfo", "0.3", [] { GlobalData::instance(); }},
    Record{Kind::OldBinary, "GxCollection", "0.3", [] { CollectionManager::instance(); }},
    Record{Kind::OldXml, GxRuleNew::LABEL_old, GxRuleNew::VERSION_old, [] { GxRuleNew().Load(); }},
    Record{Kind::OldXml, GlobalData::Config::LABEL_old, GlobalData::Config::VERSION_old,
           [] { GlobalData::Config::Load(); }},
    Record{Kind::Text, GlobalData::Config::LABEL, "", [] { GlobalData::Config::Load(); }},
    Record{Kind::Text, "bugReport", "", [] { BugReporter::instance(); }},
    // Every value of the preference store that a start reads.
    Record{Kind::Text, "preferences/preferences.json", "",
           [] {
               // One damaged store can upset several owners, so they are loaded one after another
               // from the same file. Here the input replaces the whole file, its syntax included,
               // whereas the older kinds go in through SetString. An exception from one owner
               // keeps the later ones from loading.
               GlobalData::instance();
               // The result is dropped, as only the reading matters.
               TresslyLib::GetUniqueId();
               Life::instance();
               NpcManager::instance();
               CollectionManager::instance();
           }},
};

}  // namespace gorvex::fuzz
