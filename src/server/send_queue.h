// Entries that wait for the server. An exchange notes how far the queue reached when it was sent, and after a good
// reply removes just that much: later entries stay, also when exchanges overlap.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace gorvex {

// The number of entries that a queue had ever held in this run.
enum class QueueMark : size_t {};

template <class Entry>
class SendQueue {
public:
    std::vector<Entry> entries;

    QueueMark mark() const { return QueueMark{removed_ + entries.size()}; }

    // False when nothing was left to remove.
    bool RemoveUpTo(QueueMark mark) {
        const size_t end = std::clamp(static_cast<size_t>(mark), removed_, removed_ + entries.size());
        const size_t count = end - removed_;
        entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count));
        removed_ = end;
        return count > 0;
    }

private:
    size_t removed_ = 0;
};

}  // namespace gorvex
