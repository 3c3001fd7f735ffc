/*
 * Checks a navigator bar whose buttons act on a data set through a data source. The tests cover
 * which buttons are enabled for each cursor position and set state, what clicks do, delete
 * confirmation, failures inside actions and inside OnClick, hints, and how the buttons share the
 * width. TPeopleFixture supplies a four-record set, its source and a window. EnabledButtons
 * reduces the enabled state to a string of letters so that each case compares in one line. The
 * table tests build a fresh fixture and navigator for each case, so no state carries over between
 * cases.
 */
#include "platform/db/controls/DBNavigator.h"
#include "platform/db/core/Field.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"
#include "tests/platform/db/controls/ControlsTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <QTest>
#include <QToolButton>

namespace {

using B = TNavigateBtn;

// The enabled buttons as letters in button order: F P N L I D E S(post) C R.
std::string EnabledButtons(const TDBNavigator& navigator) {
    // Button i takes letter i, so "NLIDER" reads Next, Last, Insert, Delete, Edit, Refresh.
    const char letters[] = "FPNLIDESCR";
    std::string enabled;
    for (int i = 0; i < NavigateButtonCount; ++i) {
        if (navigator.Button(static_cast<B>(i))->isEnabled()) {
            enabled += letters[i];
        }
    }
    return enabled;
}

class NavigatorTest : public testing::Test {
protected:
    // The navigator is parented to the fixture window, which owns it, so the test keeps only a raw
    // pointer.
    NavigatorTest() : Navigator(new TDBNavigator(People.Window.get())) {
        Navigator->SetDataSource(People.Source.get());
    }

