/*
 * Sends each log line to the console, then to an optional file, then to the registered sinks, all
 * held in one state built on first use. The level helpers funnel into Write, which does the
 * output. LogCapture is itself a sink: it registers in its constructor, stores entries while it
 * lives and unregisters in its destructor.
 */
#include "platform/core/Log.h"

#include <execinfo.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace platform {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    bool console = true;
    std::unique_ptr<std::ofstream> file;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogType type) {
    return NameIn(kLogTypeNames, type, "Log");
}

void Log::Write(LogType type, std::string_view text) {
    LogState& state = State();
    LogEntry entry{type, std::string(text)};
    if (state.console) {
        std::FILE* out = type == LogType::Log ? stdout : stderr;
        // The view need not end in a null character, so its length is passed as the precision.
        std::fprintf(out, "%s%.*s\n", type == LogType::Log ? "" : (type == LogType::Warning ? "warning: " : "error: "),
                     static_cast<int>(text.size()), text.data());
        std::fflush(out);
    }
    // The pointer is null while no file is open; the second test skips a stream whose earlier
    // write failed.
    if (state.file && *state.file) {
        *state.file << ToString(type) << ": " << text << '\n';
        state.file->flush();
    }
    // A sink may add or remove sinks; work over a copy.
    auto sinks = state.sinks;
    // A sink removed during this loop still gets the current entry, and one added first hears the
    // next.
    for (auto& s : sinks) {
        try {
            s.sink(entry);
        } catch (...) {
        }
    }
}

void Log::Info(std::string_view text) {
    Write(LogType::Log, text);
}
void Log::Warning(std::string_view text) {
    Write(LogType::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogType::Error, text);
}
void Log::Exception(const std::exception& error) {
    Write(LogType::Exception, error.what());
}
void Log::Exception(std::string_view message) {
    Write(LogType::Exception, message);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    // Ids count up and are not reused, so removing an old id cannot drop a newer sink.
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& s) { return s.id == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}

bool Log::OpenFile(const std::string& path) {
    // Opened before the old stream is replaced, so a failed open leaves the current log file in
    // use.
    auto file = std::make_unique<std::ofstream>(path, std::ios::trunc);
    if (!*file) return false;
    State().file = std::move(file);
    return true;
}

void Log::CloseFile() {
    State().file.reset();
}

std::string Log::Where(const std::source_location& location) {
    return std::string(location.function_name()) + " (" + location.file_name() + ":" + std::to_string(location.line()) +
           ")";
}

std::string Log::StackTrace(const std::source_location& location) {
    std::string trace = Where(location);
    void* frames[32];
    int count = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, count);
    if (symbols) {
        // Frame 0 is StackTrace itself, so the list starts at 1.
        for (int i = 1; i < count; ++i) {
            trace += "\n  at ";
            trace += symbols[i];
        }
        // The symbols come as one malloc'd block, so the strings are not freed singly.
        std::free(symbols);
    }
    return trace;
}

LogCapture::LogCapture(bool silenceConsole) {
    // The sink holds this, so it must be removed before the object goes.
    _sink = Log::AddSink([this](const LogEntry& e) { _entries.push_back(e); });
    if (silenceConsole) {
        _restoreConsole = true;
        Log::SetConsoleEnabled(false);
    }
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sink);
    if (_restoreConsole) Log::SetConsoleEnabled(true);
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (auto& e : _entries) out.push_back(e.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(LogType type) const {
    std::vector<std::string> out;
    for (auto& e : _entries)
        if (e.type == type) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& e : _entries)
        if (e.text == text) return true;
    return false;
}

}  // namespace platform
