/*
 * Starts a helper program with one pipe on its standard input and another on its standard output,
 * reads its first output line, and returns the pid, the input's write end and the announced port.
 * Both pipes are close-on-exec, so the child keeps only the ends duplicated onto 0 and 1.
 */
#include "tests/support/PortPeer.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace hx::test {

PortPeer StartPortPeer(const std::vector<std::string>& args, const std::string& errorLog) {
    PortPeer peer;
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) return peer;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return peer;
    }
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // What the peer says about refused requests goes to its own file, not the test's output.
    posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends at once, so the read below sees end of file if the child
    // exits without a newline, and the child sees end of input once `input` is closed.
    close(in[0]);
    close(out[1]);
    if (!started) {
        close(in[1]);
        close(out[0]);
        return peer;
    }
    peer.pid = pid;
    peer.input = in[1];
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        peer.firstLine += c;
    close(out[0]);
    // A first line "PORT 8025" gives 8025; any other first line leaves the port at 0.
    if (peer.firstLine.rfind("PORT ", 0) == 0) peer.port = std::stoi(peer.firstLine.substr(5));
    return peer;
}

}  // namespace hx::test
