/*
 * Runs the events calendar dialog: a month calendar with day, month and year controls above three
 * stacked pages. One page lists the selected day's events, one adds or edits an event, and one
 * moves chosen events to another day. Every change of day goes through SetCalendarQDate and
 * ShowDay, which keep the calendar, the edits and the header in step and refill the day's list on
 * the view page. The edit and move pages save the calendar's day on entry, and Cancel returns to
 * it. OK writes to the shared table, marks it modified and refits the lists to the longest
 * description.
 */
#include "editor/events/EventsForm.h"

#include "editor/events/EventListLines.h"
#include "editor/events/EventTable.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/dialogs/TypedLetters.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"

#include <memory>

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace brevanto {

namespace {

TBitBtn* NewEventButton(QWidget* parent, const char* caption) {
    auto* button = new TBitBtn(parent);
    button->setText(QString::fromUtf8(caption));
    return button;
}

QLabel* NewBuddyLabel(QWidget* parent, const char* caption, QWidget* buddy) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TEventsForm::TEventsForm(TEventTable& table, QWidget* parent) : TDialog(parent), FTable(table) {
    // FormShow and TodayClick both read today's date from this member, so setting another callable
    // changes what they treat as today.
    Clock = [] { return Date(); };
    FormCreate();
}

TEventsForm::~TEventsForm() = default;

// ---- Building ----

void TEventsForm::FormCreate() {
    setWindowTitle(QString::fromUtf8(SEventDatabaseCaption));
    SetHelpContext(EventsFormHelpContext);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CreateDateControls());
    Pages = new QStackedWidget(this);
    Pages->addWidget(CreateViewPage());
    Pages->addWidget(CreateEditPage());
    Pages->addWidget(CreateMovePage());
    // pgView, pgEdit and pgMove are the stack's indexes, so the pages must be added in this order.
    Pages->setCurrentIndex(pgView);
    layout->addWidget(Pages);
    // Runs before the dialog is visible, so the fixed-size step inside it is skipped here.
    FitListsToDescriptions();
    ConnectControls();
    // setCurrentIndex ran before ConnectControls, so the currentChanged hook missed it and the
    // default buttons are set here once.
    UpdateDefaultButton();
}

QWidget* TEventsForm::CreateDateControls() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* header = new QHBoxLayout;
    BLeft = new QToolButton(box);
    BLeft->setArrowType(Qt::LeftArrow);
    MonthYear = new QLabel(box);
    MonthYear->setAlignment(Qt::AlignCenter);
    BRight = new QToolButton(box);
    BRight->setArrowType(Qt::RightArrow);
    header->addWidget(BLeft);
    header->addWidget(MonthYear, 1);
    header->addWidget(BRight);
    layout->addLayout(header);

    Calendar = new QCalendarWidget(box);
    Calendar->setFirstDayOfWeek(Qt::Sunday);
    // The header row of arrows and MonthYear replaces the widget's own navigation bar.
    Calendar->setNavigationBarVisible(false);
    Calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // These bounds limit the calendar, the year spin box and the arrows alike.
    Calendar->setDateRange(QDate(FirstCalendarYear, 1, 1), QDate(LastCalendarYear, 12, 31));
    layout->addWidget(Calendar);

    auto* controls = new QHBoxLayout;
    EDay = new QSpinBox(box);
    // Up to 31 for every month; EDayChange turns away a day the month lacks.
    EDay->setRange(1, 31);
    EMonth = new QComboBox(box);
    for (int month = 1; month <= 12; ++month)
        EMonth->addItem(LongMonthName(month));
    EYear = new QSpinBox(box);
    EYear->setRange(FirstCalendarYear, LastCalendarYear);
    Today = NewEventButton(box, "&Today");
    controls->addWidget(NewBuddyLabel(box, "Da&y:", EDay));
    controls->addWidget(EDay);
    controls->addWidget(NewBuddyLabel(box, "Mo&nth:", EMonth));
    controls->addWidget(EMonth);
    controls->addWidget(NewBuddyLabel(box, "Yea&r:", EYear));
    controls->addWidget(EYear);
    controls->addStretch(1);
    controls->addWidget(Today);
    layout->addLayout(controls);
    return box;
}

