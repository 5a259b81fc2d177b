#include "backend/transfer.h"

#include <random>

#include <fmt/format.h>

#include "platform/core/text.h"

namespace gorvex::backend {
namespace {

enum class LoadResult { Success = 1, UnknownCode = 2, UsedCode = 3, OwnCode = 4 };
enum class RestoreResult { Success = 1, NoData = 2 };

// Without the characters that are mistaken for one another; twelve of them carry 59 bits.
constexpr std::string_view CODE_ALPHABET = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
constexpr size_t CODE_LENGTH = 12;

std::string RandomCode() {
    std::random_device entropy("/dev/urandom");
    std::uniform_int_distribution<size_t> pick(0, CODE_ALPHABET.size() - 1);
    std::string code(CODE_LENGTH, ' ');
    for (char& character : code) character = CODE_ALPHABET[pick(entropy)];
    return code;
}

// Codes are typed by hand, so letter case and blanks do not count.
std::optional<TransferCode> FindEntered(Records& records, std::string_view entered) {
    return records.FindCode(Text::ToUpper(Text::Replace(entered, " ", "")));
}

std::string ResultLine(LoadResult result) {
    return fmt::format("@COLLECTION_LOAD,{}", static_cast<int>(result));
}

std::string ResultLine(RestoreResult result) {
    return fmt::format("@COLLECTION_RESTORE,{}", static_cast<int>(result));
}

std::vector<std::string> WithRestoreLines(std::string resultLine, const Mirror& mirror) {
    std::vector<std::string> lines = mirror.RestoreLines();
    lines.insert(lines.begin(), std::move(resultLine));
    return lines;
}

// What a restore would bring: the earlier installs' state, and nothing lost that was gained since.
Mirror RestorableMirror(Records& records, const std::string& user) {
    Mirror mirror = records.MirrorOf(user);
    mirror.Absorb(records.MirrorOf(user, Install::Earlier));
    return mirror;
}

// The other way round: the game as it is played now, and nothing lost that earlier installs had.
Mirror LatestMirror(Records& records, const std::string& user) {
    Mirror mirror = records.MirrorOf(user, Install::Earlier);
    mirror.Absorb(records.MirrorOf(user));
    return mirror;
}

// No restore line carries who the player is, so the receiving device's own account of that stays true.
void StoreRestored(Records& records, const std::string& user, Mirror mirror) {
    for (const char* key : {"USER_NAME", "RANKING_ID", "RANKING_NAME"}) mirror.values.erase(key);
    records.UpdateMirror(user, Install::Current, mirror);
}

}  // namespace

std::string IssueCode(Records& records, const std::string& user) {
    if (const auto latest = records.LatestCodeOf(user); latest && latest->claimant.empty()) return latest->code;
    std::string code = RandomCode();
    while (records.FindCode(code)) code = RandomCode();
    records.SaveCode({.code = code, .owner = user});
    return code;
}

std::vector<std::string> LoadByCode(Records& records, const std::string& user, std::string_view enteredCode) {
    std::optional<TransferCode> code = FindEntered(records, enteredCode);
    if (!code) return {ResultLine(LoadResult::UnknownCode)};
    if (code->owner == user) return {ResultLine(LoadResult::OwnCode)};
    // The claimant may ask again until it confirms, since the first reply may have been lost.
    const bool isTaken = !code->claimant.empty() && code->claimant != user;
    if (code->isSpent || isTaken) return {ResultLine(LoadResult::UsedCode)};

    code->claimant = user;
    records.SaveCode(*code);
    // A code that outlived a reinstall is how the player gets the earlier game onto a new device.
    return WithRestoreLines(ResultLine(LoadResult::Success), LatestMirror(records, code->owner));
}

void ConfirmCode(Records& records, const std::string& user, std::string_view enteredCode) {
    std::optional<TransferCode> code = FindEntered(records, enteredCode);
    if (!code || code->claimant != user || code->isSpent) return;
    code->isSpent = true;
    records.SaveCode(*code);

    Mirror mirror = records.MirrorOf(user);
    mirror.Overlay(LatestMirror(records, code->owner));
    StoreRestored(records, user, std::move(mirror));
}

void ResetCode(Records& records, const std::string& user, std::string_view enteredCode) {
    const std::optional<TransferCode> code = FindEntered(records, enteredCode);
    if (code && code->owner == user) records.SaveCode({.code = code->code, .owner = user});
}

void SetMirrorAside(Records& records, const std::string& user) {
    records.UpdateMirror(user, Install::Earlier, LatestMirror(records, user));
    records.ClearMirror(user, Install::Current);
}

std::vector<std::string> Restore(Records& records, const std::string& user) {
    Mirror mirror = RestorableMirror(records, user);
    // A reinstalled app goes by its device id, whatever id it went by before.
    for (const std::string& formerId : records.UsersOfDevice(user)) {
        if (!mirror.HasProgress()) mirror = RestorableMirror(records, formerId);
    }
    if (!mirror.HasProgress()) return {ResultLine(RestoreResult::NoData)};

    StoreRestored(records, user, mirror);
    records.ClearMirror(user, Install::Earlier);
    return WithRestoreLines(ResultLine(RestoreResult::Success), mirror);
}

}  // namespace gorvex::backend
