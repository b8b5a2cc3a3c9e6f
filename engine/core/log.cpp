#include "engine/core/log.hpp"

#include <cstdio>

namespace engine {

namespace {
// The log is the one process-wide facility by nature (like stderr itself), so the active
// capture is kept here rather than threaded through every call.
LogCapture* activeCapture = nullptr;

const char* levelText(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void writeLine(LogLevel level, std::string_view subsystem, std::string_view message) {
    std::fprintf(stderr, "[%.*s] %s: %.*s\n", static_cast<int>(subsystem.size()), subsystem.data(),
                 levelText(level), static_cast<int>(message.size()), message.data());
}
}  // namespace

void logMessage(LogLevel level, std::string_view subsystem, std::string_view message) {
    if (activeCapture) {
        if (activeCapture->echo_) {
            writeLine(level, subsystem, message);
        }
        if (activeCapture->sink_) {
            activeCapture->sink_(level, subsystem, message);
        }
        return;
    }
    writeLine(level, subsystem, message);
}

LogCapture::LogCapture(Sink sink, bool echo)
    : sink_(std::move(sink)), echo_(echo), previous_(activeCapture) {
    activeCapture = this;
}

LogCapture::~LogCapture() {
    activeCapture = previous_;
}

}  // namespace engine
