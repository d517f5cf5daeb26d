#pragma once

#include <cstddef>

namespace tarvelock {

// How much of the process's memory stays resident, and how it comes in.
class ResidentMemory {
public:
    // The C library keeps memory that a large status freed for its next allocations, resident;
    // this hands what it holds free back to the system.
    // Every thread of a process that uses this allocates from the one heap of the C library
    // (see ResidentMemory.cpp), so that this gives back what any of them freed.
    static void giveBack();

    // Asks for the whole pages inside `size` bytes at `data`, which are about to be written
    // from start to end, to come in two megabytes at a time where the system allows: a large
    // fresh buffer otherwise pays a fault per page. Does nothing for a buffer of a few pages.
    static void preferLargePages(void* data, std::size_t size);
};

} // namespace tarvelock
