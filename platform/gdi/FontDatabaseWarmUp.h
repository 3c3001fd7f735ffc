#pragma once

#include <thread>

// Fills Qt's font database (the installed families and their styles, read through
// fontconfig) on a thread of its own while the main window is made; the first
// text the window measures then finds it filled instead of filling it first.
// Started right after the application object, which the database needs; the
// thread is joined when the returned object ends.
[[nodiscard]] std::jthread StartFontDatabaseWarmUp();
