#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warn, Error };

// One line to stderr, "[subsystem] message", so that a logged fault names where it came from.
void logMessage(LogLevel level, std::string_view subsystem, std::string_view message);

inline void logInfo(std::string_view subsystem, std::string_view message) {
    logMessage(LogLevel::Info, subsystem, message);
}
inline void logWarn(std::string_view subsystem, std::string_view message) {
    logMessage(LogLevel::Warn, subsystem, message);
}
inline void logError(std::string_view subsystem, std::string_view message) {
    logMessage(LogLevel::Error, subsystem, message);
}

// Redirects every message while alive (tests check that bad input was reported). Captures nest;
// the innermost one receives the messages. Messages still go to stderr when `echo` is set.
class LogCapture {
  public:
    using Sink = std::function<void(LogLevel, std::string_view, std::string_view)>;
    explicit LogCapture(Sink sink, bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

  private:
    friend void logMessage(LogLevel, std::string_view, std::string_view);
    Sink sink_;
    bool echo_;
    LogCapture* previous_;
};

}  // namespace engine
