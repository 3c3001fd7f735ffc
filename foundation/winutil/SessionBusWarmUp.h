#pragma once

#include <thread>

// Connects to the desktop's session bus on a thread of its own while the main
// window is made. Qt asks the bus while the window is made: the menu bar whether
// the desktop shows the program's menus itself (a global menu), the accessibility
// support where the screen readers listen. The first question waits for the
// connection, and without a session bus for an attempt to start one; this
// way the main window finds it made or failed. Started right after the
// application object; the thread is joined when the returned object ends.
[[nodiscard]] std::jthread StartSessionBusWarmUp();
