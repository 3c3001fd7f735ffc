/*
 * Checks the event calendar's rules on small tables built by MakeEventTable. One table of cases
 * feeds both the due test and the next-due-day test, so each case checks that DueReminders and
 * NextDueDay agree. Other tests pin down the order of the table and of its line lists, and the
 * dates an event moves to a year on. They also check the date format and the bytes of a stored
 * event, reloading them through the object file.
 */
#include "editor/events/EventTable.h"

#include "editor/events/EventListLines.h"
#include "foundation/storage/ObjectFile.h"
#include "platform/rtl/Exceptions.h"
#include "tests/editor/EventTestSupport.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <optional>
#include <gtest/gtest.h>
#include <vector>

namespace brevanto {

// The events calendar: its order by day, the events of one day, the due
// reminders with today's date given, moving to the next year, and the stored
// record of an event.

namespace {

// One case: an event's date and notice days, the day taken as today, and whether the event is due
// then. Name becomes the test's name.
struct TDueCase {
    const char* Name;
    TDateTime EventDate;
    int NoticeDays;
    TDateTime Today;
    bool Due;
};

// Worked numbers: 10 March 2005 less 14 days is 24 February, so the event is due from the 24th and
// not the 23rd. In 2004 February has 29 days, so the first due day is the 25th. A passed date
// stays due, even years later. 255 notice days reach 255 days ahead but not 256. 29 February 2004
// with 14 days is due from the 15th.
const std::vector<TDueCase> DueCases = {
    {"TenMarchFourteenDaysBefore", Day(2005, 3, 10), 14, Day(2005, 2, 23), false},
    {"TenMarchFromTwentyFourthFebruary", Day(2005, 3, 10), 14, Day(2005, 2, 24), true},
    {"TenMarchOnTheDay", Day(2005, 3, 10), 14, Day(2005, 3, 10), true},
    {"TenMarchStaysDueAfterwards", Day(2005, 3, 10), 14, Day(2005, 3, 11), true},
    {"TenMarchYearsLater", Day(2005, 3, 10), 14, Day(2009, 7, 1), true},
    {"LeapYearCountsTwentyNinthFebruary", Day(2004, 3, 10), 14, Day(2004, 2, 24), false},
    {"LeapYearFromTwentyFifthFebruary", Day(2004, 3, 10), 14, Day(2004, 2, 25), true},
    {"TodayWithoutNotice", Day(2005, 6, 1), 0, Day(2005, 6, 1), true},
    {"TomorrowWithoutNotice", Day(2005, 6, 2), 0, Day(2005, 6, 1), false},
    {"MostNoticeDaysAhead", Day(2005, 6, 1) + 255, 255, Day(2005, 6, 1), true},
    {"BeyondMostNoticeDays", Day(2005, 6, 1) + 256, 255, Day(2005, 6, 1), false},
    // A time of day in the event's date rounds half away from zero.
    {"HalfDayAheadRoundsUp", Day(2005, 6, 1) + 0.5, 0, Day(2005, 6, 1), false},
    {"UnderHalfDayAheadRoundsDown", Day(2005, 6, 1) + 0.49, 0, Day(2005, 6, 1), true},
    {"HalfDayBehindRoundsAway", Day(2005, 6, 1) - 0.5, 0, Day(2005, 6, 1), true},
    {"TwentyNinthFebruaryFourteenDaysAhead", Day(2004, 2, 29), 14, Day(2004, 2, 15), true},
    {"TwentyNinthFebruaryFifteenDaysAhead", Day(2004, 2, 29), 14, Day(2004, 2, 14), false},
    {"TwentyNinthFebruaryInTheNextYear", Day(2004, 2, 29), 14, Day(2005, 2, 1), true},
};

class DueRule : public testing::TestWithParam<TDueCase> {};

// A one-event table gives exactly one reminder when the case is due, and none otherwise.
TEST_P(DueRule, DueWhenAtMostNoticeDaysAhead) {
    const TDueCase& c = GetParam();
    const auto table = MakeEventTable({{"Event", c.NoticeDays, c.EventDate}});
    EXPECT_EQ(DueReminders(*table, c.Today).size(), c.Due ? 1 : 0);
}

// The day the reminders' timer waits for is the first on which the event is due.
TEST_P(DueRule, NextDueDayIsTheFirstDayTheEventIsDue) {
    const TDueCase& c = GetParam();
    const auto table = MakeEventTable({{"Event", c.NoticeDays, c.EventDate}});
    const std::optional<TDateTime> next = NextDueDay(*table, c.Today);
    // NextDueDay gives a day only for an event that is not due today.
    ASSERT_EQ(next.has_value(), !c.Due);
    if (!next)
        return;
    const TEvent& event = *table->GetItem(0);
    EXPECT_GT(*next, c.Today);
    EXPECT_TRUE(EventIsDue(event, *next));
    // The day before the answer is either today or a day the event is not yet due, so the answer
    // is the first due day.
    EXPECT_TRUE(*next - 1 == c.Today || !EventIsDue(event, *next - 1));
}

// Each case's Name is used as the test name suffix, so names must be distinct identifiers.
INSTANTIATE_TEST_SUITE_P(Events, DueRule, testing::ValuesIn(DueCases),
                         [](const testing::TestParamInfo<TDueCase>& info) { return info.param.Name; });

TEST(EventReminders, LinesGiveDateAndShownDescriptionInTableOrder) {
    const QString longText = QString(45, QLatin1Char('x'));
    const auto table = MakeEventTable({{"Later", 14, Day(2005, 3, 20)},
                                       {"Not yet", 14, Day(2005, 12, 25)},
                                       {"Anniversary", 14, Day(2005, 3, 10)},
                                       {longText.toUtf8().constData(), 0, Day(2004, 2, 29)}});
    // On 9 March 2005 three events are due: Later (20 March, due from the 6th), Anniversary (due
    // from 24 February) and the past 2004 event. Not yet is not due.
    const TEventLines lines = DueReminders(*table, Day(2005, 3, 9));
    // Lines follow the table's day order, not the order the events were added in. They show only
    // the first 40 of the 45 letters.
    EXPECT_EQ(EventLineTexts(lines), QStringList({"February 29, 2004 / " + longText.left(40),
                                             "March 10, 2005 / Anniversary", "March 20, 2005 / Later"}));
    // Each line points at its event in the table; Anniversary is item 1, behind the 2004 event.
    EXPECT_EQ(lines[1].Event, table->GetItem(1));
    EXPECT_TRUE(DueReminders(*table, Day(2005, 1, 1)).size() == 1);
}

TEST(EventReminders, NextDueDayIsTheEarliestOfTheEventsNotYetDue) {
    const auto table = MakeEventTable({{"Past", 0, Day(2005, 1, 1)},
                                       {"Wedding", 30, Day(2005, 6, 18)},
                                       {"Birthday", 14, Day(2005, 5, 20)},
                                       {"Christmas", 60, Day(2005, 12, 25)}});
    // First due days: Birthday 6 May (20 May less 14), Wedding 19 May (18 June less 30) and
    // Christmas 26 October (25 December less 60). Past is due already. Each answer is the earliest
    // of these still after today.
    EXPECT_EQ(NextDueDay(*table, Day(2005, 3, 9)), Day(2005, 5, 6));
    EXPECT_EQ(NextDueDay(*table, Day(2005, 5, 6)), Day(2005, 5, 19));
    EXPECT_EQ(NextDueDay(*table, Day(2005, 10, 25)), Day(2005, 10, 26));
    // Once every event is due, as for an empty table, there is no next day.
    EXPECT_EQ(NextDueDay(*table, Day(2005, 10, 26)), std::nullopt);
    EXPECT_EQ(NextDueDay(*MakeEventTable({}), Day(2005, 3, 9)), std::nullopt);
}

TEST(EventTable, SortsByDayIgnoringTimeLatestOfADayFirst) {
    const auto table = MakeEventTable({{"C", 14, Day(2005, 3, 10) + 0.75},
                                       {"A", 14, Day(1999, 12, 31)},
                                       {"D", 14, Day(2005, 3, 10)},
                                       {"B", 14, Day(2005, 2, 28)},
                                       {"E", 14, Day(2005, 3, 10) + 0.25}});
    // The three events on 10 March come out in reverse order of adding (E was added last, C
    // first), whatever their time of day. Adding also marks the table modified.
    EXPECT_EQ(Descriptions(*table), QStringList({"A", "B", "E", "D", "C"}));
    EXPECT_TRUE(table->Modified());
}

TEST(EventTable, EventsOnListsTheDayInTableOrder) {
    const auto table = MakeEventTable({{"Second", 14, Day(2005, 3, 10)},
                                       {"Other day", 14, Day(2005, 3, 11)},
                                       {"Third", 14, Day(2005, 3, 10) + 0.5},
                                       {"Before", 14, Day(2005, 3, 9)}});
    // Only the 10 March events are listed, in table order, which puts the later-added Third first.
    // The lines show just the description.
    const TEventLines lines = EventsOn(*table, Day(2005, 3, 10));
    EXPECT_EQ(EventLineTexts(lines), QStringList({"Third", "Second"}));
    EXPECT_EQ(lines[0].Event, table->GetItem(1));
    EXPECT_EQ(lines[1].Event, table->GetItem(2));
    EXPECT_TRUE(EventsOn(*table, Day(2005, 3, 12)).isEmpty());
    EXPECT_TRUE(EventsOn(*MakeEventTable({}), Day(2005, 3, 12)).isEmpty());
}

TEST(EventTable, ResortAndDeleteMarkModified) {
    auto table = MakeEventTable({{"A", 14, Day(2005, 1, 1)}, {"B", 14, Day(2005, 2, 1)}});
    table->SetModified(false);
    TEvent* first = table->GetItem(0);
    first->SetDate(Day(2005, 3, 1));
    // After SetDate the event is out of order; ResortEvent moves A behind B and marks the table
    // modified.
    table->ResortEvent(first);
    EXPECT_EQ(Descriptions(*table), QStringList({"B", "A"}));
    EXPECT_TRUE(table->Modified());
    table->SetModified(false);
    table->DeleteEvent(first);
    EXPECT_EQ(Descriptions(*table), QStringList({"B"}));
    EXPECT_TRUE(table->Modified());
}

struct TNextYearCase {
    TDateTime Date;
    TDateTime Next;
};

// Where the next year lacks the day, 29 February is lowered to the 28th. A 28 February stays the
// 28th, even into a leap year such as 2007 to 2008.
TEST(EventDates, SameDayNextYearLowersAMissingDay) {
    for (const TNextYearCase& c : std::vector<TNextYearCase>{
             {Day(2004, 2, 29), Day(2005, 2, 28)},
             {Day(2005, 2, 28), Day(2006, 2, 28)},
             {Day(2007, 2, 28), Day(2008, 2, 28)},
             {Day(2096, 2, 29), Day(2097, 2, 28)},
             {Day(2005, 12, 31), Day(2006, 12, 31)},
             {Day(1900, 1, 1), Day(1901, 1, 1)},
         })
        EXPECT_EQ(SameDayNextYear(c.Date), c.Next) << FormatEventDate(c.Date).toStdString();
    // A day in 9999 has no next year to give, and the call throws EConvertError.
    EXPECT_THROW(SameDayNextYear(Day(9999, 6, 1)), EConvertError);
}

TEST(EventDates, FormattedAsMonthDayYear) {
    EXPECT_EQ(FormatEventDate(Day(2004, 2, 29)), "February 29, 2004");
    // The time of day is dropped: 0.9 of a day into 1 January still formats as 1 January.
    EXPECT_EQ(FormatEventDate(Day(1900, 1, 1) + 0.9), "January 1, 1900");
    EXPECT_EQ(FormatEventDate(Day(2100, 12, 31)), "December 31, 2100");
}

TEST(EventRecord, StoredAsDateDescriptionAndNoticeDays) {
    TempDir dir;
    const QString path = dir.File("Event.dat");
    // The first description is given as UTF-8. The second event has an empty description and no
    // notice, on the earliest day the editor offers.
    const auto table = MakeEventTable({{"Caf\xc3\xa9 day", 180, Day(2004, 2, 29)}, {"", 0, Day(1900, 1, 1)}});
    SaveObjectFile(path, table.get());

    // The expected record is the date's bytes as a double in memory order, a length byte, the text
    // at one byte per letter, and a byte for the notice days.
    const double date = Day(2004, 2, 29);
    QByteArray record(reinterpret_cast<const char*>(&date), sizeof date);
    // The text is 8 bytes long because é is the single byte \xe9 here.
    record += char(8);
    record += QByteArray("Caf\xe9 day");
    record += char(180);
    // The record may sit anywhere in the file, so what the object file writes around it is not
    // fixed by this test.
    EXPECT_TRUE(dir.ReadFile("Event.dat").contains(record));

    // Reloading orders by day, so the 1900 event comes first. The reloaded table is unmodified and
    // owns its events.
    const auto loaded = LoadObjectFileAs<TEventTable>(path);
    ASSERT_EQ(loaded->Count(), 2);
    EXPECT_FALSE(loaded->Modified());
    EXPECT_TRUE(loaded->Sorted());
    EXPECT_TRUE(loaded->OwnsObjects());
    const TEvent* first = loaded->GetItem(0);
    EXPECT_EQ(first->Date(), Day(1900, 1, 1));
    EXPECT_EQ(first->Description(), "");
    EXPECT_EQ(first->NoticeDays(), 0);
    const TEvent* second = loaded->GetItem(1);
    EXPECT_EQ(second->Date(), date);
    EXPECT_EQ(second->Description(), QStringLiteral("Caf\u00e9 day"));
    EXPECT_EQ(second->NoticeDays(), 180);
}

} // namespace

} // namespace brevanto
