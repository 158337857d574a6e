/*
 * Handed tasks run on a fixed set of worker threads that share one queue under mutex_ and are
 * woken through ready_. When no thread could be made, Hand runs each task at once on the caller's
 * thread.
 */
#include "engine/base/ThreadPool.h"

#include <system_error>

namespace hx::engine {

ThreadPool::ThreadPool(unsigned threads) {
    try {
        for (unsigned i = 0; i < threads; ++i)
            threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // The threads made so far do the work.
    }
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (auto& thread : threads_)
        thread.join();
}

void ThreadPool::Hand(std::function<void()> task) {
    if (threads_.empty()) {
        task();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    ready_.notify_one();
}

void ThreadPool::Work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [&] { return stopping_ || !tasks_.empty(); });
            // An empty queue here implies stopping_ is set. A worker therefore returns only once
            // the queue is drained, so tasks handed over before destruction still run.
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}

}  // namespace hx::engine
