#pragma once

#include "foundation/dialogs/Dialog.h"
#include "platform/rtl/DateTime.h"

#include <functional>

#include <QDate>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class TBitBtn;
class TDragListBox;

namespace brevanto {

class TEvent;
class TEventTable;

inline constexpr const char* SEventDatabaseCaption = "Event Database";
inline constexpr const char* SAddingEvent = "Adding a new event";
inline constexpr const char* SEditingEvent = "Editing an existing event";
inline constexpr const char* SMovingEvents = "Moving a group of events to a new date";
inline constexpr const char* SEnterDescription = "You must enter a description.";
inline constexpr int EventsFormHelpContext = 10008;
// The calendar's years.
inline constexpr int FirstCalendarYear = 1900;
inline constexpr int LastCalendarYear = 2100;

// The calendar editor of the events: a month calendar with its day, month and
// year controls over three pages: the events of the chosen day (page 0), adding
// or editing one event (page 1) and moving a group of events to another day
// (page 2). Every change marks the table modified.
class TEventsForm : public TDialog {
    Q_OBJECT
public:
    enum TPage { pgView = 0, pgEdit = 1, pgMove = 2 };

    explicit TEventsForm(TEventTable& table, QWidget* parent = nullptr);
    ~TEventsForm() override;

    // Today's date: the clock's unless a test puts its own here.
    std::function<TDateTime()> Clock;

    QToolButton* BLeft = nullptr;
    QLabel* MonthYear = nullptr;
    QToolButton* BRight = nullptr;
    QCalendarWidget* Calendar = nullptr;
    QSpinBox* EDay = nullptr;
    QComboBox* EMonth = nullptr;
    QSpinBox* EYear = nullptr;
    TBitBtn* Today = nullptr;
    QStackedWidget* Pages = nullptr;
    // Page 0.
    QLabel* EventsLabel = nullptr;
    TDragListBox* EventList = nullptr;
    TBitBtn* Add = nullptr;
    TBitBtn* Edit = nullptr;
    TBitBtn* Delete = nullptr;
    TBitBtn* Move = nullptr;
    TBitBtn* Close = nullptr;
    TBitBtn* Help = nullptr;
    // Page 1.
    QLabel* Status = nullptr;
    QLineEdit* EDescription = nullptr;
    QSpinBox* EWarning = nullptr;
    TBitBtn* EditOK = nullptr;
    TBitBtn* EditCancel = nullptr;
    // Page 2.
    QLabel* MoveStatus = nullptr;
    TDragListBox* MEventList = nullptr;
    TBitBtn* MoveOK = nullptr;
    TBitBtn* MoveCancel = nullptr;

    // The calendar's date when an edit or move page was opened.
    TDateTime SavedDate() const { return FSavedDate; }
    // The edit page changes an existing event rather than adding one.
    bool Editing() const { return FEditing; }
    // The day the calendar shows.
    TDateTime CalendarDate() const;
    // Puts the calendar on the day of date and shows that day.
    void SetCalendarDate(TDateTime date);

    void FormShow();
    void CalendarChange(QObject* sender);
    void BLeftClick(QObject* sender);
    void BRightClick(QObject* sender);
    void TodayClick(QObject* sender);
    void EDayChange(QObject* sender);
    void EMonthChange(QObject* sender);
    void EYearChange(QObject* sender);
    void AddClick(QObject* sender);
    void EditClick(QObject* sender);
    void EventListDblClick(QObject* sender);
    void EditOKClick(QObject* sender);
    void EditCancelClick(QObject* sender);
    void DeleteClick(QObject* sender);
    void MoveClick(QObject* sender);
    void MEventListClick(QObject* sender);
    void MoveOKClick(QObject* sender);

    // Closing from page 1 or 2 goes back to page 0 and keeps the dialog open.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    QWidget* CreateDateControls();
    QWidget* CreateViewPage();
    QWidget* CreateEditPage();
    QWidget* CreateMovePage();
    void ConnectControls();
    void UpdateDefaultButton();
    // Makes the lists wide enough for every description of the calendar; an
    // open dialog grows with them.
    void FitListsToDescriptions();
    // Shows the calendar's day in the controls and, on page 0, its events.
    void ShowDay();
    void ShowDayEvents();
    // Puts the calendar on year, month and day, lowering the day until it is
    // one of the month's.
    void SetCalendarDay(int year, int month, int day);
    void SetCalendarQDate(const QDate& date);
    TEvent* SelectedEvent() const;
    void SelectEvent(const TEvent* event);

    TEventTable& FTable;
    TDateTime FSavedDate = 0;
    bool FEditing = false;
    // Set while ShowDay writes the day controls, whose changes are then no input.
    bool FShowingDay = false;
};

} // namespace brevanto
