/*
 * Tests ThreadPool: tasks handed to Run come back as futures and run on the pool's own threads.
 * Destroying the pool still finishes every task handed over before that. A pool made with zero
 * threads runs each task on the caller before Run returns.
 */
#include "engine/base/ThreadPool.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace hx::engine {
namespace {

// 200 tasks record their thread ids under the mutex. The results are read while the pool still
// exists. Afterwards, between one and three distinct ids must have been seen, and none of them may
// be the test's own thread.
TEST(ThreadPool, EveryTaskRunsOnOneOfTheThreadsMadeAtTheStart) {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::vector<std::future<int>> results;
    {
        ThreadPool pool(3);
        for (int i = 0; i < 200; ++i) {
            results.push_back(pool.Run([&, i] {
                std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
                return i * i;
            }));
        }
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(results[i].get(), i * i);
    }
    EXPECT_GE(threads.size(), 1u);
    EXPECT_LE(threads.size(), 3u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

// The checks come after the pool's scope ends, so all 50 increments must have happened during
// destruction at the latest. With a single worker, only one thread ever touches `ran`.
TEST(ThreadPool, TasksHandedOverBeforeTheEndStillRun) {
    int ran = 0;
    std::vector<std::future<void>> results;
    {
        ThreadPool pool(1);
        for (int i = 0; i < 50; ++i)
            results.push_back(pool.Run([&ran] { ++ran; }));
    }
    EXPECT_EQ(ran, 50);
    for (auto& result : results)
        EXPECT_EQ(result.wait_for(std::chrono::seconds(0)), std::future_status::ready);
}

// With no threads at all, the future is already ready the moment Run returns, and the task ran on
// the calling thread.
TEST(ThreadPool, WithoutThreadsATaskRunsWhenItIsHandedOver) {
    ThreadPool pool(0);
    EXPECT_EQ(pool.Threads(), 0u);
    std::thread::id ranOn;
    std::future<int> result = pool.Run([&ranOn] {
        ranOn = std::this_thread::get_id();
        return 7;
    });
    EXPECT_EQ(result.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(result.get(), 7);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace hx::engine
