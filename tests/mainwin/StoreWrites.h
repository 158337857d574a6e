#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <string>

namespace hx::test {

// Counts the updates of a settings store: each one opens the store's lock file, and the kernel
// queues one event per open, so the count needs no hook in the program. (An update that
// changes nothing leaves the file itself alone, so its renames would not count them all.)
class StoreWrites {
public:
    explicit StoreWrites(const std::string& storePath) {
        const std::size_t slash = storePath.rfind('/');
        name_ = storePath.substr(slash + 1) + ".lock";
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) inotify_add_watch(fd_, storePath.substr(0, slash).c_str(), IN_OPEN);
    }
    ~StoreWrites() {
        if (fd_ >= 0) ::close(fd_);
    }
    StoreWrites(const StoreWrites&) = delete;
    StoreWrites& operator=(const StoreWrites&) = delete;

    // Writes since the last call.
    int Take() {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        ssize_t got;
        while (fd_ >= 0 && (got = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* p = buffer; p < buffer + got;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                if (event->len > 0 && name_ == event->name) ++count;
                p += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    int fd_ = -1;
    std::string name_;
};

}  // namespace hx::test
