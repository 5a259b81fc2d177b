/*
 * Keeps a queue of purchase outcomes in storage until they are uploaded. An upload takes three
 * steps: SetRequest appends the queue to the request and returns a mark, the caller sends it, and
 * after a good reply Clear drops the entries up to that mark. Add and Clear save the queue
 * themselves.
 */
#include "progress/purchase_result.h"

#include "storage/array_util.h"
#include "storage/save_manager.h"

namespace gorvex {
namespace {

using Info = PurchaseResult::PurchaseResultInfo;

constexpr char LABEL[] = "hyKW4ICkg6Itek16";

// The initialisers run from left to right, so the strings are read in the order in which WriteInfo
// writes them; a change to one order needs the same in the other.
Info ReadInfo(BinaryReader& reader) {
    return {.resultCode = reader.ReadString(),
            .productId = reader.ReadString(),
            .receipt = reader.ReadString(),
            .resultDetail = reader.ReadString()};
}

void WriteInfo(BinaryWriter& writer, const Info& info) {
    for (const std::string& text : {info.resultCode, info.productId, info.receipt, info.resultDetail})
        writer.Write(text);
}

// Left out instead of raising: one bad entry must not hold up the queue for good, and the receipt names the product.
std::string IdOrNothing(std::string_view text) {
    return ProtocolText::IsId(text) ? ProtocolText::Id(text) : "";
}

}  // namespace

void PurchaseResult::OnCreate() {
    SaveManager::Load(LABEL,
                      [this](BinaryReader& reader) { queue_.entries = ArrayUtil::ReadList<Info>(reader, ReadInfo); });
}

void PurchaseResult::Add(PurchaseResultInfo info) {
    queue_.entries.push_back(std::move(info));
    Save();
}

// An entry becomes three lines: the command with the two ids, the receipt and the detail. The
// detail has its line even when it is empty, as after a success.
QueueMark PurchaseResult::SetRequest(RequestLines& request) const {
    for (const Info& info : queue_.entries) {
        request.push_back(fmt::format("@RECEIPT,{0},{1}", IdOrNothing(info.resultCode), IdOrNothing(info.productId)));
        request.push_back(ProtocolText::Value(info.receipt));
        request.push_back(ProtocolText::Value(info.resultDetail));
    }
    return queue_.mark();
}

void PurchaseResult::Clear(QueueMark sent) {
    if (queue_.RemoveUpTo(sent)) Save();
}

void PurchaseResult::Save() const {
    SaveManager::Save(
        LABEL, [this](BinaryWriter& writer) { ArrayUtil::Write(writer, queue_.entries, WriteInfo); }, "1");
}

}  // namespace gorvex
