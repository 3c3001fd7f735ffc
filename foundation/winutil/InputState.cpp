/*
 * Answers whether a key or mouse button is down now by joining Qt's own modifier and button
 * queries with what an application-wide event filter has seen. EnsureTracker creates the tracker
 * lazily on the first query or on StartInputStateTracking, parents it to the application object
 * and installs it as that object's event filter, so keys pressed before then are not known.
 * Virtual-key codes reach Qt keys through QtKeyOf, and VirtualKeyOf searches that same mapping
 * backwards. GetMouseKeyFlags builds the mouse-message flag bits from separate IsKeyDown calls.
 */
#include "foundation/winutil/InputState.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>

namespace {

// Follows the input events of the whole application: which keys are down and
// which mouse buttons the last mouse event reported.
class TInputStateTracker : public QObject {
public:
    // FKeys holds the Qt key codes of presses that have had no matching release yet.
    bool IsDown(int qtKey) const { return FKeys.contains(qtKey); }
    Qt::MouseButtons Buttons() const { return FButtons; }

protected:
    // Installed on the application object, it sees events for every object. It returns the base
    // result, so no event is ever swallowed. For mouse events buttons() is the state after the
    // event: a left release while the right button is held leaves RightButton.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            FollowKey(static_cast<QKeyEvent*>(event));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            FButtons = static_cast<QMouseEvent*>(event)->buttons();
            break;
        case QEvent::ApplicationDeactivate:
            // Releases happen elsewhere while another program has the input.
            FKeys.clear();
            FButtons = Qt::NoButton;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Auto-repeat events are skipped because a held key sends repeated press and release pairs;
    // acting on a repeated release would drop a key that is still held.
    void FollowKey(QKeyEvent* event) {
        if (event->isAutoRepeat())
            return;
        if (event->type() == QEvent::KeyPress)
            FKeys.insert(event->key());
        else
            FKeys.remove(event->key());
    }

    QSet<int> FKeys;
    Qt::MouseButtons FButtons = Qt::NoButton;
};

// QPointer turns null once the application object deletes its child tracker, so EnsureTracker then
// builds a new one instead of using a dead pointer.
QPointer<TInputStateTracker> Tracker;

// Returns null when no application object exists; every caller then treats the tracked state as
// empty.
TInputStateTracker* EnsureTracker() {
    if (Tracker == nullptr && QCoreApplication::instance() != nullptr) {
        Tracker = new TInputStateTracker;
        Tracker->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(Tracker);
    }
    return Tracker;
}

// A button counts as down when either Qt's current state or the tracker's last mouse event reports
// it; without a QGuiApplication only the tracker answers.
Qt::MouseButtons ButtonsDown() {
    Qt::MouseButtons buttons = qGuiApp != nullptr ? QGuiApplication::mouseButtons() : Qt::NoButton;
    if (TInputStateTracker* tracker = EnsureTracker())
        buttons |= tracker->Buttons();
    return buttons;
}

// The window system's modifier state is asked first, so a Shift pressed before tracking began is
// still seen; the tracked key is the fallback.
bool ModifierDown(Qt::KeyboardModifier modifier, int qtKey) {
    if (qGuiApp != nullptr && (QGuiApplication::queryKeyboardModifiers() & modifier))
        return true;
    TInputStateTracker* tracker = EnsureTracker();
    return tracker != nullptr && tracker->IsDown(qtKey);
}

// The Qt key of a virtual key that is neither a modifier nor a mouse button; 0 for
// none.
int QtKeyOf(int virtualKey) {
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return virtualKey; // Qt::Key_A .. Key_Z and Key_0 .. Key_9 have the same codes
    // F1 to F12 map in step: for example 0x72 is F3 and gives Key_F1 + 2.
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 12)
        return Qt::Key_F1 + (virtualKey - VK_F1);
    switch (virtualKey) {
    case VK_BACK:
        return Qt::Key_Backspace;
    case VK_TAB:
        return Qt::Key_Tab;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_SPACE:
        return Qt::Key_Space;
    case VK_PRIOR:
        return Qt::Key_PageUp;
    case VK_NEXT:
        return Qt::Key_PageDown;
    case VK_END:
        return Qt::Key_End;
    case VK_HOME:
        return Qt::Key_Home;
    case VK_LEFT:
        return Qt::Key_Left;
    case VK_UP:
        return Qt::Key_Up;
    case VK_RIGHT:
        return Qt::Key_Right;
    case VK_DOWN:
        return Qt::Key_Down;
    case VK_INSERT:
        return Qt::Key_Insert;
    case VK_DELETE:
        return Qt::Key_Delete;
    default:
        return 0;
    }
}

} // namespace

void StartInputStateTracking() {
    EnsureTracker();
}

// Mouse buttons and modifiers take their own routes; any other key needs a non-zero Qt key and a
// tracker, else the answer is false.
bool IsKeyDown(int virtualKey) {
    switch (virtualKey) {
    case VK_LBUTTON:
        return ButtonsDown().testFlag(Qt::LeftButton);
    case VK_RBUTTON:
        return ButtonsDown().testFlag(Qt::RightButton);
    case VK_MBUTTON:
        return ButtonsDown().testFlag(Qt::MiddleButton);
    case VK_SHIFT:
        return ModifierDown(Qt::ShiftModifier, Qt::Key_Shift);
    case VK_CONTROL:
        return ModifierDown(Qt::ControlModifier, Qt::Key_Control);
    case VK_MENU:
        return ModifierDown(Qt::AltModifier, Qt::Key_Alt);
    default:
        break;
    }
    int qtKey = QtKeyOf(virtualKey);
    TInputStateTracker* tracker = EnsureTracker();
    return qtKey != 0 && tracker != nullptr && tracker->IsDown(qtKey);
}

// The search tries codes 1 to 0xFF and takes the first whose QtKeyOf matches, for example
// Qt::Key_5 gives '5'; keys outside the mapping give 0.
int VirtualKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Enter:
        return VK_RETURN;
    default:
        break;
    }
    // One table serves both directions, so the two cannot disagree.
    for (int virtualKey = 1; virtualKey <= 0xFF; ++virtualKey)
        if (QtKeyOf(virtualKey) == qtKey)
            return virtualKey;
    return 0;
}

// Each flag comes from its own query, so left button plus Ctrl gives 0x01 | 0x08 = 9.
uint32_t GetMouseKeyFlags() {
    uint32_t flags = 0;
    if (IsKeyDown(VK_LBUTTON))
        flags |= MK_LBUTTON;
    if (IsKeyDown(VK_RBUTTON))
        flags |= MK_RBUTTON;
    if (IsKeyDown(VK_SHIFT))
        flags |= MK_SHIFT;
    if (IsKeyDown(VK_CONTROL))
        flags |= MK_CONTROL;
    if (IsKeyDown(VK_MBUTTON))
        flags |= MK_MBUTTON;
    return flags;
}
