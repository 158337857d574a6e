#pragma once

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>

#include "tests/support/TempDir.h"

namespace hx::test {

// A stand-in for the SQL client, run by /usr/bin/python3: it records each call (arguments,
// password variable, input, descriptor count, session) and a copy of its script in `record`,
// prints HXSTANDIN_OUTPUT ("%n": the call's number) HXSTANDIN_REPEAT times (once when unset,
// without end when negative: until it is interrupted), and exits with HXSTANDIN_EXIT. With
// HXSTANDIN_WAIT_FOR set it prints "waiting" and waits for that file, 20 seconds at most.
inline constexpr const char* kStandInClient = R"(#!/usr/bin/python3
import itertools, json, os, sys, time
record = os.environ["HXSTANDIN_RECORD"]
call = len([n for n in os.listdir(record) if n.startswith("call-")]) + 1
args = sys.argv[1:]
script = args[args.index("-i") + 1] if "-i" in args else ""
if script and os.path.exists(script):
    with open(script, "rb") as f, open(os.path.join(record, "script-%d.sql" % call), "wb") as c:
        c.write(f.read())
info = {"args": args, "password": os.environ.get("SQLCMDPASSWORD"),
        "input": sys.stdin.buffer.read().decode("latin-1"),
        "descriptors": len(os.listdir("/proc/self/fd")), "own_session": os.getsid(0) == os.getpid()}
with open(os.path.join(record, "call-%d.json" % call), "w") as f:
    json.dump(info, f)
output = os.environ.get("HXSTANDIN_OUTPUT", "").replace("%n", str(call)).encode()
repeat = int(os.environ.get("HXSTANDIN_REPEAT", "1"))
for _ in itertools.count() if repeat < 0 else range(repeat):
    os.write(1, output)
release = os.environ.get("HXSTANDIN_WAIT_FOR")
if release:
    os.write(1, b"waiting\n")
    for _ in range(200):
        if os.path.exists(release):
            break
        time.sleep(0.1)
sys.exit(int(os.environ.get("HXSTANDIN_EXIT", "0")))
)";

// Puts the stand-in first on PATH as "sqlcmd" for the life of the object.
class StandInClient {
public:
    StandInClient() : oldPath_(qgetenv("PATH")) {
        WriteFile(Program(), kStandInClient);
        QFile::setPermissions(QString::fromStdString(Program()),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QByteArray::fromStdString(bin_.path()) + ":" + oldPath_);
        qputenv("HXSTANDIN_RECORD", QByteArray::fromStdString(record_.path()));
    }
    ~StandInClient() {
        qputenv("PATH", oldPath_);
        for (const char* name : {"HXSTANDIN_RECORD", "HXSTANDIN_OUTPUT", "HXSTANDIN_REPEAT",
                                 "HXSTANDIN_EXIT", "HXSTANDIN_WAIT_FOR"})
            qunsetenv(name);
    }
    StandInClient(const StandInClient&) = delete;
    StandInClient& operator=(const StandInClient&) = delete;

    std::string Program() const { return bin_ / "sqlcmd"; }
    std::string Record(const std::string& name) const { return record_ / name; }

    int Calls() const {
        int calls = 0;
        while (QFile::exists(
            QString::fromStdString(Record("call-" + std::to_string(calls + 1) + ".json"))))
            ++calls;
        return calls;
    }
    QJsonObject Call(int number) const {
        return QJsonDocument::fromJson(QByteArray::fromStdString(ReadFile(
                                           Record("call-" + std::to_string(number) + ".json"))))
            .object();
    }
    std::string Script(int number) const {
        return ReadFile(Record("script-" + std::to_string(number) + ".sql"));
    }

private:
    TempDir bin_;
    TempDir record_;
    QByteArray oldPath_;
};

}  // namespace hx::test
