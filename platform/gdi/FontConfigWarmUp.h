#pragma once

#include <thread>

// Reads the system's font configuration (fontconfig's fonts.conf and its font
// caches) on a thread of its own while the program starts. Qt's font database,
// made when the first text of the first window is measured, then finds it read:
// reading it takes about as long as making the application object, which it runs
// beside. Started first thing in main; the thread is joined when the returned
// object ends.
[[nodiscard]] std::jthread StartFontConfigWarmUp();
