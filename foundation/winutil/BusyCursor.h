#pragma once

#include <cstdint>

class QWidget;

// The nested hourglass: callers pair BeginBusy and EndBusy around long work, the
// end in a destructor or catch block, so that nested work keeps the hourglass up
// until the outermost end.

// Nesting depth; negative after an EndBusy without its BeginBusy.
int32_t BusyCount();
// BusyCount + 1; the hourglass shows (every call sets it again).
void BeginBusy();
// BusyCount - 1; when the count comes down from 1 to 0 the normal cursor returns.
void EndBusy();
// The hourglass for the life of a scope: BeginBusy when made, EndBusy when gone.
class TBusyGuard {
public:
    TBusyGuard() { BeginBusy(); }
    ~TBusyGuard() { EndBusy(); }
    TBusyGuard(const TBusyGuard&) = delete;
    TBusyGuard& operator=(const TBusyGuard&) = delete;
};

// Start-up: the count goes back to 0.
void ResetBusyCount();

// Shows a changed cursor of form at once, without waiting for the mouse to move:
// when the pointer is over form, the cursor of the widget under it is shown. Nothing
// for null.
void RefreshCursor(QWidget* form);
