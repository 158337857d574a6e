#include "engine/copy/CopyPipeline.h"

#include <algorithm>

namespace hx::engine {

class CopyPipeline::JobObserver final : public CopyObserver {
public:
    JobObserver(Job& job, const std::atomic<bool>& cancel) : job_(job), cancel_(cancel) {}

    void Opened(std::uint64_t total, std::size_t) override { job_.total = total; }
    bool Continue() override { return !cancel_; }
    void Moved(std::uint64_t copied, std::uint64_t) override { job_.copied = copied; }

private:
    Job& job_;
    const std::atomic<bool>& cancel_;
};

CopyPipeline::CopyPipeline(platform::FileSystem& fs, unsigned workers)
    : fs_(fs), capacity_(std::max(1u, workers) * 16u) {
    for (unsigned i = 0; i < std::max(1u, workers); ++i)
        threads_.emplace_back([this] { Work(); });
}

CopyPipeline::~CopyPipeline() {
    Cancel();
    HandOver();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workReady_.notify_all();
    for (auto& thread : threads_)
        thread.join();
}

void CopyPipeline::Submit(std::string source, std::string dest, const CopyPlan& plan) {
    auto job = std::make_shared<Job>();
    job->source = std::move(source);
    job->dest = std::move(dest);
    job->plan = plan;
    order_.push_back(job);
    unsent_.push_back(std::move(job));
    if (unsent_.size() >= kBatch) HandOver();
}

void CopyPipeline::HandOver() {
    if (unsent_.empty()) return;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        for (auto& job : unsent_)
            queue_.push_back(std::move(job));
        wake = sleeping_ > 0;
    }
    unsent_.clear();
    if (wake) workReady_.notify_all();
}

std::optional<CopyPipeline::Done> CopyPipeline::TakeOldest(std::chrono::milliseconds wait) {
    if (order_.empty()) return std::nullopt;
    Job& oldest = *order_.front();
    if (!oldest.done) {
        if (wait.count() == 0) return std::nullopt;
        HandOver();  // the oldest may not have gone over yet
        std::unique_lock lock(mutex_);
        callerWaiting_ = true;
        const bool ended = jobDone_.wait_for(lock, wait, [&] { return oldest.done.load(); });
        callerWaiting_ = false;
        if (!ended) return std::nullopt;
    }
    Done done{std::move(oldest.source), std::move(oldest.dest), oldest.outcome};
    order_.pop_front();
    return done;
}

std::pair<std::uint64_t, std::uint64_t> CopyPipeline::OldestProgress() const {
    const Job& oldest = *order_.front();
    return {oldest.copied.load(), oldest.total.load()};
}

void CopyPipeline::Work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            if (queue_.empty() && !stopping_) {
                ++sleeping_;
                workReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                --sleeping_;
            }
            if (queue_.empty()) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        RunJob(*job);
    }
}

void CopyPipeline::RunJob(Job& job) {
    CopyOutcome outcome{CopyEnd::Cancelled, 0};
    if (!cancel_) {
        JobObserver observer(job, cancel_);
        outcome = CopyOneFile(fs_, job.source, job.dest, job.plan, observer);
    }
    job.outcome = outcome;
    job.done = true;
    // Only a caller that sleeps needs the wake-up; the lock makes sure it is asleep by then,
    // or has not yet looked at `done`.
    if (callerWaiting_) {
        { std::lock_guard lock(mutex_); }
        jobDone_.notify_all();
    }
}

unsigned DefaultCopyWorkers() {
    const unsigned processors = std::thread::hardware_concurrency();
    return processors < 2 ? 0 : std::min(processors, 4u);
}

}  // namespace hx::engine
