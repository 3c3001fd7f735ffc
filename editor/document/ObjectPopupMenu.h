#pragma once

#include <QMenu>
#include <QPointer>

namespace brevanto {

class TCardForm;

// The pop-up menu of object commands. It remembers the document window it was
// opened for: a command chosen in it works on that window, not on whichever
// window is active by then, and on nothing when that window has closed.
class TObjectPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TObjectPopupMenu(QWidget* parent);

    void PopupFor(TCardForm& form, const QPoint& globalPos);
    // True while the menu runs the command chosen in it.
    bool Choosing() const { return FChoosing; }
    // The window the menu was opened for; null once it has closed.
    TCardForm* Form() const;

protected:
    // A choice is made by the mouse or a key; the command runs within.
    bool event(QEvent* e) override;

private:
    QPointer<TCardForm> FForm;
    bool FChoosing = false;
};

} // namespace brevanto
