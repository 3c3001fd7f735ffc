#pragma once

#include "editor/events/EventTable.h"
#include "foundation/dialogs/Dialog.h"

class QLabel;
class TBitBtn;
class TDragListBox;

namespace brevanto {

inline constexpr const char* SEventMessagesCaption = "Event Messages";
inline constexpr int MessagesFormHelpContext = 10010;

// The reminder dialog: the due reminders the main window collected, each of
// which the user may delete or move to the next year.
class TMessagesForm : public TDialog {
    Q_OBJECT
public:
    // table: the calendar; reminders: the main window's due reminders, which
    // lose the line of every event deleted here.
    TMessagesForm(TEventTable& table, TEventLines& reminders, QWidget* parent = nullptr);

    QLabel* EventsLabel = nullptr;
    TDragListBox* Messages = nullptr;
    TBitBtn* Delete = nullptr;
    TBitBtn* Move = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* Help = nullptr;

    void FormShow();
    void DeleteClick(QObject* sender);
    void MoveClick(QObject* sender);
    void UpdateButtons();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    TEvent* SelectedEvent() const;
    void RemoveSelectedLine();

    TEventTable& FTable;
    TEventLines& FReminders;
};

} // namespace brevanto
