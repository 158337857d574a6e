#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/FileSystem.h"

namespace hx::platform::linux_impl {

// A thread that flushes the file system of one open folder (syncfs) every `period` until it
// ends. Each flush writes what the copies left since the last one, while they go on.
class PeriodicWriteBack final : public BackgroundWriteBack {
public:
    // Nothing when `path` cannot be opened.
    static std::unique_ptr<BackgroundWriteBack> Start(const std::string& path,
                                                      std::chrono::milliseconds period);
    ~PeriodicWriteBack() override;
    PeriodicWriteBack(const PeriodicWriteBack&) = delete;
    PeriodicWriteBack& operator=(const PeriodicWriteBack&) = delete;

private:
    PeriodicWriteBack(int fd, std::chrono::milliseconds period);
    void Run(std::chrono::milliseconds period);

    const int fd_;
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;  // guarded by mutex_
    std::thread thread_;     // last: starts once the rest is ready
};

}  // namespace hx::platform::linux_impl
