/*
 * Shows the due reminders as list lines that point at their events, with buttons to delete an
 * event or move it a year on. The dialog holds references to the main window's calendar and
 * reminder list. Deleting takes the event out of both and lets the table free it. Moving changes
 * the event's date and resorts it in the table but leaves it in the reminders. Either action drops
 * the line from the list and then selects the first line, disabling the controls once the list is
 * empty.
 */
#include "editor/events/EventMsg.h"

#include "editor/events/EventListLines.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"

#include <memory>

#include <QGridLayout>
#include <QLabel>

namespace brevanto {

TMessagesForm::TMessagesForm(TEventTable& table, TEventLines& reminders, QWidget* parent)
    : TDialog(parent), FTable(table), FReminders(reminders) {
    FormCreate();
}

void TMessagesForm::FormCreate() {
    setWindowTitle(QString::fromUtf8(SEventMessagesCaption));
    SetHelpContext(MessagesFormHelpContext);
    auto* layout = new QGridLayout(this);
    Messages = new TDragListBox(this);
    EventsLabel = new QLabel(QStringLiteral("&Events:"), this);
    EventsLabel->setBuddy(Messages);
    Delete = new TBitBtn(this);
    Delete->setText(QStringLiteral("&Delete"));
    Move = new TBitBtn(this);
    Move->setText(QStringLiteral("&Move to next year"));
    OK = new TBitBtn(this);
    OK->setText(QStringLiteral("&Close"));
    OK->SetModalResult(mrOk);
    // Enter and Escape both close the dialog, as a Close button does.
    OK->SetDefault(true);
    OK->SetCancel(true);
    Help = new THelpButton(this);
    layout->addWidget(EventsLabel, 0, 0);
    layout->addWidget(Messages, 1, 0, 5, 1);
    layout->addWidget(Delete, 1, 1);
    layout->addWidget(Move, 2, 1);
    layout->addWidget(OK, 3, 1);
    layout->addWidget(Help, 4, 1);
    layout->setRowStretch(5, 1);
    layout->setColumnStretch(0, 1);
    // The list is filled before the width fit, which measures the same reminder texts.
    FillEventList(*Messages, FReminders);
    FitEventListWidth(*Messages, EventLineTexts(FReminders));
    // The buttons keep their captions' width beside a list made wide.
    resize(sizeHint());
    Delete->OnClick = [this](QObject* sender) { DeleteClick(sender); };
    Move->OnClick = [this](QObject* sender) { MoveClick(sender); };
}

void TMessagesForm::showEvent(QShowEvent* event) {
    TDialog::showEvent(event);
    // FormShow runs inside RunEventHandler, after the base class has handled the show.
    RunEventHandler(this, [this] { FormShow(); });
}

void TMessagesForm::FormShow() {
    UpdateButtons();
}

TEvent* TMessagesForm::SelectedEvent() const {
    return EventAt(*Messages, Messages->ItemIndex());
}

void TMessagesForm::RemoveSelectedLine() {
    // takeItem detaches the line from the list; the temporary unique_ptr deletes it at once.
    std::unique_ptr<QListWidgetItem>(Messages->takeItem(Messages->ItemIndex()));
}

void TMessagesForm::DeleteClick(QObject*) {
    TEvent* event = SelectedEvent();
    if (!event || !Confirm(Format(SConfirmDeleteEvent, {EventDescription(*event)})))
        return;
    // The reminders must not keep the event that is freed here.
    FReminders.removeIf([event](const TEventLine& line) { return line.Event == event; });
    RemoveSelectedLine();
    FTable.DeleteEvent(event);
    UpdateButtons();
}

void TMessagesForm::MoveClick(QObject*) {
    TEvent* event = SelectedEvent();
    if (!event)
        return;
    // For example, 29 February 2024 becomes 28 February 2025.
    event->SetDate(SameDayNextYear(event->Date()));
    // The new date can change the event's place in the day order, so it is resorted; ResortEvent
    // also marks the calendar modified.
    FTable.ResortEvent(event);
    RemoveSelectedLine();
    UpdateButtons();
}

void TMessagesForm::UpdateButtons() {
    // Runs after every delete or move, so the first remaining line is the selected one.
    const bool any = Messages->Count() > 0;
    for (QWidget* control : {static_cast<QWidget*>(EventsLabel), static_cast<QWidget*>(Messages),
                             static_cast<QWidget*>(Delete), static_cast<QWidget*>(Move)})
        control->setEnabled(any);
    if (any)
        Messages->SetItemIndex(0);
}

} // namespace brevanto