QWidget* TEventsForm::CreateViewPage() {
    auto* page = new QWidget(this);
    auto* layout = new QGridLayout(page);
    EventList = new TDragListBox(page);
    EventsLabel = NewBuddyLabel(page, "E&vents:", EventList);
    Add = NewEventButton(page, "&Add");
    Edit = NewEventButton(page, "&Edit");
    Delete = NewEventButton(page, "&Delete");
    Move = NewEventButton(page, "&Move");
    // Escape clicks Close here, and the other pages' Cancel there; Enter, typed
    // in the day's controls, does not close.
    Close = new TCloseButton(page);
    Close->SetDefault(false);
    Help = new THelpButton(page);
    layout->addWidget(EventsLabel, 0, 0);
    layout->addWidget(EventList, 1, 0, 7, 1);
    layout->addWidget(Add, 1, 1);
    layout->addWidget(Edit, 2, 1);
    layout->addWidget(Delete, 3, 1);
    layout->addWidget(Move, 4, 1);
    layout->addWidget(Close, 5, 1);
    layout->addWidget(Help, 6, 1);
    layout->setRowStretch(7, 1);
    return page;
}

QWidget* TEventsForm::CreateEditPage() {
    auto* page = new QWidget(this);
    auto* layout = new QGridLayout(page);
    Status = new QLabel(page);
    EDescription = new QLineEdit(page);
    // The edit takes at most EventDescriptionLength characters, the same count EventDescription
    // shows.
    EDescription->setMaxLength(EventDescriptionLength);
    // The description goes to the calendar's file.
    SetTextForFile(EDescription);
    EWarning = new QSpinBox(page);
    EWarning->setRange(0, MaxNoticeDays);
    EditOK = NewEventButton(page, "OK");
    EditCancel = NewEventButton(page, "Cancel");
    // Escape on the edit page clicks this Cancel.
    EditCancel->SetCancel(true);
    layout->addWidget(Status, 0, 0, 1, 2);
    layout->addWidget(NewBuddyLabel(page, "De&scription:", EDescription), 1, 0);
    layout->addWidget(EDescription, 1, 1);
    layout->addWidget(NewBuddyLabel(page, "Days of &notice:", EWarning), 2, 0);
    layout->addWidget(EWarning, 2, 1, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(EditOK);
    buttons->addWidget(EditCancel);
    layout->addLayout(buttons, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);
    return page;
}

QWidget* TEventsForm::CreateMovePage() {
    auto* page = new QWidget(this);
    auto* layout = new QGridLayout(page);
    MoveStatus = new QLabel(QString::fromUtf8(SMovingEvents), page);
    MEventList = new TDragListBox(page);
    // Several events can be chosen and moved together.
    MEventList->SetMultiSelect(true);
    MoveOK = NewEventButton(page, "OK");
    MoveCancel = NewEventButton(page, "Cancel");
    MoveCancel->SetCancel(true);
    layout->addWidget(MoveStatus, 0, 0, 1, 2);
    layout->addWidget(MEventList, 1, 0, 3, 1);
    layout->addWidget(MoveOK, 1, 1);
    layout->addWidget(MoveCancel, 2, 1);
    layout->setRowStretch(3, 1);
    return page;
}

void TEventsForm::ConnectControls() {
    // The default button follows the page that is shown.
    connect(Pages, &QStackedWidget::currentChanged, this, [this] { UpdateDefaultButton(); });
    connect(Calendar, &QCalendarWidget::selectionChanged, this,
            [this] { RunEventHandler(Calendar, [this] { CalendarChange(Calendar); }); });
    connect(BLeft, &QToolButton::clicked, this,
            [this] { RunEventHandler(BLeft, [this] { BLeftClick(BLeft); }); });
    connect(BRight, &QToolButton::clicked, this,
            [this] { RunEventHandler(BRight, [this] { BRightClick(BRight); }); });
    connect(EDay, &QSpinBox::valueChanged, this,
            [this] { RunEventHandler(EDay, [this] { EDayChange(EDay); }); });
    connect(EMonth, &QComboBox::currentIndexChanged, this,
            [this] { RunEventHandler(EMonth, [this] { EMonthChange(EMonth); }); });
    connect(EYear, &QSpinBox::valueChanged, this,
            [this] { RunEventHandler(EYear, [this] { EYearChange(EYear); }); });
    Today->OnClick = [this](QObject* sender) { TodayClick(sender); };
    Add->OnClick = [this](QObject* sender) { AddClick(sender); };
    Edit->OnClick = [this](QObject* sender) { EditClick(sender); };
    Delete->OnClick = [this](QObject* sender) { DeleteClick(sender); };
    Move->OnClick = [this](QObject* sender) { MoveClick(sender); };
    EventList->OnDblClick = [this](QObject* sender) { EventListDblClick(sender); };
    EditOK->OnClick = [this](QObject* sender) { EditOKClick(sender); };
    EditCancel->OnClick = [this](QObject* sender) { EditCancelClick(sender); };
    // Each click can change the selection count, which decides whether MoveOK is enabled.
    MEventList->OnClick = [this](QObject* sender) { MEventListClick(sender); };
    MoveOK->OnClick = [this](QObject* sender) { MoveOKClick(sender); };
    // Cancel on the move page does what Cancel on the edit page does.
    MoveCancel->OnClick = [this](QObject* sender) { EditCancelClick(sender); };
}

// Enter takes the page's OK: the edit or the move. The day's events have none.
void TEventsForm::UpdateDefaultButton() {
    EditOK->SetDefault(Pages->currentIndex() == pgEdit);
    MoveOK->SetDefault(Pages->currentIndex() == pgMove);
}

void TEventsForm::FitListsToDescriptions() {
    QStringList descriptions;
    for (int32_t i = 0; i < FTable.Count(); ++i)
        descriptions.append(EventDescription(*FTable.GetItem(i)));
    FitEventListWidth(*EventList, descriptions);
    FitEventListWidth(*MEventList, descriptions);
    if (isVisible())
        setFixedSize(size().expandedTo(minimumSizeHint()));
}

// ---- The calendar ----

TDateTime TEventsForm::CalendarDate() const {
    return QDateToDateTime(Calendar->selectedDate());
}

void TEventsForm::SetCalendarDate(TDateTime date) {
    SetCalendarQDate(DateTimeToQDate(date));
}

void TEventsForm::SetCalendarQDate(const QDate& date) {
    {
        // The blocker keeps setSelectedDate from calling CalendarChange and so ShowDay; ShowDay
        // runs once below instead.
        const QSignalBlocker blocker(Calendar);
        Calendar->setSelectedDate(date);
        // The month page follows the date the widget holds after the call.
        Calendar->setCurrentPage(Calendar->selectedDate().year(), Calendar->selectedDate().month());
    }
    ShowDay();
}

void TEventsForm::SetCalendarDay(int year, int month, int day) {
    // Steps back to the month's last day: 31 March changed to April gives 30 April, and 29
    // February 2024 changed to 2025 gives 28 February.
    while (day > 1 && !QDate::isValid(year, month, day))
        --day;
    SetCalendarQDate(QDate(year, month, day));
}

void TEventsForm::ShowDay() {
    const QDate date = Calendar->selectedDate();
    // While set, the Change handlers of the three edits ignore the values written here, so they do
    // not move the calendar again.
    FShowingDay = true;
    EMonth->setCurrentIndex(date.month() - 1);
    EDay->setValue(date.day());
    EYear->setValue(date.year());
    FShowingDay = false;
    MonthYear->setText(FormatEventDate(CalendarDate()));
    // Months counted from year zero, e.g. March 2004 is 2004 * 12 + 3 = 24051; the arrows stop at
    // January of FirstCalendarYear and December of LastCalendarYear.
    const int month = date.year() * 12 + date.month();
    BLeft->setEnabled(month > FirstCalendarYear * 12 + 1);
    BRight->setEnabled(month < LastCalendarYear * 12 + 12);
    // On the edit and move pages the view list is left as it is.
    if (Pages->currentIndex() == pgView)
        ShowDayEvents();
}

void TEventsForm::ShowDayEvents() {
    // The list is rebuilt from the table on each call, so it shows every add, edit, delete or
    // move.
    FillEventList(*EventList, EventsOn(FTable, CalendarDate()));
    const bool any = EventList->Count() > 0;
    for (QWidget* control :
         {static_cast<QWidget*>(Delete), static_cast<QWidget*>(Edit), static_cast<QWidget*>(Move),
          static_cast<QWidget*>(EventsLabel), static_cast<QWidget*>(EventList)})
        control->setEnabled(any);
    if (any)
        EventList->SetItemIndex(0);
}

void TEventsForm::FormShow() {
    // The dialog opens on today's date from Clock.
    SetCalendarDate(Clock());
}

void TEventsForm::showEvent(QShowEvent* event) {
    TDialog::showEvent(event);
    RunEventHandler(this, [this] { FormShow(); });
}

void TEventsForm::CalendarChange(QObject*) {
    ShowDay();
}

void TEventsForm::BLeftClick(QObject*) {
    SetCalendarQDate(Calendar->selectedDate().addMonths(-1));
}

void TEventsForm::BRightClick(QObject*) {
    SetCalendarQDate(Calendar->selectedDate().addMonths(1));
}

void TEventsForm::TodayClick(QObject*) {
    SetCalendarDate(Clock());
}

void TEventsForm::EDayChange(QObject*) {
    if (FShowingDay)
        return;
    const QDate date = Calendar->selectedDate();
    // A day the month lacks, such as 31 in April, makes this date invalid.
    const QDate chosen(date.year(), date.month(), EDay->value());
    // A day the month lacks leaves the calendar as it is; ShowDay puts the
    // calendar's day back into the edit.
    SetCalendarQDate(chosen.isValid() ? chosen : date);
}

void TEventsForm::EMonthChange(QObject*) {
    if (FShowingDay)
        return;
    const QDate date = Calendar->selectedDate();
    // Unlike a day change, month and year changes keep the day, shortened to the new month's
    // length.
    SetCalendarDay(date.year(), EMonth->currentIndex() + 1, date.day());
}

void TEventsForm::EYearChange(QObject*) {
    if (FShowingDay)
        return;
    const QDate date = Calendar->selectedDate();
    SetCalendarDay(EYear->value(), date.month(), date.day());
}

// ---- Events of the day ----

TEvent* TEventsForm::SelectedEvent() const {
    return EventAt(*EventList, EventList->ItemIndex());
}

void TEventsForm::SelectEvent(const TEvent* event) {
    const int index = IndexOfEventLine(*EventList, event);
    if (index >= 0)
        EventList->SetItemIndex(index);
}

void TEventsForm::AddClick(QObject*) {
    // The calendar stays usable on the edit page, so the day is saved for Cancel to return to.
    FSavedDate = CalendarDate();
    Pages->setCurrentIndex(pgEdit);
    Status->setText(QString::fromUtf8(SAddingEvent));
    // False makes EditOKClick add a new event and leave the selected one alone.
    FEditing = false;
    EDescription->clear();
    EDescription->setFocus();
    EWarning->setValue(DefaultNoticeDays);
}

void TEventsForm::EditClick(QObject*) {
    TEvent* event = SelectedEvent();
    if (!event)
        return;
    FSavedDate = CalendarDate();
    Pages->setCurrentIndex(pgEdit);
    Status->setText(QString::fromUtf8(SEditingEvent));
    FEditing = true;
    // The edit starts from the text as shown, at most EventDescriptionLength characters.
    EDescription->setText(EventDescription(*event));
    EWarning->setValue(event->NoticeDays());
    EDescription->setFocus();
    EDescription->selectAll();
}

void TEventsForm::EventListDblClick(QObject* sender) {
    EditClick(sender);
}

void TEventsForm::EditOKClick(QObject*) {
    // An empty description is refused, and the user stays on the edit page.
    if (EDescription->text().isEmpty()) {
        InformationBox(QString::fromUtf8(SEnterDescription));
        EDescription->setFocus();
        return;
    }
    // The calendar's file keeps Windows-1252 letters only: others are refused
    // here rather than lost on the way to the file.
    if (!CheckTypedLetters(EDescription))
        return;
    Pages->setCurrentIndex(pgView);
    const auto noticeDays = static_cast<uint8_t>(EWarning->value());
    // The view list is not refilled while the edit page is shown, so its selection is still the
    // event Edit was clicked on, even after the calendar's day changed.
    TEvent* event = FEditing ? SelectedEvent() : nullptr;
    if (event) {
        // The event takes the calendar's current day, so changing the day while editing moves the
        // event.
        event->SetDate(CalendarDate());
        event->SetDescription(EDescription->text());
        event->SetNoticeDays(noticeDays);
        FTable.ResortEvent(event);
    } else {
        event = AddEvent(FTable, EDescription->text(), noticeDays, CalendarDate());
    }
    // Covers the add as well; on the edit path ResortEvent has set it already.
    FTable.SetModified(true);
    // A new or longer description may need wider lists.
    FitListsToDescriptions();
    ShowDay();
    // ShowDay refilled the view list, so the added or edited event's line is looked up afresh.
    SelectEvent(event);
    Add->setFocus();
}

void TEventsForm::EditCancelClick(QObject*) {
    Pages->setCurrentIndex(pgView);
    // Returns to the day saved on entering the page; the page is the view again, so ShowDay
    // refills its list.
    SetCalendarDate(FSavedDate);
}

void TEventsForm::DeleteClick(QObject*) {
    TEvent* event = SelectedEvent();
    // The question names the line's text, which is the description as shown.
    if (!event || !Confirm(Format(SConfirmDeleteEvent, {EventList->GetSelectedText()})))
        return;
    const int line = EventList->ItemIndex();
    FTable.DeleteEvent(event);
    // The line goes after the table frees the event, and ShowDay then rebuilds the list from the
    // table.
    std::unique_ptr<QListWidgetItem>(EventList->takeItem(line));
    ShowDay();
}

// ---- Moving ----

void TEventsForm::MoveClick(QObject*) {
    FSavedDate = CalendarDate();
    Pages->setCurrentIndex(pgMove);
    FillEventList(*MEventList, EventsOn(FTable, CalendarDate()));
    // OK is enabled only while at least one event is chosen; MEventListClick keeps this up to
    // date.
    MoveOK->setEnabled(MEventList->SelCount() > 0);
    if (MEventList->Count() > 0)
        MEventList->SetItemIndex(0);
    MEventList->setFocus();
}

void TEventsForm::MEventListClick(QObject*) {
    MoveOK->setEnabled(MEventList->SelCount() > 0);
}

void TEventsForm::MoveOKClick(QObject*) {
    const TDateTime date = CalendarDate();
    for (int i = 0; i < MEventList->Count(); ++i) {
        if (!MEventList->Selected(i))
            continue;
        TEvent* event = EventAt(*MEventList, i);
        // Each chosen event takes the calendar's current day, which the user may change while this
        // page is shown.
        event->SetDate(date);
        FTable.ResortEvent(event);
    }
    FTable.SetModified(true);
    Pages->setCurrentIndex(pgView);
    // ShowDay lists the target day's events, now with the moved ones among them.
    ShowDay();
    Add->setFocus();
}

void TEventsForm::done(int result) {
    // A close request ends the dialog only on the view page; on the edit or move page it cancels
    // that page, and the dialog stays open.
    if (Pages->currentIndex() == pgView) {
        TDialog::done(result);
        return;
    }
    RunEventHandler(this, [this] { EditCancelClick(this); });
}

} // namespace brevanto
