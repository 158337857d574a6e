/*
 * Runs system tools as child processes and uses them to build a disk for a test: a sparse image
 * file, a file system made on it, a loop device attached to it, and a mount on a folder inside the
 * disk's own temporary folder. Each failing step leaves a reason in unavailable_ and stops there.
 * The destructor undoes only the steps that took place, unmounting before it detaches.
 */
#include "tests/support/ScratchDisk.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace hx::test {

int RunTool(const std::vector<std::string>& argv, std::string* output) {
    TempDir scratch;
    const std::string outFile = scratch / "out";
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Standard output goes to a file in this call's own temporary folder only when the caller
    // asked for it; error output is always discarded.
    posix_spawn_file_actions_addopen(&actions, 1, output ? outFile.c_str() : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The tools live in the system folders, which a test's environment may leave off PATH.
    std::vector<std::string> env{"PATH=/usr/sbin:/usr/bin:/sbin:/bin", "LANG=C"};
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return -1;
    int status = 0;
    // A tool ended by a signal counts as not run and gives -1, like one that could not be started.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    if (output) {
        std::ifstream in(outFile, std::ios::binary);
        output->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // Trailing newlines and spaces are cut, so losetup's "/dev/loop3\n" becomes "/dev/loop3",
        // ready to pass as an argument.
        while (!output->empty() && (output->back() == '\n' || output->back() == ' '))
            output->pop_back();
    }
    return WEXITSTATUS(status);
}

ScratchDisk::ScratchDisk(Kind kind, std::uint64_t megabytes) {
    if (geteuid() != 0) {
        unavailable_ = "needs root for loop devices and mounts";
        return;
    }
    const bool exfat = kind == Kind::Exfat;
    const std::string image = dir_ / "disk.img";
    mountPoint_ = dir_ / "mnt";
    MakeDirs(mountPoint_);
    if (RunTool({"truncate", "-s", std::to_string(megabytes) + "M", image}) != 0) {
        unavailable_ = "truncate failed";
        return;
    }
    const std::vector<std::string> mkfs = exfat
                                              ? std::vector<std::string>{"mkfs.exfat", image}
                                              : std::vector<std::string>{"mkfs.ext4", "-q", image};
    if (RunTool(mkfs) != 0) {
        unavailable_ = mkfs[0] + " missing or failed";
        return;
    }
    if (RunTool({"losetup", "--find", "--show", image}, &device_) != 0 || device_.empty()) {
        // Cleared so that the destructor detaches nothing. Once losetup has succeeded, device_
        // stays set even if the mount then fails, and the destructor detaches it.
        device_.clear();
        unavailable_ = "no loop device";
        return;
    }
    const std::vector<std::string> mount =
        exfat ? std::vector<std::string>{"mount.exfat-fuse", device_, mountPoint_}
              : std::vector<std::string>{"mount", "-t", "ext4", device_, mountPoint_};
    if (RunTool(mount) != 0) {
        unavailable_ = mount[0] + " missing or refused";
        return;
    }
    mounted_ = true;
}

ScratchDisk::~ScratchDisk() {
    // A lazy unmount lets a FUSE daemon or a held file finish first.
    if (mounted_ && RunTool({"umount", mountPoint_}) != 0) RunTool({"umount", "-l", mountPoint_});
    // Detached at once, or by the kernel as soon as the last user lets go.
    if (!device_.empty()) RunTool({"losetup", "-d", device_});
}

bool ScratchDisk::DetachLazily() {
    if (!mounted_ || RunTool({"umount", "-l", mountPoint_}) != 0) return false;
    // Marked unmounted so the destructor skips its umount; it still detaches the loop device.
    mounted_ = false;
    return true;
}

}  // namespace hx::test
