#pragma once

#include <cstddef>
#include <functional>

namespace tarvelock {

// Runs the steps of a loop side by side: on the calling thread and on a few helper threads
// that wait between loops, so that a loop pays no thread start. Steps are handed out one at a
// time in order, so steps of uneven cost even out.
class ParallelLoop {
public:
    // Runs `step(i)` once for every i below `count` and returns when all have run. Steps run
    // in any order and at the same time; `step` must not throw. A loop started while another
    // one runs runs on the calling thread alone.
    static void run(std::size_t count, const std::function<void(std::size_t)>& step);

    // How many threads a loop runs on, the calling one included. The helpers start with the
    // first loop of more than one step.
    static std::size_t threadCount();

    // The name the helper threads carry (in /proc/PID/task/TID/comm).
    static constexpr const char* helperName = "loop helper";

    // Ends the helper threads, and with them what each keeps for its next steps, once the loop
    // that runs on them, if any, has finished; the next loop starts them again.
    static void letGo();
};

} // namespace tarvelock
