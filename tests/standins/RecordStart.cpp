// A stand-in for a program the main window starts (a log viewer, the option tool): it writes
// how it was started (arguments, working folder, open descriptors) to $HX_RECORD_FILE and, when
// $HX_RECORD_WAIT names a file, keeps running until that file exists or its folder is gone.
#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    const char* record = std::getenv("HX_RECORD_FILE");
    if (!record || !*record) return 0;
    std::set<int> fds;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            const int fd = std::atoi(entry->d_name);
            if (fd != dirfd(dir)) fds.insert(fd);
        }
        closedir(dir);
    }
    const std::string temp = std::string(record) + ".part";
    {
        std::ofstream out(temp, std::ios::binary);
        for (int i = 1; i < argc; ++i)
            out << "arg=" << argv[i] << '\n';
        char cwd[4096] = {};
        out << "cwd=" << (getcwd(cwd, sizeof cwd) ? cwd : "?") << '\n';
        out << "fds=";
        for (int fd : fds)
            out << fd << ' ';
        out << '\n';
    }
    std::rename(temp.c_str(), record);
    if (const char* wait = std::getenv("HX_RECORD_WAIT")) {
        // A test that stopped early removes its folder without making the file: no reason to
        // keep its output open any longer.
        const std::filesystem::path folder = std::filesystem::path(wait).parent_path();
        for (int i = 0; i < 3000 && !std::filesystem::exists(wait); ++i) {
            if (!std::filesystem::is_directory(folder)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    return 0;
}