    TPeopleFixture People;
    TDBNavigator* Navigator;
};

TEST_F(NavigatorTest, ButtonsAreEnabledByPositionAndState) {
    struct Case {
        const char* name;
        std::function<void(TMemoryDataSet&)> setUp;
        std::string enabled;
    };
    // On the first record F and P are off, and on the last record N and L are off. Editing or
    // inserting turns E off and turns S and C on. A read-only set drops I, D and E, and a closed
    // set enables nothing.
    const std::vector<Case> cases = {
        {"just opened", [](TMemoryDataSet&) {}, "NLIDER"},
        {"middle", [](TMemoryDataSet& set) { set.MoveBy(2); }, "FPNLIDER"},
        {"last", [](TMemoryDataSet& set) { set.Last(); }, "FPIDER"},
        {"first again",
         [](TMemoryDataSet& set) {
             set.Last();
             set.First();
         },
         "NLIDER"},
        {"editing",
         [](TMemoryDataSet& set) {
             set.Next();
             set.Edit();
         },
         "FPNLIDSCR"},
        {"inserting", [](TMemoryDataSet& set) { set.Insert(); }, "FPNLIDSCR"},
        {"read-only",
         [](TMemoryDataSet& set) {
             set.Next();
             set.SetReadOnly(true);
             set.Next();
         },
         "FPNLR"},
        {"closed", [](TMemoryDataSet& set) { set.Close(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPeopleFixture people;
        // The navigator in each case is a local without a parent and is destroyed when its
        // iteration ends.
        TDBNavigator navigator;
        navigator.SetDataSource(people.Source.get());
        c.setUp(*people.DataSet);
        EXPECT_EQ(EnabledButtons(navigator), c.enabled);
    }
}

TEST_F(NavigatorTest, AnEmptySetOffersOnlyInsertAndRefresh) {
    auto empty = MakeDataSet({{"Name", TFieldType::ftString, 20}}, {});
    empty->Open();
    People.Source->SetDataSet(empty.get());
    // An open but empty set enables I, E and R, and no move or delete button.
    EXPECT_EQ(EnabledButtons(*Navigator), "IER");
    // The source is detached before the local set is destroyed, because the fixture's source
    // outlives it.
    People.Source->SetDataSet(nullptr);
}

TEST_F(NavigatorTest, ButtonsMoveTheSetAndDisableAtTheEnds) {
    // The window must be shown before clicks reach the buttons.
    ASSERT_TRUE(People.Show());
    QTest::mouseClick(Navigator->Button(B::nbNext), Qt::LeftButton);
    EXPECT_EQ(People.DataSet->RecNo(), 2);
    QTest::mouseClick(Navigator->Button(B::nbLast), Qt::LeftButton);
    EXPECT_EQ(People.DataSet->RecNo(), 4);
    EXPECT_FALSE(Navigator->Button(B::nbNext)->isEnabled());
    EXPECT_FALSE(Navigator->Button(B::nbLast)->isEnabled());
    QTest::mouseClick(Navigator->Button(B::nbPrior), Qt::LeftButton);
    EXPECT_EQ(People.DataSet->RecNo(), 3);
    QTest::mouseClick(Navigator->Button(B::nbFirst), Qt::LeftButton);
    EXPECT_EQ(People.DataSet->RecNo(), 1);
    EXPECT_FALSE(Navigator->Button(B::nbFirst)->isEnabled());
    EXPECT_FALSE(Navigator->Button(B::nbPrior)->isEnabled());
}

TEST_F(NavigatorTest, EditingButtonsEditPostAndCancel) {
    std::vector<B> clicked;
    // OnClick runs after each action with the navigator and the button, so the recorded list shows
    // the order of the actions.
    Navigator->OnClick = [&](TDBNavigator* sender, B button) {
        EXPECT_EQ(sender, Navigator);
        clicked.push_back(button);
    };
    Navigator->BtnClick(B::nbEdit);
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsEdit);
    People.Field("Name")->SetAsString(QStringLiteral("Ann"));
    Navigator->BtnClick(B::nbCancel);
    // Cancel throws away the edit and restores the first record's name, "Anna".
    EXPECT_EQ(People.Field("Name")->AsString(), "Anna");
    Navigator->BtnClick(B::nbInsert);
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsInsert);
    People.Field("Name")->SetAsString(QStringLiteral("Abel"));
    Navigator->BtnClick(B::nbPost);
    // Posting the inserted record takes the count from 4 to 5.
    EXPECT_EQ(People.DataSet->RecordCount(), 5);
    Navigator->BtnClick(B::nbRefresh);
    EXPECT_EQ(clicked, (std::vector<B>{B::nbEdit, B::nbCancel, B::nbInsert, B::nbPost, B::nbRefresh}));
}

TEST_F(NavigatorTest, DeleteAsksFirstWhenConfirmDeleteIsOn) {
    struct Case {
        bool confirm;
        bool answer;
        int recordsLeft;
        int questions;
    };
    // Confirm on with answer no keeps all 4 records. Confirm on with answer yes deletes one,
    // leaving 3. Confirm off deletes without asking.
    for (const Case& c : {Case{true, false, 4, 1}, Case{true, true, 3, 1}, Case{false, false, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << "confirm " << c.confirm << ", answer " << c.answer);
        TPeopleFixture people;
        TDBNavigator navigator;
        navigator.SetDataSource(people.Source.get());
        navigator.SetConfirmDelete(c.confirm);
        // The capture gives c.answer as the reply to the confirmation question.
        TDBMessageCapture messages(c.answer);
        navigator.BtnClick(B::nbDelete);
        EXPECT_EQ(people.DataSet->RecordCount(), c.recordsLeft);
        ASSERT_EQ(messages.Messages.size(), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(messages.Messages[0], "Delete record?");
            EXPECT_EQ(messages.Kinds[0], TDBMessageKind::Confirmation);
        }
    }
}

TEST_F(NavigatorTest, AFailingActionIsShownAndRaisesNoOnClick) {
    TDBMessageCapture messages;
    People.Field("Name")->SetRequired(true);
    bool clicked = false;
    Navigator->OnClick = [&](TDBNavigator*, B) { clicked = true; };
    People.DataSet->Edit();
    // An empty required field makes the post fail that Next needs before it can move.
    People.Field("Name")->Clear();
    // The failed action shows its error once, does not call OnClick, and leaves the set editing on
    // record 1.
    Navigator->BtnClick(B::nbNext);
    EXPECT_FALSE(clicked);
    ASSERT_EQ(messages.Messages.size(), 1);
    EXPECT_EQ(messages.Messages[0], "Field 'Name' must have a value");
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsEdit);
    EXPECT_EQ(People.DataSet->RecNo(), 1);
}

// A click runs OnClick from Qt's signal: what it raises goes once to the event
// exception handler, and the next click moves on and raises OnClick again.
TEST_F(NavigatorTest, AFailingOnClickGoesToTheEventExceptionHandlerOnce) {
    QStringList handled;
    struct TRestore {
        ~TRestore() { SetEventExceptionHandler({}); }
    } restore;
    // The restore guard clears the handler when the test ends, even on an early return from
    // ASSERT.
    SetEventExceptionHandler(
        [&](QObject*, const std::exception& e) { handled.append(QString::fromUtf8(e.what())); });
    std::vector<B> clicks;
    Navigator->OnClick = [&](TDBNavigator*, B button) {
        clicks.push_back(button);
        throw Exception(QStringLiteral("Handler failed"));
    };
    ASSERT_TRUE(People.Show());
    QTest::mouseClick(Navigator->Button(B::nbNext), Qt::LeftButton);
    EXPECT_EQ(handled, QStringList{QStringLiteral("Handler failed")});
    QTest::mouseClick(Navigator->Button(B::nbNext), Qt::LeftButton);
    EXPECT_EQ(clicks, (std::vector<B>{B::nbNext, B::nbNext}));
    EXPECT_EQ(handled.size(), 2);
    // Both clicks still moved the set, 1 to 2 to 3, even though each OnClick threw.
    EXPECT_EQ(People.DataSet->RecNo(), 3);
}

TEST_F(NavigatorTest, HintsShowOnlyWithShowHintAndDefaultWhereNoneIsGiven) {
    EXPECT_EQ(Navigator->Button(B::nbFirst)->toolTip(), "");
    // Buttons have no tooltip until ShowHint is on.
    Navigator->SetShowHint(true);
    EXPECT_EQ(Navigator->Button(B::nbFirst)->toolTip(), "First record");
    EXPECT_EQ(Navigator->Button(B::nbRefresh)->toolTip(), "Refresh data");
    // Hints map to buttons in order. An empty entry, or a button past the end of the list, keeps
    // its default hint, as Next and Insert show.
    Navigator->SetHints({QStringLiteral("First font"), QStringLiteral("Previous font"), QString(),
                         QStringLiteral("Last font")});
    EXPECT_EQ(Navigator->Button(B::nbFirst)->toolTip(), "First font");
    EXPECT_EQ(Navigator->Button(B::nbPrior)->toolTip(), "Previous font");
    EXPECT_EQ(Navigator->Button(B::nbNext)->toolTip(), "Next record");
    EXPECT_EQ(Navigator->Button(B::nbLast)->toolTip(), "Last font");
    EXPECT_EQ(Navigator->Button(B::nbInsert)->toolTip(), "Insert record");
}

TEST_F(NavigatorTest, VisibleButtonsShareTheWidth) {
    Navigator->SetVisibleButtons({B::nbFirst, B::nbPrior, B::nbNext, B::nbLast});
    // 97 pixels over four buttons is 24 each with 1 left over. So each width is 24 or 25, the
    // buttons sit side by side from x 0, and together they fill exactly 97.
    Navigator->resize(97, 25);
    ASSERT_TRUE(People.Show());
    int right = 0;
    for (int i = 0; i < NavigateButtonCount; ++i) {
        const QToolButton* button = Navigator->Button(static_cast<B>(i));
        // Buttons 4 and up are not in the visible set, so they are hidden and take no width.
        if (i >= 4) {
            EXPECT_TRUE(button->isHidden());
            continue;
        }
        EXPECT_EQ(button->x(), right);
        EXPECT_GE(button->width(), 24);
        EXPECT_LE(button->width(), 25);
        right += button->width();
    }
    EXPECT_EQ(right, 97);
}

TEST_F(NavigatorTest, AClosedSetOrNoSourceDoesNothing) {
    People.DataSet->Close();
    Navigator->BtnClick(B::nbNext);
    Navigator->SetDataSource(nullptr);
    Navigator->BtnClick(B::nbInsert);
    // Clicking with a closed set or with no source does not throw, and no button is enabled.
    EXPECT_EQ(EnabledButtons(*Navigator), "");
}

} // namespace
