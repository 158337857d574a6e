#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/copy/FileCopyCore.h"
#include "platform/FileSystem.h"

namespace hx::engine {

// Plain copies made by worker threads while the caller goes on with the next files. A backup
// of many small files is bound by the file system's work per created file, and creating names
// in one folder takes that folder's lock: so each folder's copies go to one thread while other
// threads copy into other folders, and an idle thread helps with the oldest copies waiting. The
// caller takes the results in the order it submitted them, so what it reports reads as a
// sequential run. Submit, TakeOldest and the Oldest* calls belong to one thread, the caller's.
class CopyPipeline {
public:
    // `workers` threads (at least one), or as many as the system gives: Workers() tells, and
    // without any nothing submitted is ever copied. Up to 2,048 copies per thread are in
    // flight, enough to reach several folders of a thousand files ahead of the oldest copy;
    // the first 16 per thread, and eight more for every copy taken, so a cancel soon after
    // the start stops most copies before they begin.
    //
    // A copy that finds no descriptor free is handed back and its thread ends, so the threads
    // left fit the descriptors there are; the last one waits a while for descriptors before
    // such a copy fails.
    CopyPipeline(platform::FileSystem& fs, unsigned workers);
    // Cancels what has not been committed yet and waits for the threads.
    ~CopyPipeline();
    CopyPipeline(const CopyPipeline&) = delete;
    CopyPipeline& operator=(const CopyPipeline&) = delete;

    struct Done {
        std::string source;
        std::string dest;
        CopyOutcome outcome;
    };

    std::size_t Workers() const { return threads_.size(); }
    std::size_t InFlight() const { return order_.size(); }
    bool Full() const { return order_.size() >= Capacity(); }
    std::size_t Capacity() const {
        return std::min(capacity_, lanes_.size() * std::size_t{16} + taken_ * 8);
    }
    void Submit(std::string source, std::string dest, const CopyPlan& plan);
    // The oldest copy once it has ended, or nothing if it has not ended within `wait`.
    std::optional<Done> TakeOldest(std::chrono::milliseconds wait);
    // Copies not started yet end as cancelled, running ones before their next step; a copy
    // already renamed into place stays copied.
    void Cancel() { cancel_ = true; }
    // How many of the oldest copies must be taken before no copy in flight writes into a
    // folder ("/"-terminated) for which `writesInto` holds; 0 when none does.
    std::size_t OldestUpToLastInto(
        const std::function<bool(std::string_view folder)>& writesInto) const;

    // The oldest copy while it runs: its source and the bytes copied of its size.
    const std::string& OldestSource() const { return order_.front()->source; }
    std::pair<std::uint64_t, std::uint64_t> OldestProgress() const;

private:
    struct Job {
        std::string source;
        std::string dest;
        CopyPlan plan;
        std::uint64_t number = 0;  // in the order submitted
        std::atomic<std::uint64_t> copied{0};
        std::atomic<std::uint64_t> total{0};
        CopyOutcome outcome;  // written before `done` is set
        std::atomic<bool> done{false};

        std::string_view Folder() const {
            return std::string_view(dest).substr(0, dest.rfind('/') + 1);
        }
    };
    using Lane = std::deque<std::shared_ptr<Job>>;
    class JobObserver;
    static constexpr std::size_t kBatch = 8;
    static constexpr std::size_t kRun = 16;

    // Hands the jobs submitted since the last hand-over to the workers. Jobs go over in
    // batches and a thread is woken only when one sleeps: a wake-up per file would cost as
    // much as a small file's copy. Each new folder goes to the lane with the least work.
    void HandOver();
    // Up to kRun jobs from the worker's own lane, or else from the front of the lane that
    // holds the oldest job; nothing when every lane is empty. Under `mutex_`.
    std::vector<std::shared_ptr<Job>> TakeRun(std::size_t own);
    // The live lane with the fewest jobs. Under `mutex_`.
    std::size_t LeastLoadedLane() const;
    void Work(std::size_t own);
    // Copies the job and marks it done; false, leaving it undone, when it found no descriptor
    // free and `last` is not set: the thread may end and leave its descriptors to the others.
    bool RunJob(Job& job, bool last);
    // Ends the worker `own` unless it is the last one: its own lane and the jobs of `run` from
    // `from` on go to the least loaded live lane. False when it is the last.
    bool Retire(std::size_t own, std::vector<std::shared_ptr<Job>>& run, std::size_t from);

    platform::FileSystem& fs_;
    const std::size_t capacity_;
    std::deque<std::shared_ptr<Job>> order_;    // submitted, not taken; the caller's alone
    std::vector<std::shared_ptr<Job>> unsent_;  // submitted, not handed over; the caller's
    std::uint64_t submitted_ = 0;               // the caller's
    std::size_t taken_ = 0;                     // the caller's
    std::string laneFolder_;                    // the folder last handed over; the caller's
    std::size_t lastLane_ = 0;                  // and its lane
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable jobDone_;
    std::vector<Lane> lanes_;    // one per worker; guarded by mutex_
    std::vector<char> retired_;  // per lane: no thread works it; guarded by mutex_
    std::size_t live_ = 0;       // threads at work; guarded by mutex_
    unsigned sleeping_ = 0;      // workers waiting for work; guarded by mutex_
    bool stopping_ = false;      // guarded by mutex_
    std::atomic<bool> callerWaiting_{false};
    std::atomic<std::uint64_t> awaited_{0};  // the job the caller waits for, when it waits
    std::atomic<bool> cancel_{false};
    std::vector<std::thread> threads_;
};

// Worker threads for plain copies on this machine: none on a single processor.
unsigned DefaultCopyWorkers();

// What a worker holds open at most while it copies a file (the source, the copy, their folders,
// the process's descriptor folder and one more on the way), and what the calling thread keeps
// free for its own work meanwhile (folders it makes or reads, the logs).
inline constexpr unsigned kDescriptorsPerWorker = 7;
inline constexpr unsigned kDescriptorsForCaller = 10;

// Of `wanted` workers, as many as `freeDescriptors` leave room for; all of them when nothing
// limits the descriptors.
unsigned WorkersWithinDescriptors(unsigned wanted, std::optional<unsigned> freeDescriptors);

}  // namespace hx::engine
