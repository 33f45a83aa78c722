#include "cli/ordered_jobs.h"

#include <sched.h>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

unsigned AvailableProcessors() {
#if defined(__GLIBC__)
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return static_cast<unsigned>(count);
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

void RunOnThreads(unsigned count, const std::function<void()>& worker) {
    std::vector<std::thread> threads;
    // Joined however this is left, as std::jthread would be (not every
    // standard library has it yet).
    struct JoinAll {
        std::vector<std::thread>& threads;
        ~JoinAll() {
            for (std::thread& thread : threads) thread.join();
        }
    } joinAll{threads};
    for (unsigned w = 1; w < count; ++w) {
        try {
            threads.emplace_back(worker);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the work goes to those there are
        }
    }
    worker();
}
