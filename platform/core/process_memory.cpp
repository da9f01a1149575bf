#include "platform/core/process_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vellmark {

void KeepFreedMemory() {
#if defined(__GLIBC__)
    // Blocks up to the largest threshold glibc allows come from the heap, not
    // from their own mapping, and the heap's top is returned to the system
    // only beyond a quarter of a gigabyte.
    constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
    constexpr int kKeptTop = 256 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptTop);
#endif
}

}  // namespace vellmark
