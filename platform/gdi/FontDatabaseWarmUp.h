#pragma once

#include <thread>

// Fills Qt's font database (the installed families and their styles, read through
// fontconfig) on a thread of its own while the main window is made; the first
// text the window measures then finds it filled instead of filling it first.
// Made right after the application object, which the database needs; its end
// waits for the thread.
class TFontDatabaseWarmUp {
public:
    TFontDatabaseWarmUp();
    ~TFontDatabaseWarmUp();
    TFontDatabaseWarmUp(const TFontDatabaseWarmUp&) = delete;
    TFontDatabaseWarmUp& operator=(const TFontDatabaseWarmUp&) = delete;

private:
    std::thread FThread;
};
