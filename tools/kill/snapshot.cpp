/*
 * Reads what the running game owns into one Snapshot, turns that into a line of text and back, and
 * looks through a home folder for damaged files. Take gathers its values from the game's live
 * objects and its resume file, so the game must be up when it is called. ToText and Parse share
 * one set of keys and have to change together. The two folder checks stand apart from snapshots:
 * each walks the folder and returns one text per problem, so an empty list means that none was
 * found.
 */
#include "kill/snapshot.h"

#include <sqlite3.h>

#include <memory>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ads/client/ad_result.h"
#include "kit/global_data.h"
#include "match/control/resume_storage.h"
#include "menus/title/dialog_please_review.h"
#include "platform/core/files.h"
#include "platform/services/store/local_store.h"
#include "progress/collection_manager.h"
#include "progress/game_progress.h"
#include "progress/life.h"
#include "progress/win_count_manager.h"
#include "shop/shop_manager.h"
#include "storage/binary_stream.h"
#include "storage/crc32.h"
#include "storage/save_manager.h"

namespace gorvex::kill {
namespace {

namespace fs = std::filesystem;

// A framed record: its CRC-32, then a body that opens with a version text.
bool IsSoundRecord(const Bytes& file) {
    try {
        BinaryReader reader(file);
        const int64_t crc = reader.ReadInt64();
        // ReadInt64 has already moved the reader on, so remaining() counts just the bytes behind
        // the checksum: in a 40-byte file the sum covers the last 32.
        if (crc != CRC32::Compute(ByteSpan(file).last(reader.remaining()))) return false;
        reader.ReadString();
        return true;
    } catch (const std::exception&) {
        // A read that throws makes the record unsound, and the walk over the other files goes on.
        return false;
    }
}

bool IsJson(const fs::path& path) {
    // With exceptions switched off, the parser hands back a discarded value for bad input, and an
    // empty file is bad input too.
    return !nlohmann::json::parse(Files::ReadText(path), nullptr, false).is_discarded();
}

// Returns the words that CheckFiles puts behind the path, or an empty text for a sound file.
// Whatever is not singled out by name or folder must be a framed record, so a new kind of file
// under data needs its own case before the last line.
std::string CheckDataFile(const fs::path& path) {
    const std::string name = path.filename().string();
    if (name == GlobalData::Config::LABEL || path.parent_path().filename() == "preferences") {
        return IsJson(path) ? "" : "is no JSON";
    }
    // The error log is plain text, and the ad results' file keeps its own layout.
    if (name == "bugReport" || path == Orvane::Ad::AdResult::path()) return "";
    return IsSoundRecord(Files::Read(path)) ? "" : "fails its CRC";
}

}  // namespace

Snapshot Snapshot::Take() {
    const Life& life = Life::instance();
    // Designated initializers must keep the order in which the struct declares its members. The
    // counts left out here start at 0, which the sums below rely on.
    Snapshot snapshot{.free = life.numFree,
                      .paid = life.numPaid,
                      .heartCase = life.heartCase.num,
                      .streak = WinCountManager::instance().winCount(),
                      .marker = static_cast<int>(GameProgress::progress()),
                      .resume = "-",
                      .survey = DialogPleaseReview::reviewDate.value().ticks()};
    if (SaveManager::Exists(ResumeStorage::LABEL)) {
        // Padding to eight digits keeps the text at one width: 0x1a2b becomes 00001a2b. It holds
        // no space, which Parse would take for the end of the field.
        snapshot.resume =
            fmt::format("{:08x}", CRC32::Compute(Files::Read(SaveManager::GetPath(ResumeStorage::LABEL))));
    }
    // Adds up copies, not different pictures: items with 2, 0 and 3 copies give 5.
    for (const CollectionManager::Item& item : CollectionManager::instance().itemList) snapshot.pictures += item.num;
    const LocalStore& store = LocalStore::current();
    snapshot.payments = store.paymentCount();
    const Ref<ShopManager> shop = ShopManager::instance();
    // A product adds at most 1, however many payments for it are held.
    for (const std::string& id : shop->GetProductIds()) snapshot.unconfirmed += store.HoldsPaid(id) ? 1 : 0;
    snapshot.pending = static_cast<int>(shop->purchaser().purchasingProductIds().size());
    return snapshot;
}

std::string Snapshot::ToText() const {
    return fmt::format(
        "free={} paid={} case={} streak={} marker={} resume={} pictures={} payments={} unconfirmed={} "
        "pending={} survey={}",
        free, paid, heartCase, streak, marker, resume, pictures, payments, unconfirmed, pending, survey);
}

std::optional<Snapshot> Snapshot::Parse(const std::string& text) {
    Snapshot snapshot;
    std::istringstream in(text);
    std::string field;
    int fields = 0;
    while (in >> field) {
        // Splits at the first equals sign, so "resume=-" gives the key "resume" and the value "-".
        const size_t equals = field.find('=');
        if (equals == std::string::npos) return std::nullopt;
        const std::string key = field.substr(0, equals);
        const std::string value = field.substr(equals + 1);
        // These two do not fit the table of int fields below: one is text, the other a 64-bit tick
        // count.
        if (key == "resume" || key == "survey") {
            if (key == "resume") {
                snapshot.resume = value;
            } else {
                snapshot.survey = std::stoll(value);
            }
            ++fields;
            continue;
        }
        int* const target = key == "free"          ? &snapshot.free
                            : key == "paid"        ? &snapshot.paid
                            : key == "case"        ? &snapshot.heartCase
                            : key == "streak"      ? &snapshot.streak
                            : key == "marker"      ? &snapshot.marker
                            : key == "pictures"    ? &snapshot.pictures
                            : key == "payments"    ? &snapshot.payments
                            : key == "unconfirmed" ? &snapshot.unconfirmed
                            : key == "pending"     ? &snapshot.pending
                                                   : nullptr;
        if (!target) return std::nullopt;
        *target = std::stoi(value);
        ++fields;
    }
    // Must equal the number of fields that ToText writes. A line that stops after "pending=0" has
    // only 10 and is refused, so no field silently keeps its default.
    if (fields != 11) return std::nullopt;
    return snapshot;
}

std::vector<std::string> CheckDatabases(const fs::path& home) {
    std::vector<std::string> problems;
    std::error_code error;
    // The error code keeps a missing home from throwing: the loop is skipped and the list stays
    // empty.
    for (auto entry = fs::recursive_directory_iterator(home, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        if (entry->path().extension() != ".sqlite") continue;
        sqlite3* opened = nullptr;
        // Without the create flag SQLite makes no new file here. Write access lets it roll back a
        // journal that a killed run left behind.
        const int code = sqlite3_open_v2(entry->path().c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
        // SQLite can hand out a handle even when opening fails, so it is owned before the code is
        // looked at. Closing a null handle does nothing.
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(opened, sqlite3_close);
        std::string verdict = code == SQLITE_OK ? "" : sqlite3_errstr(code);
        if (verdict.empty()) {
            sqlite3_exec(
                opened, "PRAGMA integrity_check",
                [](void* out, int, char** values, char**) {
                    // A sound database answers with the single row "ok"; other rows are joined
                    // into the verdict. Returning 0 asks for the next row, while another value
                    // would stop the query.
                    if (values[0] && std::string_view(values[0]) != "ok") *static_cast<std::string*>(out) += values[0];
                    return 0;
                },
                &verdict, nullptr);
        }
        if (!verdict.empty()) problems.push_back(fmt::format("{}: {}", entry->path().filename().string(), verdict));
    }
    return problems;
}

std::vector<std::string> CheckFiles(const fs::path& home) {
    std::vector<std::string> problems;
    const fs::path data = home / "data";
    // The data folder may be a link to another disk.
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(home, fs::directory_options::follow_directory_symlink)) {
        if (!entry.is_regular_file()) continue;
        const fs::path& path = entry.path();
        const std::string name = path.filename().string();
        // Works on the path's text alone, so files behind a linked data folder still begin with
        // "data".
        const fs::path relative = path.lexically_relative(home);
        std::string problem;
        // The name is tested before the folder, so a draft under data is reported as a draft and
        // not as a record with a bad CRC.
        if (name.find(".draft-") != std::string::npos) {
            problem = "a draft left behind";
        } else if (name == "pending-writes") {
            problem = "writes left unfinished";
        } else if (*relative.begin() == "data") {
            problem = CheckDataFile(path);
        } else if (path.parent_path() == home && path.extension() == ".json") {
            problem = IsJson(path) ? "" : "is no JSON";
        }
        if (!problem.empty()) problems.push_back(fmt::format("{} {}", relative.string(), problem));
    }
    return problems;
}

}  // namespace gorvex::kill
