#include "platform/linux/PeriodicWriteBack.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace hx::platform::linux_impl {

std::unique_ptr<BackgroundWriteBack> PeriodicWriteBack::Start(const std::string& path,
                                                              std::chrono::milliseconds period) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    try {
        return std::unique_ptr<BackgroundWriteBack>(new PeriodicWriteBack(fd, period));
    } catch (const std::system_error&) {
        // No thread to be had: the run goes on, and its final flush writes everything.
        close(fd);
        return nullptr;
    }
}

PeriodicWriteBack::PeriodicWriteBack(int fd, std::chrono::milliseconds period)
    : fd_(fd), thread_([this, period] { Run(period); }) {}

PeriodicWriteBack::~PeriodicWriteBack() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    thread_.join();
    close(fd_);
}

void PeriodicWriteBack::Run(std::chrono::milliseconds period) {
    std::unique_lock lock(mutex_);
    while (!stop_.wait_for(lock, period, [this] { return stopping_; })) {
        lock.unlock();
        // A failure here is the final flush's to report: it writes the same data again.
        (void)syncfs(fd_);
        lock.lock();
    }
}

}  // namespace hx::platform::linux_impl
