/*
 * Runs the endless peer script under python3 in one of its modes, keeping its log and its record
 * of how each connection ended in the peer's own temporary folder; Stop reads that record back.
 */
#include "tests/support/EndlessPeer.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/PortPeer.h"

namespace hx::test {

namespace {

const std::string kScript = std::string(HX_TESTS_DIR) + "/standins/endless_peer.py";

const char* ModeName(EndlessAnswer answer) {
    switch (answer) {
        case EndlessAnswer::SmtpGreeting:
            return "smtp-greeting";
        case EndlessAnswer::SmtpEhlo:
            return "smtp-ehlo";
        case EndlessAnswer::HttpHeaders:
            return "http-headers";
        case EndlessAnswer::HttpBody:
            return "http-body";
    }
    return "";
}

}  // namespace

EndlessPeer::EndlessPeer(EndlessAnswer answer) {
    const PortPeer peer = StartPortPeer(
        {"/usr/bin/python3", kScript, "--mode", ModeName(answer), "--record", dir_ / "record"},
        dir_ / "peer.log");
    pid_ = peer.pid;
    input_ = peer.input;
    // Port 0 means the script never reported one; its first line of output is shown instead.
    EXPECT_NE(peer.port, 0) << "the endless peer did not start: " << peer.firstLine;
    port_ = peer.port;
}

EndlessPeer::~EndlessPeer() {
    Stop();
}

// After the first call input_ and pid_ are -1, so the destructor's Stop only reads the record
// again.
std::vector<std::string> EndlessPeer::Stop() {
    if (input_ >= 0) close(input_);  // the peer ends when its input closes
    input_ = -1;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
    std::vector<std::string> ends;
    std::ifstream in(dir_ / "record");
    for (std::string line; std::getline(in, line);)
        ends.push_back(line);
    return ends;
}

}  // namespace hx::test
