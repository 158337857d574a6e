#include "engine/copy/CopyPipeline.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <system_error>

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

namespace {

// How often, and how long apart, the last worker looks for a descriptor again before a copy
// fails for want of one: a second in all.
constexpr int kDescriptorWaits = 50;
constexpr std::chrono::milliseconds kDescriptorWait{20};

bool OutOfDescriptors(const CopyOutcome& outcome) {
    return outcome.end == CopyEnd::Failed && (outcome.error == EMFILE || outcome.error == ENFILE);
}

}  // namespace

CopyPipeline::CopyPipeline(platform::FileSystem& fs, unsigned workers)
    : fs_(fs),
      capacity_(std::max(1u, workers) * std::size_t{2048}),
      lanes_(std::max(1u, workers)),
      retired_(lanes_.size(), 1) {
    // The threads wait for the lock until every lane knows whether a thread works it.
    std::lock_guard lock(mutex_);
    try {
        for (std::size_t i = 0; i < lanes_.size(); ++i) {
            threads_.emplace_back([this, i] { Work(i); });
            retired_[i] = 0;
            ++live_;
        }
    } catch (const std::system_error&) {
        // A limit on memory or processes: the threads made so far do the copies.
    }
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
    job->number = submitted_++;
    order_.push_back(job);
    unsent_.push_back(std::move(job));
    if (unsent_.size() >= kBatch) HandOver();
}

void CopyPipeline::HandOver() {
    if (unsent_.empty()) return;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        for (auto& job : unsent_) {
            if (job->Folder() != laneFolder_ || retired_[lastLane_]) {
                laneFolder_ = job->Folder();
                lastLane_ = LeastLoadedLane();
            }
            lanes_[lastLane_].push_back(std::move(job));
        }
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
        awaited_ = oldest.number;
        callerWaiting_ = true;
        const bool ended = jobDone_.wait_for(lock, wait, [&] { return oldest.done.load(); });
        callerWaiting_ = false;
        if (!ended) return std::nullopt;
    }
    Done done{std::move(oldest.source), std::move(oldest.dest), oldest.outcome};
    order_.pop_front();
    ++taken_;
    return done;
}

std::pair<std::uint64_t, std::uint64_t> CopyPipeline::OldestProgress() const {
    const Job& oldest = *order_.front();
    return {oldest.copied.load(), oldest.total.load()};
}

std::size_t CopyPipeline::OldestUpToLastInto(
    const std::function<bool(std::string_view folder)>& writesInto) const {
    for (std::size_t i = order_.size(); i > 0; --i) {
        if (writesInto(order_[i - 1]->Folder())) return i;
    }
    return 0;
}

std::vector<std::shared_ptr<CopyPipeline::Job>> CopyPipeline::TakeRun(std::size_t own) {
    Lane* from = &lanes_[own];
    if (from->empty()) {
        from = nullptr;
        for (Lane& lane : lanes_) {
            if (!lane.empty() && (!from || lane.front()->number < from->front()->number))
                from = &lane;
        }
        if (!from) return {};
    }
    const std::size_t count = std::min(kRun, from->size());
    std::vector<std::shared_ptr<Job>> run(std::make_move_iterator(from->begin()),
                                          std::make_move_iterator(from->begin() + count));
    from->erase(from->begin(), from->begin() + count);
    return run;
}

std::size_t CopyPipeline::LeastLoadedLane() const {
    std::size_t least = lanes_.size();
    for (std::size_t i = 0; i < lanes_.size(); ++i) {
        if (!retired_[i] && (least == lanes_.size() || lanes_[i].size() < lanes_[least].size()))
            least = i;
    }
    return least == lanes_.size() ? 0 : least;
}

void CopyPipeline::Work(std::size_t own) {
    // A lane's copies come in runs of one folder, and the pipeline lives for one run.
    const platform::CopyFolderReuse reuse;
    for (;;) {
        std::vector<std::shared_ptr<Job>> run;
        {
            std::unique_lock lock(mutex_);
            run = TakeRun(own);
            if (run.empty() && !stopping_) {
                ++sleeping_;
                workReady_.wait(lock, [&] {
                    run = TakeRun(own);
                    return stopping_ || !run.empty();
                });
                --sleeping_;
            }
            if (run.empty()) return;
        }
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (RunJob(*run[i], false)) continue;
            if (Retire(own, run, i)) return;
            RunJob(*run[i], true);
        }
    }
}

bool CopyPipeline::Retire(std::size_t own, std::vector<std::shared_ptr<Job>>& run,
                          std::size_t from) {
    {
        std::lock_guard lock(mutex_);
        if (live_ <= 1) return false;
        --live_;
        retired_[own] = 1;
        Lane& heir = lanes_[LeastLoadedLane()];
        std::vector<std::shared_ptr<Job>> jobs(run.begin() + static_cast<std::ptrdiff_t>(from),
                                               run.end());
        jobs.insert(jobs.end(), lanes_[own].begin(), lanes_[own].end());
        jobs.insert(jobs.end(), heir.begin(), heir.end());
        lanes_[own].clear();
        // In the order submitted, as the caller takes them.
        std::sort(jobs.begin(), jobs.end(),
                  [](const auto& a, const auto& b) { return a->number < b->number; });
        heir.assign(jobs.begin(), jobs.end());
    }
    workReady_.notify_all();
    return true;
}

bool CopyPipeline::RunJob(Job& job, bool last) {
    CopyOutcome outcome{CopyEnd::Cancelled, 0};
    for (int wait = 0; !cancel_; ++wait) {
        JobObserver observer(job, cancel_);
        outcome = CopyOneFile(fs_, job.source, job.dest, job.plan, observer);
        if (!OutOfDescriptors(outcome)) break;
        job.copied = 0;
        if (!last) return false;
        if (wait == kDescriptorWaits) break;
        std::this_thread::sleep_for(kDescriptorWait);
    }
    job.outcome = outcome;
    job.done = true;
    // Only a caller that sleeps on this very job needs the wake-up; the lock makes sure it is
    // asleep by then, or has not yet looked at `done`.
    if (callerWaiting_ && awaited_ == job.number) {
        { std::lock_guard lock(mutex_); }
        jobDone_.notify_all();
    }
    return true;
}

unsigned DefaultCopyWorkers() {
    // A run of small files is bound by the kernel's work per created file, which spreads over
    // the processors: eight threads copy such a tree as fast as eight cp processes.
    const unsigned processors = std::thread::hardware_concurrency();
    return processors < 2 ? 0 : std::min(processors, 8u);
}

unsigned WorkersWithinDescriptors(unsigned wanted, std::optional<unsigned> freeDescriptors) {
    if (!freeDescriptors) return wanted;
    if (*freeDescriptors <= kDescriptorsForCaller) return 0;
    return std::min(wanted, (*freeDescriptors - kDescriptorsForCaller) / kDescriptorsPerWorker);
}

}  // namespace hx::engine
