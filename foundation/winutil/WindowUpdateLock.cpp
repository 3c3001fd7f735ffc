/*
 * Keeps a stack of forms whose repaints are held back, each entry with its own nesting count, and
 * turns updates off only for the form of the top entry. BeginWindowUpdate and EndWindowUpdate
 * push, count and pop entries, and ReleaseWindowUpdateLocks drops them all. Locked records the one
 * form whose updates are off now, so every switch runs Unlock before Lock. TWindowUpdatePause
 * reads Locked to re-enable that form for a while.
 */
#include "foundation/winutil/WindowUpdateLock.h"

#include <limits>
#include <vector>

#include <QPointer>
#include <QWidget>

namespace {

struct Entry {
    QPointer<QWidget> Form;
    uint16_t Count = 0;
};

// A form may be destroyed while it is on the stack; QPointer then reads null and
// the lock operations skip it.
std::vector<Entry> Stack;
QPointer<QWidget> Locked;

void Lock(QWidget* form) {
    if (form == nullptr)
        return;
    form->setUpdatesEnabled(false);
    Locked = form;
}

void Unlock() {
    if (Locked != nullptr)
        Locked->setUpdatesEnabled(true);
    Locked = nullptr;
}

} // namespace

void BeginWindowUpdate(QWidget* form) {
    if (form == nullptr)
        return;
    if (!Stack.empty() && Stack.back().Form == form) {
        // The count stops at the uint16_t maximum; a begin on the same form beyond that is not
        // counted.
        if (Stack.back().Count < std::numeric_limits<uint16_t>::max())
            ++Stack.back().Count;
        return;
    }
    Unlock();
    Stack.push_back(Entry{form, 1});
    Lock(form);
}

void EndWindowUpdate() {
    if (Stack.empty())
        return;
    if (Stack.back().Count >= 2) {
        --Stack.back().Count;
        return;
    }
    Unlock();
    Stack.pop_back();
    if (!Stack.empty())
        Lock(Stack.back().Form);
}

void ReleaseWindowUpdateLocks() {
    Unlock();
    Stack.clear();
}

TWindowUpdatePause::TWindowUpdatePause() : FForm(Locked) {
    if (FForm)
        FForm->setUpdatesEnabled(true);
}

TWindowUpdatePause::~TWindowUpdatePause() {
    // The lock is put back only if this form is still the one in Locked. If it was destroyed,
    // QPointer reads null; after a release or a switch to another form, Locked differs. In both
    // cases nothing is disabled.
    if (FForm && Locked == FForm)
        FForm->setUpdatesEnabled(false);
}

QList<TUpdateLockEntry> UpdateLockStack() {
    QList<TUpdateLockEntry> entries;
    for (const Entry& entry : Stack)
        entries.append(TUpdateLockEntry{entry.Form.data(), entry.Count});
    return entries;
}

QWidget* LockedWindow() {
    return Locked.data();
}
