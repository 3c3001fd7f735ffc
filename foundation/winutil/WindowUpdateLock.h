#pragma once

#include <cstdint>

#include <QList>
#include <QPointer>
#include <QWidget>

// The nested lock that stops a form from repainting while it is rebuilt. Locks nest
// per form on a stack; only the top entry's form is locked at a time, as repaints
// of one window at a time can be held back. Callers pair BeginWindowUpdate and
// EndWindowUpdate, the end in a destructor or catch block.

struct TUpdateLockEntry {
    QWidget* Form = nullptr;
    uint16_t Count = 0;
};

// Nothing for null. The top entry's form: its count + 1. Another form: a new entry
// {form, 1} goes on the stack and form is locked instead of the form below.
void BeginWindowUpdate(QWidget* form);
// Nothing when the stack is empty. A top count below 2: the lock is released, the
// entry popped and the form of the entry below, if any, locked again; otherwise
// the top count - 1.
void EndWindowUpdate();
// The lock is released and the stack emptied, so that an error box can paint; the
// matching EndWindowUpdate calls then find the stack empty.
void ReleaseWindowUpdateLocks();

// Holds a form's redraw lock for a scope, unless told not to.
class TWindowUpdateGuard {
public:
    explicit TWindowUpdateGuard(QWidget* form, bool active = true) : FActive(active) {
        if (FActive)
            BeginWindowUpdate(form);
    }
    ~TWindowUpdateGuard() {
        if (FActive)
            EndWindowUpdate();
    }
    TWindowUpdateGuard(const TWindowUpdateGuard&) = delete;
    TWindowUpdateGuard& operator=(const TWindowUpdateGuard&) = delete;

private:
    bool FActive;
};

// Lets the locked form paint while it lives: a box or dialog that waits for the
// user stands in front of it, which must not show an unpainted window behind.
// The lock holds again after, unless it was released meanwhile.
class TWindowUpdatePause {
public:
    TWindowUpdatePause();
    ~TWindowUpdatePause();
    TWindowUpdatePause(const TWindowUpdatePause&) = delete;
    TWindowUpdatePause& operator=(const TWindowUpdatePause&) = delete;

private:
    QPointer<QWidget> FForm;
};

// The stack from bottom to top (a destroyed form shows as null).
QList<TUpdateLockEntry> UpdateLockStack();
// The form whose updates are held back now, or null.
QWidget* LockedWindow();
