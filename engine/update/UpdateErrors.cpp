#include "engine/update/UpdateErrors.h"

#include "engine/progress/ProgressCounters.h"
#include "platform/ErrorText.h"
#include "platform/Paths.h"

namespace hx::engine {

namespace {

void WriteLines(Engine& engine, int code, const std::string& paneWhat, const std::string& logWhat) {
    const std::string head = "Error:" + std::to_string(code) + " ";
    const std::string tail = " --- " + platform::ErrorText(code);
    CountLogLine(engine);
    engine.host().AddResultLine(head + paneWhat + tail);
    engine.run().ErrorCount += 1;
    if (engine.run().LogEnabled) {
        engine.host().WriteErrorLogLine(head + logWhat + tail + " " +
                                        LogLineTime(std::time(nullptr)));
    }
}

std::string Shown(Engine& engine, const std::string& path) {
    return engine.host().ShortenPath(platform::DisplayPath(path));
}

}  // namespace

void WriteUpdateError(Engine& engine, int code, const std::string& path) {
    WriteLines(engine, code, Shown(engine, path), platform::DisplayPath(path));
}

void WriteUpdateError(Engine& engine, int code, const std::string& source,
                      const std::string& dest) {
    WriteLines(engine, code, Shown(engine, source) + " --> " + Shown(engine, dest),
               platform::DisplayPath(source) + " --> " + platform::DisplayPath(dest));
}

std::string LogLineTime(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return std::to_string(local.tm_year + 1900) + "年" + std::to_string(local.tm_mon + 1) + "月" +
           std::to_string(local.tm_mday) + "日 " + std::to_string(local.tm_hour) + "時" +
           std::to_string(local.tm_min) + "分" + std::to_string(local.tm_sec) + "秒";
}

}  // namespace hx::engine
