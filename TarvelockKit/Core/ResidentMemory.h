#pragma once

namespace tarvelock {

// The C library keeps memory that a large status freed for its next allocations, resident;
// after a large status is let go it is handed back to the system.
class ResidentMemory {
public:
    static void giveBack();
};

} // namespace tarvelock
