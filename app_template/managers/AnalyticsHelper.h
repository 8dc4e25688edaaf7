#pragma once
// AnalyticsHelper::Track: the level hooks the round flow calls; they do nothing.
class AnalyticsHelper {
public:
    AnalyticsHelper() = delete;

    class Track {
    public:
        Track() = delete;

        // Set from the start; nothing reads it.
        static inline bool LogToConsole = true;

        static void LevelStart(int /*level*/) {}
        static void LevelCompleted(int /*level*/) {}
        static void LevelFailed(int /*level*/) {}
    };
};
