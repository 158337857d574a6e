// The option tool's runner and log pane on a client that prints a lot: time and peak memory
// for some hundred MB of short lines followed by one 2 MB line without a line end, read and
// shown as during a run (offscreen).
//
//   sqltool_output_bench [megabytes]      (default 300)

#include <sys/resource.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QProcessEnvironment>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "sqltool/LogPane.h"
#include "sqltool/run/CommandRunner.h"

using namespace hx;

namespace {

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const long long megabytes = argc > 1 ? std::atoll(argv[1]) : 300;

    QPlainTextEdit pane;
    pane.resize(800, 600);
    pane.show();
    sqltool::LogPane log(pane);
    sqltool::CommandRunner runner;
    long long lines = 0;
    runner.onLines = [&](const QStringList& got) {
        lines += got.size();
        log.Append(got);
    };
    const QString client =
        QStringLiteral(
            "yes '5 パーセント処理しました。 processed 1200 pages for database' | "
            "head -c %1; head -c 2000000 /dev/zero | tr '\\0' x")
            .arg(megabytes * 1000000);
    QStringList output;
    const long before = PeakKilobytes();
    const auto start = std::chrono::steady_clock::now();
    const sqltool::ClientEnd end =
        runner.RunCapture(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), client},
                          QProcessEnvironment::systemEnvironment(), output);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long after = PeakKilobytes();
    if (end.failure || end.exitCode != 0) {
        std::fprintf(stderr, "the client did not run\n");
        return 1;
    }
    std::printf("output       %lld MB of lines, then one 2 MB line without an end\n", megabytes);
    std::printf("lines        %lld read, %lld kept (%lld characters), %d in the pane\n", lines,
                static_cast<long long>(log.Kept().Count()),
                static_cast<long long>(log.Kept().Characters()), pane.blockCount());
    std::printf("time         %.2f s, %.0f MB/s\n", seconds, (megabytes + 2) / seconds);
    std::printf("peak memory  %ld KB before the run, %ld KB after it (%+ld KB)\n", before, after,
                after - before);
    return 0;
}
