/*
 * Sends messages to an installed sink or to stderr, with one mutex guarding the sink, the minimum
 * level and the output itself. LogCapture is built on the sink exchange: it installs a sink that
 * stores messages and puts the previous one back when it ends.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace nova {
namespace {
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}
// A function-local static is created on first use, so logging works even during static
// initialization of other files.
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& minimumLevel() {
    static LogLevel level = LogLevel::Info;
    return level;
}
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::write(LogLevel level, std::string_view message) {
    std::lock_guard lock(logMutex());
    if (level < minimumLevel()) return;
    if (currentSink()) {
        // The sink runs with the mutex held, and the mutex is not recursive, so a sink must not
        // log or change the log settings.
        currentSink()(level, message);
        return;
    }
    // The view need not end in a null character, so its length is passed explicitly.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
}

Log::Sink Log::setSink(Sink sink) {
    std::lock_guard lock(logMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void Log::setMinimumLevel(LogLevel level) {
    std::lock_guard lock(logMutex());
    minimumLevel() = level;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay in place while installed.
    // Nested captures must end in reverse order to restore the right sink.
    previous_ = Log::setSink([this](LogLevel level, std::string_view text) {
        entries_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() { Log::setSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view fragment, LogLevel level) const {
    for (const auto& e : entries_)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

}  // namespace nova
