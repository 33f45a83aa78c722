#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

// The processors this process may run on: those of its affinity where the C
// library can tell them (sched_getaffinity is glibc's), else all there are.
unsigned AvailableProcessors();

// Runs `worker` on `count` threads at once, this one among them, and returns
// when all have ended, however they end. Where no further thread can be had,
// it runs on those there are, this one at least.
void RunOnThreads(unsigned count, const std::function<void()>& worker);

// Runs `work` for each index from 0 to `count` - 1 on `workers` threads at
// once (this one among them) and hands the outcomes to `print` in the order
// of the indexes, each as soon as it and all before it are done; `print`
// gives false to stop (standard output failed), after which no further index
// is begun. Whichever thread finishes the index next in line prints it and
// any done after it, one thread at a time, so no thread sits waiting to
// print. Threads run at most a few indexes ahead of the printing, so a stop
// leaves little work done beyond it and few outcomes wait. `work` must not
// throw; an exception from `print` is thrown again once every thread has
// ended.
template <typename Work, typename Print>
void ForEachInOrder(std::size_t count, unsigned workers, Work work, Print print) {
    using Outcome = std::invoke_result_t<Work&, std::size_t>;
    workers = static_cast<unsigned>(std::min<std::size_t>(workers, count));
    if (workers <= 1) {
        for (std::size_t index = 0; index < count; ++index) {
            if (!print(work(index))) return;
        }
        return;
    }

    std::mutex mutex;
    std::condition_variable moved;  // the printing moved on, or stopped
    std::vector<std::unique_ptr<Outcome>> outcomes(count);
    std::size_t next = 0;
    std::size_t printed = 0;
    bool printing = false;
    bool stop = false;
    std::exception_ptr printFailure;
    const std::size_t ahead = 4 * static_cast<std::size_t>(workers);

    auto worker = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            moved.wait(lock, [&] { return stop || next >= count || next < printed + ahead; });
            if (stop || next >= count) return;
            const std::size_t index = next++;
            lock.unlock();
            auto outcome = std::make_unique<Outcome>(work(index));
            lock.lock();
            outcomes[index] = std::move(outcome);
            if (printing) continue;  // the printing thread will come to it
            printing = true;
            while (!stop && printed < count && outcomes[printed]) {
                const std::unique_ptr<Outcome> ready = std::move(outcomes[printed]);
                lock.unlock();
                bool printedWell = false;
                try {
                    printedWell = print(std::move(*ready));
                } catch (...) {
                    lock.lock();
                    printFailure = std::current_exception();
                    lock.unlock();
                }
                lock.lock();
                ++printed;
                if (!printedWell) stop = true;
                moved.notify_all();
            }
            printing = false;
        }
    };
    RunOnThreads(workers, worker);
    if (printFailure) std::rethrow_exception(printFailure);
}
