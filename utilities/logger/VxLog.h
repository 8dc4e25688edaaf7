#pragma once
// VxLog: the colour-tagged logger of the kit, the level root, the cheats and the gameplay. The
// plain families write "<color=#" + colour text + ">" + message + "</color>" at their level; the
// format variants write the formatted text with no tag; LogException the exception itself.
// Outside development builds only errors and exceptions are written, and the text of a dropped
// line is never composed: every call hands a small deferred action to CheckLog, which runs it
// only when the gate lets it through. A start-up hook (RegisterUtilitiesTypes) creates the host
// object "VxLog [Created in runtime]" before the first scene loads.
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/text/Format.h"
#include "utilities/logger/DebugColor.h"

class VxLog : public platform::Behaviour {
public:
    using LogType = platform::LogType;

    template <class T>
    static void Log(const T& message, DebugColor color = DebugColor::Gray) {
        CheckLog([&] { platform::Log::Info(Tag(TextOf(message), color)); }, LogType::Log);
    }
    static void Log(std::string_view message, const platform::Object* context, DebugColor color = DebugColor::Gray) {
        (void)context;
        CheckLog([&] { platform::Log::Info(Tag(message, color)); }, LogType::Log);
    }
    static void LogWarning(std::string_view message, DebugColor color = DebugColor::Gray) {
        CheckLog([&] { platform::Log::Warning(Tag(message, color)); }, LogType::Warning);
    }
    static void LogWarning(std::string_view message, const platform::Object* context,
                           DebugColor color = DebugColor::Gray) {
        (void)context;
        LogWarning(message, color);
    }
    static void LogError(std::string_view message, DebugColor color = DebugColor::Gray) {
        CheckLog([&] { platform::Log::Error(Tag(message, color)); }, LogType::Error);
    }
    static void LogError(std::string_view message, const platform::Object* context,
                         DebugColor color = DebugColor::Gray) {
        (void)context;
        LogError(message, color);
    }
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        CheckLog([&] { platform::Log::Info(platform::text::Format(format, args...)); }, LogType::Log);
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        CheckLog([&] { platform::Log::Warning(platform::text::Format(format, args...)); }, LogType::Warning);
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        CheckLog([&] { platform::Log::Error(platform::text::Format(format, args...)); }, LogType::Error);
    }
    static void LogException(const std::exception& e) {
        CheckLog([&] { platform::Log::Exception(e); }, LogType::Exception);
    }

    // The gate: runs the action in development builds, and for errors and exceptions always.
    template <class Action>
    static void CheckLog(Action&& action, LogType logType = LogType::Log) {
        if (platform::Application::isDevelopmentBuild() || logType == LogType::Error || logType == LogType::Exception)
            action();
    }

    // Creates the host object; run once before the first scene loads.
    static void Init();

private:
    static std::string Tag(std::string_view message, DebugColor color);
    template <class T>
    static std::string TextOf(const T& message) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(message));
        } else {
            return platform::text::Format("{0}", message);
        }
    }
};
