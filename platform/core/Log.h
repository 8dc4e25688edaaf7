#pragma once
// The engine log: every line has a level and a text; sinks receive each line in order.
// The default sink writes to stderr; tests capture lines with LogCapture. Writing is
// synchronous and on the calling (main) thread. A sink that throws is ignored for that line.
#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EnumNames.h"

namespace platform {

enum class LogType { Log, Warning, Error, Exception };
inline constexpr EnumName<LogType> kLogTypeNames[] = {
    {LogType::Log, "Log"}, {LogType::Warning, "Warning"}, {LogType::Error, "Error"}, {LogType::Exception, "Exception"}};

struct LogEntry {
    LogType type;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // Writes the exception's message (its what()) as an Exception line.
    static void Exception(const std::exception& error);
    static void Exception(std::string_view message);
    static void Write(LogType type, std::string_view text);

    // Returns an id for RemoveSink. Sinks are called in the order they were added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // The stderr sink is on by default; tests and --log switch it off or add a file sink.
    static void SetConsoleEnabled(bool enabled);
    // Opens (truncates) a file that receives every line; false when it cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    // "function (file:line)" for a caller's location, as stack-trace lines print it.
    static std::string Where(const std::source_location& location);
    // The caller's location followed by the call stack where the platform can give one.
    static std::string StackTrace(const std::source_location& location = std::source_location::current());
};

// Collects every line written while it lives; optionally keeps them off the console.
class LogCapture {
public:
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return _entries; }
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogType type) const;
    bool Contains(std::string_view text) const;
    void Clear() { _entries.clear(); }

private:
    std::vector<LogEntry> _entries;
    int _sink = 0;
    bool _restoreConsole = false;
};

const char* ToString(LogType type);

}  // namespace platform
