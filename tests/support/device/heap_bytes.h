// What the heap holds now, under the sanitizers or without them, for the checks that memory stays flat.
#pragma once

#include <malloc.h>
#include <sanitizer/allocator_interface.h>

#include <cstddef>

namespace gorvex::test {

inline size_t HeapBytes() {
#if __has_feature(address_sanitizer)
    return __sanitizer_get_current_allocated_bytes();
#else
    const auto heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

}  // namespace gorvex::test
