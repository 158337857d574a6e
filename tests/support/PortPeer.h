#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace hx::test {

// A helper server the tests start: it reads nothing but waits for its input to close, and
// announces the port it listens on as "PORT n" on its first output line.
struct PortPeer {
    pid_t pid = -1;
    int input = -1;  // closing it ends the peer
    int port = 0;    // 0 when the peer did not announce one
    std::string firstLine;
};

// Starts args[0] (a full path) with args; its error output goes to errorLog.
PortPeer StartPortPeer(const std::vector<std::string>& args, const std::string& errorLog);

}  // namespace hx::test
