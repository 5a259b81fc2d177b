// What the back end remembers: players and their mirrors, logs, receipts, transfer codes and advert counts.
#pragma once

#include <functional>
#include <optional>

#include "backend/database.h"
#include "backend/mirror.h"

namespace gorvex::backend {

// A player has a mirror of the app as it is installed now, and one of what earlier installs left to restore.
enum class Install { Current, Earlier };

struct Receipt {
    std::string resultCode;
    std::string productId;
    std::string receipt;
    std::string detail;
};

struct TransferCode {
    std::string code;
    std::string owner;
    std::string claimant;  // the player who entered it; empty while nobody has
    bool isSpent = false;  // the claimant has confirmed the transfer
};

// What one player, and all players together, may leave on the operator's disk; what goes beyond is refused and the
// refusal logged. Any client may name any player, so only the limits in all and LimitDisk bound the disk. A receipt
// takes about three times its bytes on the disk: in its table, and in the index that keeps it from being stored twice.
struct StorageLimits {
    // The newest lines and reports of each player that fit are kept.
    int64_t playLogBytesPerPlayer = int64_t{4} << 20;
    int64_t errorReportBytesPerPlayer = int64_t{1} << 20;
    int64_t logBytes = int64_t{256} << 20;
    // The receipts that come first are kept.
    int64_t receiptsPerPlayer = 2000;
    int64_t receiptBytesPerPlayer = int64_t{4} << 20;
    int64_t receiptBytes = int64_t{16} << 20;
    // Of each install's mirror, what is sent anew: the keys that the app has are far fewer, and so are the pictures.
    // A value stays within its own limit of a few KiB, so a flood of players keeps no more than these bytes in all.
    int64_t valuesPerPlayer = 64;
    int64_t picturesPerPlayer = 4096;
    int64_t mirrorBytes = int64_t{1} << 30;
    // Advert results are counted by kind, network and result; a network is any name that the app sends.
    int64_t adCounters = 4096;
    // A player is any id that a client names; the disk limit binds long before this does unless ids come bare.
    int64_t players = 100'000;
};

class Records {
public:
    // Hears of each refusal, with its kind ("mirrors", "logs" or "receipts"); empty: each goes to the console.
    using Refusals = std::function<void(std::string_view kind, std::string note)>;
    Records(const std::filesystem::path& file, bool durable, const StorageLimits& limits = {}, Refusals refused = {});

    Transaction Begin() { return Transaction(database_); }

    // The file grows no further than this: a store that would need more raises DatabaseFull and changes nothing.
    // The last eighth of it is kept for the players already stored, so a new player is refused before it is full.
    void LimitDisk(int64_t bytes);
    enum class Room { Enough, TooManyPlayers, DiskNearlyFull };
    Room RoomForNewPlayer();
    bool IsKnown(std::string_view user);

    void NoteVisit(std::string_view user, std::string_view appVersion, std::string_view time);
    void NoteOtherIds(std::string_view user, std::string_view oldId, std::string_view deviceId);
    // The players who reported this device id while they went by another id, the latest first.
    std::vector<std::string> UsersOfDevice(std::string_view deviceId);

    Mirror MirrorOf(std::string_view user, Install install = Install::Current);
    void UpdateMirror(std::string_view user, Install install, const Mirror& changes);
    void ClearMirror(std::string_view user, Install install);

    // Only the newest lines and reports of each player are kept.
    void AddPlayLog(std::string_view user, const std::vector<std::string>& lines);
    void AddErrorReport(std::string_view user, std::string_view report);
    std::vector<std::string> PlayLogOf(std::string_view user);
    std::vector<std::string> ErrorReportsOf(std::string_view user);

    // A receipt that is sent again is stored once.
    void AddReceipts(std::string_view user, const std::vector<Receipt>& receipts);
    std::vector<Receipt> ReceiptsOf(std::string_view user);

    // True only the first time that a gift or message is asked about for this player.
    bool MarkDelivered(std::string_view user, std::string_view kind, std::string_view id);

    std::optional<TransferCode> FindCode(std::string_view code);
    std::optional<TransferCode> LatestCodeOf(std::string_view owner);
    void SaveCode(const TransferCode& code);

    // The kind is "banner", "movie" or "interstitial". False when the count is new and there is no room for it.
    bool CountAdResult(std::string_view kind, std::string_view network, int resultType);
    int AdResultCount(std::string_view kind, std::string_view network, int resultType);

private:
    void AddLog(std::string_view user, std::string_view kind, const std::vector<std::string>& entries, int64_t kept,
                int64_t keptBytes);
    std::vector<std::string> LogOf(std::string_view user, std::string_view kind);
    // Entries and bytes; an empty owner stands for all players.
    std::pair<int64_t, int64_t> TotalOf(std::string_view owner, std::string_view kind);

    Database database_;
    StorageLimits limits_;
    Refusals refused_;
    int64_t diskLimit_ = 0;  // none set yet
};

}  // namespace gorvex::backend
