#pragma once
// How the process holds on to memory it has freed.

namespace vellmark {

// Keeps freed memory in the process for the next allocation instead of giving
// it back to the system. The calculator recalculates the whole input at every
// keystroke; a long input builds tens of megabytes of tokens and nodes, and
// memory fresh from the system costs a page fault per page each time (on a
// virtual machine that alone can take 100 ms). Kept, the next keystroke reuses
// it. Does nothing where the C library offers no such setting.
void KeepFreedMemory();

}  // namespace vellmark
