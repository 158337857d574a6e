#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace hx::engine {

// A fixed set of threads, made once, that run the tasks handed to them in the order given.
// A walk that reads many folders ahead hands each read to it: a thread made and torn down per
// folder costs more than reading a folder of small files.
class ThreadPool {
public:
    // Up to `threads` threads, as many as the system gives (a limit on memory or processes may
    // give fewer); without any, each task runs in Run, on the caller's thread.
    explicit ThreadPool(unsigned threads);
    // Runs the tasks already handed over, then ends the threads.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    std::size_t Threads() const { return threads_.size(); }

    template <class F>
    std::future<std::invoke_result_t<F>> Run(F task) {
        using R = std::invoke_result_t<F>;
        auto packaged = std::make_shared<std::packaged_task<R()>>(std::move(task));
        std::future<R> result = packaged->get_future();
        Hand([packaged] { (*packaged)(); });
        return result;
    }

private:
    void Hand(std::function<void()> task);
    void Work();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;  // guarded by mutex_
    bool stopping_ = false;                    // guarded by mutex_
    std::vector<std::thread> threads_;
};

}  // namespace hx::engine
