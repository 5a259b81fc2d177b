/*
 * Turns a set of changes into one run of bytes and back. After the header, each change is a kind
 * byte, a block with the path and a block with the content, each block led by its length. Decode
 * raises at the first fault, so its caller gets the whole list or nothing.
 */
#include "platform/core/pending_list.h"

#include <stdexcept>
#include <string>

#include "platform/core/save_names.h"

namespace gorvex::PendingList {
namespace {

namespace fs = std::filesystem;

constexpr int sizeWidth = 8;

void Append(Bytes& out, uint64_t value) {
    // The lowest byte goes first, whatever the machine's own order: 300 becomes 44, 1 and six
    // zeros.
    for (int i = 0; i < sizeWidth; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendBlock(Bytes& out, ByteSpan block) {
    Append(out, block.size());
    out.insert(out.end(), block.begin(), block.end());
}

}  // namespace

bool MayName(const fs::path& relative) {
    // A name is whole: no "..", ".", empty part or nul that would lead it elsewhere.
    const std::string text = relative.string();
    // Compared as strings, because paths compare part by part and data//x would equal data/x.
    if (text.find('\0') != std::string::npos || relative.lexically_normal().string() != text) return false;
    if (relative.parent_path() == "server") return false;
    return SaveNames::IsSaveName(relative);
}

Bytes Encode(const Changes& changes) {
    Bytes out(header.begin(), header.end());
    for (const auto& [path, content] : changes) {
        if (!MayName(path)) throw std::invalid_argument("a pending write of a file that the game does not save");
        out.push_back(static_cast<uint8_t>(content ? Kind::Write : Kind::Delete));
        AppendBlock(out, AsBytes(path.string()));
        // A delete has an empty block too, so all entries read alike; only the kind tells it from
        // a write of an empty file.
        AppendBlock(out, content ? ByteSpan(*content) : ByteSpan());
        if (out.size() > maxSize) throw std::length_error("the pending writes are too large");
    }
    return out;
}

Changes Decode(ByteSpan in) {
    if (in.size() > maxSize) throw std::length_error("the pending writes are too large");
    const auto take = [&in](size_t count) {
        // Each read passes this check before it moves on, so a damaged length raises instead of
        // reaching past the end.
        if (in.size() < count) throw std::runtime_error("the pending writes are cut short");
        const ByteSpan part = in.first(count);
        in = in.subspan(count);
        return part;
    };
    const auto takeBlock = [&] {
        uint64_t size = 0;
        const ByteSpan width = take(sizeWidth);
        // Starts at the last byte, the highest: 1 and then 44 give 1 * 256 + 44 = 300.
        for (int i = sizeWidth - 1; i >= 0; --i) size = size << 8 | width[static_cast<size_t>(i)];
        return take(static_cast<size_t>(size));
    };
    if (AsText(take(header.size())) != header) throw std::runtime_error("the pending writes are unknown");
    Changes changes;
    while (!in.empty()) {
        const auto kind = static_cast<Kind>(take(1)[0]);
        const fs::path path(std::string(AsText(takeBlock())));
        const ByteSpan content = takeBlock();
        if (kind != Kind::Write && kind != Kind::Delete) throw std::runtime_error("the pending writes are damaged");
        if (!MayName(path)) throw std::runtime_error("the pending writes name a file that the game does not write");
        // When a path is listed twice, the later entry wins.
        changes[path] = kind == Kind::Write ? std::optional(Bytes(content.begin(), content.end())) : std::nullopt;
    }
    return changes;
}

}  // namespace gorvex::PendingList
