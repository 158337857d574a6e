/*
 * Answers questions about the file system under a path by reading the kernel's mount table and
 * sysfs. Each query first resolves the path, or its nearest existing ancestor, through
 * ExistingAncestor. Describe then chooses the longest mount point that holds it using HoldingMount
 * and gathers that mount's type, device, removability and label, while Space asks statvfs.
 * ProbeWrite tests whether a folder accepts new files by creating a uniquely named one and
 * removing it. One static LinuxVolumes serves every caller through SystemVolumes.
 */
#include "platform/Volumes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace hx::platform {

namespace {

// One line of the mount table: the device number split into major and minor, the place it is
// mounted, its file system type and its source.
struct MountEntry {
    unsigned major = 0, minor = 0;
    std::string mountPoint, fsType, source;
};

// Mount table fields escape blanks, tabs, newlines and backslashes as octal.
std::string UnescapeOctal(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a backslash followed by three octal digits is decoded, so "\040" gives a blank
        // while "\09x" is copied unchanged.
        if (text[i] == '\\' && i + 3 < text.size()) {
            int value = 0;
            bool digits = true;
            for (std::size_t k = 1; k <= 3; ++k) {
                char c = text[i + k];
                if (c < '0' || c > '7') digits = false;
                value = value * 8 + (c - '0');
            }
            if (digits) {
                out.push_back(static_cast<char>(value));
                i += 3;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::vector<MountEntry> ReadMountTable() {
    std::vector<MountEntry> entries;
    std::ifstream in("/proc/self/mountinfo");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string id, parent, devno, root, point, options, word;
        // The fields are mount id, parent id, major:minor, root, mount point and options, then
        // optional fields up to a lone "-", after which come the type and the source.
        fields >> id >> parent >> devno >> root >> point >> options;
        while (fields >> word && word != "-") {
        }
        MountEntry entry;
        fields >> entry.fsType >> entry.source;
        std::sscanf(devno.c_str(), "%u:%u", &entry.major, &entry.minor);
        entry.mountPoint = UnescapeOctal(point);
        entry.source = UnescapeOctal(entry.source);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The path itself or its nearest existing ancestor, with symlinks resolved.
Result<std::string> ExistingAncestor(const std::string& path) {
    if (path.empty() || path[0] != '/') return Result<std::string>::Error(EINVAL);
    std::string probe = path;
    for (;;) {
        std::array<char, PATH_MAX> resolved{};
        if (::realpath(probe.c_str(), resolved.data())) return std::string(resolved.data());
        // ENOENT and ENOTDIR mean part of the path is missing, so the last component is dropped
        // and the parent is tried; any other error ends the search. For example, "/a/b/c/" becomes
        // "/a/b", then "/a", then "/".
        if (errno != ENOENT && errno != ENOTDIR) return Result<std::string>::Error(errno);
        while (probe.size() > 1 && probe.back() == '/')
            probe.pop_back();
        std::size_t slash = probe.rfind('/');
        probe = slash == 0 ? std::string("/") : probe.substr(0, slash);
    }
}

std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// A partition reports removability through its whole disk.
bool IsRemovable(unsigned major, unsigned minor) {
    std::string base = "/sys/dev/block/" + std::to_string(major) + ":" + std::to_string(minor);
    std::array<char, PATH_MAX> resolved{};
    // realpath follows the sysfs link to the device's directory. A partition has no removable file
    // of its own, so the parent directory, which is the whole disk, is read instead; only "1"
    // counts as removable.
    if (!::realpath(base.c_str(), resolved.data())) return false;
    std::string dir = resolved.data();
    std::string value = ReadFirstLine(dir + "/removable");
    if (value.empty()) value = ReadFirstLine(dir.substr(0, dir.rfind('/')) + "/removable");
    return value == "1";
}

bool IsNetworkType(const std::string& type) {
    static const char* const kTypes[] = {"cifs",  "smb3", "smbfs",      "nfs",  "nfs4",
                                         "ncpfs", "afs",  "fuse.sshfs", "ceph", "9p"};
    for (const char* t : kTypes)
        if (type == t) return true;
    return false;
}

// udev names the labelled devices in /dev/disk/by-label, escaping bytes as \xHH.
std::string LabelOf(const std::string& device) {
    std::array<char, PATH_MAX> target{};
    if (device.empty() || device[0] != '/' || !::realpath(device.c_str(), target.data())) return {};
    DIR* dir = ::opendir("/dev/disk/by-label");
    if (!dir) return {};
    std::string label;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::array<char, PATH_MAX> link{};
        // A label entry matches when it and the device resolve to the same node.
        if (!::realpath(("/dev/disk/by-label/" + name).c_str(), link.data())) continue;
        if (std::string(link.data()) != target.data()) continue;
        for (std::size_t i = 0; i < name.size(); ++i) {
            // udev's "\xHH" becomes one byte, so "My\x20Disk" reads "My Disk".
            if (name.compare(i, 2, "\\x") == 0 && i + 3 < name.size()) {
                label.push_back(
                    static_cast<char>(std::strtol(name.substr(i + 2, 2).c_str(), nullptr, 16)));
                i += 3;
            } else {
                label.push_back(name[i]);
            }
        }
        break;
    }
    ::closedir(dir);
    return label;
}

class LinuxVolumes : public Volumes {
public:
    Result<VolumeFacts> Describe(const std::string& path) const override {
        auto existing = ExistingAncestor(path);
        if (!existing) return existing.status();
        std::vector<MountEntry> table = ReadMountTable();
        std::vector<std::string> points;
        for (const auto& e : table)
            points.push_back(e.mountPoint);
        // Mount points are matched against the resolved path, so a symlink into another mount
        // counts for the mount it leads to.
        std::string point = HoldingMount(*existing, points.data(), points.size());
        if (point.empty()) return Result<VolumeFacts>::Error(ENOENT);
        // The last mount on a point is the one in view.
        const MountEntry* found = nullptr;
        for (const auto& e : table)
            if (e.mountPoint == point) found = &e;
        VolumeFacts facts;
        facts.mountPoint = point;
        facts.fsType = found->fsType;
        facts.device = found->source;
        facts.network = IsNetworkType(found->fsType);
        // An optical disc is recognised by its file system type or by a source device named
        // /dev/sr.
        facts.optical = found->fsType == "iso9660" || found->fsType == "udf" ||
                        found->source.rfind("/dev/sr", 0) == 0;
        // Network mounts are never reported as removable, whatever their device numbers.
        facts.removable = !facts.network && IsRemovable(found->major, found->minor);
        facts.label = LabelOf(found->source);
        return facts;
    }

    Result<DiskSpace> Space(const std::string& path) const override {
        auto existing = ExistingAncestor(path);
        if (!existing) return existing.status();
        struct statvfs info {};
        if (::statvfs(existing->c_str(), &info) != 0) return Result<DiskSpace>::Error(errno);
        DiskSpace space;
        space.totalBytes = static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize;
        // f_bavail counts the blocks that unprivileged users may take, and f_frsize is the unit in
        // which block counts are given.
        space.freeBytes = static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
        return space;
    }

    Status ProbeWrite(const std::string& folder) const override {
        std::random_device random;
        std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
        // Up to 16 names are tried, each with a new random number after the process id; only a
        // name clash moves on to the next try, and any other open failure is returned.
        for (int attempt = 0; attempt < 16; ++attempt) {
            std::string name = dir + ".HXDUMMY-" + std::to_string(::getpid()) + "-" +
                               std::to_string(random()) + ".TMP";
            int fd =
                ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                return Status::Error(errno);
            }
            int closed = ::close(fd);
            int closeError = errno;
            ::unlink(name.c_str());  // a failed removal does not count
            // A failed close is reported because the written data may not have been stored.
            return closed == 0 ? Status::Ok() : Status::Error(closeError);
        }
        return Status::Error(EEXIST);
    }
};

}  // namespace

std::string HoldingMount(const std::string& path, const std::string* mountPoints,
                         std::size_t count) {
    std::string best;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& point = mountPoints[i];
        // A mount point holds the path when the two are equal or the point is followed by a slash,
        // so "/mnt/a" holds "/mnt/a/x" but not "/mnt/ab". "/" holds every path, the longest match
        // wins, and no points give an empty string.
        bool holds = point == "/" || (path.compare(0, point.size(), point) == 0 &&
                                      (path.size() == point.size() || path[point.size()] == '/'));
        if (holds && point.size() > best.size()) best = point;
    }
    return best;
}

const Volumes& SystemVolumes() {
    static const LinuxVolumes volumes;
    return volumes;
}

}  // namespace hx::platform
