#pragma once

#include <chrono>
#include <memory>

struct xcb_connection_t;

// Watches the X display ($DISPLAY) for a program's main window, the way a user
// sees it appear: the first top-level window of at least 300 x 200 pixels that is
// mapped (no window manager runs, so top-level windows are the root window's
// children; menus, tips and splash screens that bypass the window manager are not
// counted). Arm it before the program is started; WaitForMainWindow then tells
// when the window was mapped and how many shared libraries the process that owns
// it (the window's _NET_WM_PID) had mapped at that moment. Failures raise
// std::runtime_error with the reason. While it lives the display has a client, so
// that the X server does not reset between two programs.
class TWindowMapWatch {
public:
    using TClock = std::chrono::steady_clock;

    struct TMapped {
        TClock::time_point At;
        // Distinct shared library files in /proc/<pid>/maps; -1 when the window
        // names no process or the process has gone.
        int Libraries = -1;
    };

    TWindowMapWatch();
    ~TWindowMapWatch();
    TWindowMapWatch(const TWindowMapWatch&) = delete;
    TWindowMapWatch& operator=(const TWindowMapWatch&) = delete;

    // From now on the display's new top-level windows are seen.
    void Arm();
    // Waits for the main window; raises when none comes within timeout.
    TMapped WaitForMainWindow(std::chrono::milliseconds timeout);

private:
    bool IsMainWindow(unsigned window) const;
    int LibrariesOfOwner(unsigned window) const;

    xcb_connection_t* FConnection = nullptr;
    unsigned FRoot = 0;
    unsigned FPidAtom = 0;
};

// The distinct shared library files mapped into the process pid now; -1 when its
// map cannot be read.
int MappedLibraryCount(long pid);
