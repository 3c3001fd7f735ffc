/*
 * Checks what a data link hears from its data set through a source: which notifications arrive,
 * and in what order, for each move, edit and state change. It also checks how DisableControls
 * holds them back, how a link's window of buffered records follows the cursor, and how links let
 * go of sets and sources that go away. Linked joins a fresh five-record set to a source and a
 * TEventLog and empties the log, so each case sees only its own words. TFieldDataLink is checked
 * for following one field by name.
 */
#include "platform/db/core/DataSource.h"
#include "platform/db/core/FieldDataLink.h"
#include "platform/db/core/StringField.h"
#include "tests/platform/db/core/CoreTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A data set of five records with a source and a logging link.
struct Linked {
    // The set is declared first, so it is built first and destroyed last, after Log and Source.
    std::unique_ptr<TMemoryDataSet> DataSet = NumberedDataSet(5);
    TDataSource Source;
    TEventLog Log;

    Linked() {
        Source.SetDataSet(DataSet.get());
        Log.SetDataSource(&Source);
        // Attaching already logs "active:1". Taking it here leaves the log empty for the test.
        Log.Take();
    }
    TField* Name() const { return DataSet->FieldByName(QStringLiteral("Name")); }
};

// One case: before sets the scene and its words are thrown away. Then only the action's words must
// equal expected.
struct EventCase {
    const char* name;
    std::function<void(Linked&)> before; // not logged
    std::function<void(Linked&)> action;
    QStringList expected;
};

// The before step for cases that start on the first record, as opened.
void Nothing(Linked&) {}

} // namespace

TEST(DataLinkTest, LinksHearEveryChangeInOrder) {
    const auto set = [](Linked& l) { return l.DataSet.get(); };
    // Each cursor move begins with "check", then "scrolled" with how far the link's window moved.
    // Next on the last record moves nothing but still sends scrolled:0, and Next at Eof sends only
    // check. Under DisableControls the held-back calls are summed up at the last EnableControls: a
    // data change becomes one "changed", a state change alone gives "editing:1", nothing gives
    // nothing, and a close and reopen gives "layout".
    const std::vector<EventCase> cases = {
        {"Next", Nothing, [&](Linked& l) { set(l)->Next(); }, {"check", "scrolled:1"}},
        {"First from the third",
         [&](Linked& l) { set(l)->SetRecNo(3); },
         [&](Linked& l) { set(l)->First(); },
         {"check", "scrolled:-2"}},
        {"Next on the last sets Eof",
         [&](Linked& l) { set(l)->SetRecNo(5); },
         [&](Linked& l) { set(l)->Next(); },
         {"check", "scrolled:0"}},
        {"Next at Eof changes nothing",
         [&](Linked& l) {
             set(l)->Last();
             set(l)->Next();
         },
         [&](Linked& l) { set(l)->Next(); },
         {"check"}},
        {"Edit", Nothing, [&](Linked& l) { set(l)->Edit(); }, {"editing:1"}},
        {"field write",
         [&](Linked& l) { set(l)->Edit(); },
         [&](Linked& l) { l.Name()->SetAsString("X"); },
         {"record:Name"}},
        {"Post",
         [&](Linked& l) {
             set(l)->Edit();
             // This write is logged as "record:Name" and dropped. Post then asks links for their
             // data ("update"), leaves edit state and reports a whole-record change.
             l.Name()->SetAsString("X");
         },
         [&](Linked& l) { set(l)->Post(); },
         {"update", "editing:0", "changed"}},
        {"Cancel",
         [&](Linked& l) { set(l)->Edit(); },
         [&](Linked& l) { set(l)->Cancel(); },
         {"check", "editing:0", "changed"}},
        {"Append", Nothing, [&](Linked& l) { set(l)->Append(); }, {"check", "editing:1", "changed"}},
        {"Cancel of an insert",
         [&](Linked& l) { set(l)->Append(); },
         [&](Linked& l) { set(l)->Cancel(); },
         {"check", "editing:0", "changed"}},
        {"Delete", Nothing, [&](Linked& l) { set(l)->Delete(); }, {"check", "changed"}},
        {"Refresh", Nothing, [&](Linked& l) { set(l)->Refresh(); }, {"check", "changed"}},
        {"filter switched on",
         [&](Linked& l) { set(l)->SetFilter("No > 2"); },
         [&](Linked& l) { set(l)->SetFiltered(true); },
         {"check", "changed"}},
        {"field hidden", Nothing, [&](Linked& l) { l.Name()->SetVisible(false); }, {"layout"}},
        {"Close", Nothing, [&](Linked& l) { set(l)->Close(); }, {"active:0"}},
        {"Open", [&](Linked& l) { set(l)->Close(); }, [&](Linked& l) { set(l)->Open(); }, {"active:1"}},
        {"controls disabled: one change at the end",
         Nothing,
         [&](Linked& l) {
             set(l)->DisableControls();
             set(l)->Next();
             set(l)->Next();
             set(l)->DisableControls();
             set(l)->Last();
             set(l)->EnableControls();
             // Written between the two EnableControls and expected first: the inner call only
             // lowers the count, and the outer one sends a single "changed" for all three moves.
             l.Log.Events.append("inner enable");
             set(l)->EnableControls();
         },
         {"inner enable", "changed"}},
        {"controls disabled: state only",
         Nothing,
         [&](Linked& l) {
             set(l)->DisableControls();
             set(l)->Edit();
             set(l)->EnableControls();
         },
         {"editing:1"}},
        {"controls disabled: nothing happened",
         Nothing,
         [&](Linked& l) {
             set(l)->DisableControls();
             set(l)->EnableControls();
         },
         {}},
        {"controls disabled: closed and opened again",
         Nothing,
         [&](Linked& l) {
             set(l)->DisableControls();
             set(l)->Close();
             set(l)->Open();
             set(l)->EnableControls();
         },
         {"layout"}},
        {"controls disabled: pending text still written at Post",
         [&](Linked& l) {
             set(l)->Edit();
             // Even with controls disabled, Post still asks links for their pending data. The
             // words come out the same as for the plain Post case.
             l.Name()->SetAsString("X");
         },
         [&](Linked& l) {
             set(l)->DisableControls();
             set(l)->Post();
             set(l)->EnableControls();
         },
         {"update", "editing:0", "changed"}},
    };
    // Each case gets a fresh Linked, so no cursor, state or words carry over.
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        Linked linked;
        c.before(linked);
        // Drops the words the before step caused.
        linked.Log.Take();
        c.action(linked);
        EXPECT_EQ(linked.Log.Take(), c.expected);
    }
}

