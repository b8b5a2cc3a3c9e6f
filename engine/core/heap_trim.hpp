#pragma once

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

// Memory freed on this thread that was allocated on a worker lies in that worker's own heap,
// which keeps it for the worker's next use instead of serving this thread: this gives every
// heap's free memory back to the system (glibc only; elsewhere it does nothing).
inline void returnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace engine
