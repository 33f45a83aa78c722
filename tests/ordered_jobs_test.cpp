#include "cli/ordered_jobs.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

TEST(OrderedJobs, LaterJobsThatFinishFirstArePrintedAfterTheEarlierOnes) {
    // Job 0 waits until jobs 1 and 2 are done, so the outcomes arrive out of
    // order; they must be printed in order, each once, one print at a time.
    constexpr std::size_t kCount = 7;
    std::mutex mutex;
    std::condition_variable done;
    std::vector<std::size_t> finished;
    bool zeroWaitedInVain = false;
    std::vector<std::size_t> printed;
    std::atomic<int> printing{0};
    bool printsOverlapped = false;
    ForEachInOrder(
        kCount, 3,
        [&](std::size_t index) {
            std::unique_lock lock(mutex);
            if (index == 0) {
                zeroWaitedInVain =
                    !done.wait_for(lock, std::chrono::seconds(30), [&] { return finished.size() >= 2; });
            }
            finished.push_back(index);
            done.notify_all();
            return index;
        },
        [&](std::size_t outcome) {
            if (++printing > 1) printsOverlapped = true;
            printed.push_back(outcome);
            --printing;
            return true;
        });
    ASSERT_FALSE(zeroWaitedInVain) << "jobs 1 and 2 did not run while job 0 waited";
    EXPECT_NE(finished.front(), 0u);
    EXPECT_EQ(printed, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(printsOverlapped);
}

TEST(OrderedJobs, AStoppedPrintingEndsTheJobsSoon) {
    // The printing stops at job 1, by giving false or by throwing (which
    // comes out once the threads have ended): nothing is printed after it,
    // and few jobs beyond it are begun, though printing job 0 takes long
    // enough for the other thread to begin them all.
    constexpr std::size_t kCount = 500;
    constexpr unsigned kWorkers = 2;
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "print throws" : "print gives false");
        std::atomic<std::size_t> begun{0};
        std::vector<std::size_t> printed;
        auto run = [&] {
            ForEachInOrder(
                kCount, kWorkers,
                [&](std::size_t index) {
                    ++begun;
                    return index;
                },
                [&](std::size_t outcome) {
                    printed.push_back(outcome);
                    if (outcome == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    if (outcome == 1 && throws) throw std::runtime_error("standard output failed");
                    return outcome != 1;
                });
        };
        if (throws) {
            EXPECT_THROW(run(), std::runtime_error);
        } else {
            run();
        }
        EXPECT_EQ(printed, (std::vector<std::size_t>{0, 1}));
        EXPECT_LE(begun.load(), 2 + 4 * kWorkers);
    }
}