TEST(DataLinkTest, TheSourceReportsTheFieldThatChanged) {
    Linked linked;
    std::vector<TField*> fields;
    QStringList states;
    int updates = 0;
    linked.Source.OnDataChange = [&](TDataSource* sender, TField* field) {
        EXPECT_EQ(sender, &linked.Source);
        fields.push_back(field);
    };
    linked.Source.OnStateChange = [&](TDataSource* sender) {
        states.append(QString::number(int(sender->State())));
    };
    linked.Source.OnUpdateData = [&](TDataSource*) { ++updates; };
    linked.DataSet->Next();
    linked.DataSet->Edit();
    linked.Name()->SetAsString(QStringLiteral("X"));
    linked.DataSet->Post();
    // Three data changes: the Next (whole record, null), the field write (that field), and the
    // Post (whole record, null). Edit reports only a state change.
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], nullptr);
    EXPECT_EQ(fields[1], linked.Name());
    EXPECT_EQ(fields[2], nullptr);
    EXPECT_EQ(states, QStringList({"2", "1"})); // edit, browse
    EXPECT_EQ(updates, 1);
}

TEST(DataLinkTest, TheRecordWindowFollowsTheCursor) {
    struct WindowCase {
        const char* name;
        std::function<void(TDataSet&)> move;
        int activeRecord;
        int recordCount;
        QStringList events;
    };
    auto dataSet = NumberedDataSet(10);
    TDataSource source;
    source.SetDataSet(dataSet.get());
    TEventLog log;
    log.SetDataSource(&source);
    // Three buffered records: ActiveRecord is the cursor's row in the window, 0 to 2. RecordCount
    // is the window's size, not the set's.
    log.SetBufferCount(3);
    log.Take();
    // The cases run in order on one set, each starting where the last ended. Open: record 1, row
    // 0. MoveBy(2) reaches record 3, row 2, and the window stays at 1-3, so scrolled:0. Next moves
    // the window to 2-4 (scrolled:1). Last moves it to 8-10 (6). MoveBy(-2) goes to record 8, row
    // 0. Prior moves the window to 7-9 (-1). First moves it to 1-3 (-6). SetRecNo(5) moves it to
    // 3-5 (2), row 2.
    const std::vector<WindowCase> cases = {
        {"open", [](TDataSet&) {}, 0, 3, {}},
        {"inside the window", [](TDataSet& s) { s.MoveBy(2); }, 2, 3, {"check", "scrolled:0"}},
        {"one beyond", [](TDataSet& s) { s.Next(); }, 2, 3, {"check", "scrolled:1"}},
        {"to the end", [](TDataSet& s) { s.Last(); }, 2, 3, {"check", "scrolled:6"}},
        {"back inside", [](TDataSet& s) { s.MoveBy(-2); }, 0, 3, {"check", "scrolled:0"}},
        {"one above", [](TDataSet& s) { s.Prior(); }, 0, 3, {"check", "scrolled:-1"}},
        {"to the start", [](TDataSet& s) { s.First(); }, 0, 3, {"check", "scrolled:-6"}},
        {"to the fifth", [](TDataSet& s) { s.SetRecNo(5); }, 2, 3, {"check", "scrolled:2"}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.move(*dataSet);
        EXPECT_EQ(log.ActiveRecord(), c.activeRecord);
        EXPECT_EQ(log.RecordCount(), c.recordCount);
        EXPECT_EQ(log.Take(), c.events);
    }
    // A window as large as the set: the active record is the cursor's place.
    log.SetBufferCount(20);
    // The cursor is still on record 5, so its zero-based row is 4.
    EXPECT_EQ(log.ActiveRecord(), 4);
    EXPECT_EQ(log.RecordCount(), 10);
    dataSet->Last();
    EXPECT_EQ(log.ActiveRecord(), 9);
    // Deleting near the end pulls the window back.
    log.SetBufferCount(3);
    // Before the delete the cursor is on record 10, in window 8-10. Deleting it leaves the cursor
    // on record 9, now the last, so the window becomes 7-9, row 2.
    dataSet->Delete();
    EXPECT_EQ(log.ActiveRecord(), 2);
    EXPECT_EQ(log.RecordCount(), 3);
}

TEST(DataLinkTest, DestroyedSetsAndSourcesClearThePointers) {
    TEventLog log;
    {
        auto dataSet = NumberedDataSet(2);
        TDataSource source;
        source.SetDataSet(dataSet.get());
        log.SetDataSource(&source);
        EXPECT_TRUE(log.Active());
        log.Take();
        // Destroying the set empties the source and makes both the source and the link inactive.
        // The link logs "active:0".
        dataSet.reset();
        EXPECT_EQ(source.DataSet(), nullptr);
        EXPECT_EQ(source.State(), TDataSetState::dsInactive);
        EXPECT_FALSE(log.Active());
        EXPECT_EQ(log.Take(), QStringList({"active:0"}));
        auto other = NumberedDataSet(1);
        // A new set on the same source activates the link again.
        source.SetDataSet(other.get());
        EXPECT_EQ(log.Take(), QStringList({"active:1"}));
    }
    // At the block's end both the later set and the source are destroyed. The link hears one
    // "active:0" and is left with no source and no set.
    EXPECT_EQ(log.DataSource(), nullptr);
    EXPECT_FALSE(log.Active());
    EXPECT_EQ(log.DataSet(), nullptr);
    EXPECT_EQ(log.Take(), QStringList({"active:0"}));
}

TEST(DataLinkTest, SwitchingOrDisablingTheSourceDeactivatesTheLinks) {
    Linked linked;
    auto other = NumberedDataSet(1);
    linked.Source.SetDataSet(other.get());
    // Switching the set gives the link "active:0" then "active:1".
    EXPECT_EQ(linked.Log.Take(), QStringList({"active:0", "active:1"}));
    linked.Source.SetEnabled(false);
    EXPECT_FALSE(linked.Log.Active());
    // A disabled source passes nothing on: this move adds no check or scrolled, and only the
    // "active:0" from disabling is heard.
    other->Next();
    EXPECT_EQ(linked.Log.Take(), QStringList({"active:0"}));
    linked.Source.SetEnabled(true);
    EXPECT_TRUE(linked.Log.Active());
    // Detaching the link also deactivates it.
    linked.Log.SetDataSource(nullptr);
    EXPECT_FALSE(linked.Log.Active());
}

TEST(DataLinkTest, AFieldLinkFollowsItsField) {
    Linked linked;
    TFieldDataLink link;
    int dataChanges = 0;
    int editingChanges = 0;
    int activeChanges = 0;
    link.OnDataChange = [&](TFieldDataLink*) { ++dataChanges; };
    link.OnEditingChange = [&](TFieldDataLink*) { ++editingChanges; };
    link.OnActiveChange = [&](TFieldDataLink*) { ++activeChanges; };
    QString typed;
    link.OnUpdateData = [&](TFieldDataLink* sender) { sender->Field()->SetAsString(typed); };
    // The field is named before a source exists. It is looked up once the link is attached.
    link.SetFieldName(QStringLiteral("Name"));
    link.SetDataSource(&linked.Source);
    EXPECT_EQ(link.Field(), linked.Name());
    EXPECT_EQ(activeChanges, 1);
    EXPECT_TRUE(link.CanModify());
    // Resets the counter after attaching, so only the changes below are counted.
    dataChanges = 0;
    // Another field's change is not this link's business; its own is.
    linked.DataSet->Edit();
    EXPECT_EQ(editingChanges, 1);
    EXPECT_TRUE(link.Editing());
    // Writing No does not reach this link's OnDataChange. Writing Name does, once.
    linked.DataSet->FieldByName(QStringLiteral("No"))->SetAsInteger(9);
    EXPECT_EQ(dataChanges, 0);
    linked.Name()->SetAsString(QStringLiteral("Y"));
    EXPECT_EQ(dataChanges, 1);
    // The control's typed text is written at Post, without echoing back.
    typed = QStringLiteral("Typed");
    // Modified marks the link as holding control text. Post's call for data then reaches
    // OnUpdateData, which writes typed into the field before the record is stored.
    link.Modified();
    linked.DataSet->Post();
    EXPECT_EQ(linked.Name()->AsString(), QStringLiteral("Typed"));
    EXPECT_FALSE(link.Editing());
    // Edit through the link, which the source's AutoEdit allows.
    EXPECT_TRUE(link.Edit());
    linked.DataSet->Cancel();
    linked.Source.SetAutoEdit(false);
    // With AutoEdit off, the link's Edit returns false and the set stays browsing.
    EXPECT_FALSE(link.Edit());
    EXPECT_EQ(linked.DataSet->State(), TDataSetState::dsBrowse);
    // A field the set lacks, and a closed set, leave no field.
    link.SetFieldName(QStringLiteral("Other"));
    EXPECT_EQ(link.Field(), nullptr);
    EXPECT_FALSE(link.CanModify());
    link.SetFieldName(QStringLiteral("Name"));
    // Closing leaves the link with no field. Opening finds it again by name.
    linked.DataSet->Close();
    EXPECT_EQ(link.Field(), nullptr);
    linked.DataSet->Open();
    EXPECT_EQ(link.Field(), linked.Name());
    // On a read-only set, CanModify and Edit both answer false.
    linked.DataSet->SetReadOnly(true);
    EXPECT_FALSE(link.CanModify());
    EXPECT_FALSE(link.Edit());
}

TEST(DataLinkTest, AFieldLinkLetsGoOfFieldsFreedWhileControlsAreDisabled) {
    Linked linked;
    TFieldDataLink link;
    link.SetFieldName(QStringLiteral("Name"));
    link.SetDataSource(&linked.Source);
    linked.DataSet->DisableControls();
    // Close leaves the link with no field at once, even though controls are disabled. The reopened
    // set's field is back after EnableControls.
    linked.DataSet->Close();
    EXPECT_EQ(link.Field(), nullptr);
    linked.DataSet->Open();
    linked.DataSet->EnableControls();
    EXPECT_EQ(link.Field(), linked.Name());
}
