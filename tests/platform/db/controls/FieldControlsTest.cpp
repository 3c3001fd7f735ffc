/*
 * Tests the data-aware TDBEdit, TDBMemo, TDBImage and TDBText over the People fixture. They show
 * the current record's field and follow the cursor. Typing puts the set into edit mode, while the
 * text reaches the field on Enter, on leaving the control or at Post, and Esc restores it. Failed
 * conversions and letters outside the table's code page come back through the message hook. Tests
 * that type call People.Show first so keyboard focus works.
 */
#include "platform/db/controls/DBEdit.h"
#include "platform/db/controls/DBImage.h"
#include "platform/db/controls/DBMemo.h"
#include "platform/db/controls/DBText.h"
#include "platform/db/core/BlobField.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/Field.h"
#include "tests/platform/db/controls/ControlsTestSupport.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TypeLetters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class FieldControlsTest : public testing::Test {
protected:
    TPeopleFixture People;
    TFixedFormats Formats;

    // The control is made a child of the fixture's window, which frees it. The source is set
    // before the field name so the name can be resolved.
    template <class C>
    C* Make(const char* field) {
        auto* control = new C(People.Window.get());
        control->SetDataSource(People.Source.get());
        control->SetDataField(QString::fromLatin1(field));
        return control;
    }
};

TEST_F(FieldControlsTest, EditShowsTheCurrentRecordsFieldAndFollowsTheCursor) {
    auto* edit = Make<TDBEdit>("Name");
    EXPECT_EQ(edit->text(), "Anna");
    // The limit comes from the Name field's size of 20.
    EXPECT_EQ(edit->maxLength(), 20);
    People.DataSet->Next();
    EXPECT_EQ(edit->text(), "Bert");
    People.DataSet->Last();
    EXPECT_EQ(edit->text(), "Dora");
    // Once the set is closed the edit has no field, shows nothing and accepts no typing.
    People.DataSet->Close();
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(edit->Field(), nullptr);
    EXPECT_TRUE(edit->isReadOnly());
}

TEST_F(FieldControlsTest, TypingEditsTheRecordAndEnterWritesTheTextThatPostKeeps) {
    auto* edit = Make<TDBEdit>("Name");
    ASSERT_TRUE(People.Show());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "Anne");
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsEdit);
    // Typing alone starts the edit but only changes the control's text; the field keeps the old
    // value until Enter.
    EXPECT_EQ(People.Field("Name")->AsString(), "Anna") << "written only on Enter";
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(People.Field("Name")->AsString(), "Anne");
    People.DataSet->Post();
    People.DataSet->First();
    // After moving away and back the edit shows the posted value, not its own leftover text.
    EXPECT_EQ(People.Field("Name")->AsString(), "Anne");
    EXPECT_EQ(edit->text(), "Anne");
}

TEST_F(FieldControlsTest, PostWritesTextTypedButNotYetEntered) {
    auto* edit = Make<TDBEdit>("Name");
    ASSERT_TRUE(People.Show());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "Zoe");
    People.DataSet->Post();
    // Data() reads the stored rows directly, proving the unentered text reached the record at
    // Post.
    EXPECT_EQ(People.DataSet->Data()[0].Values[0], Text("Zoe"));
}

TEST_F(FieldControlsTest, EscShowsTheFieldsValueAgain) {
    auto* edit = Make<TDBEdit>("Name");
    ASSERT_TRUE(People.Show());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "Xaver");
    QTest::keyClick(edit, Qt::Key_Escape);
    // Esc puts the field's value back in the control, so the following Post stores the unchanged
    // name.
    EXPECT_EQ(edit->text(), "Anna");
    People.DataSet->Post();
    EXPECT_EQ(People.DataSet->Data()[0].Values[0], Text("Anna"));
}

TEST_F(FieldControlsTest, LeavingTheEditWritesItsText) {
    auto* edit = Make<TDBEdit>("Name");
    auto* other = new QLineEdit(People.Window.get());
    other->move(0, 40);
    ASSERT_TRUE(People.Show());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "Ada");
    other->setFocus();
    // The focus-out is only delivered once pending events are processed, and that is when the edit
    // writes its text.
    QApplication::processEvents();
    EXPECT_EQ(People.Field("Name")->AsString(), "Ada");
}

TEST_F(FieldControlsTest, ATextThatDoesNotConvertIsShownAsAnErrorAndKeepsTheEdit) {
    TDBMessageCapture messages;
    auto* edit = Make<TDBEdit>("No");
    ASSERT_TRUE(People.Show());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "x1");
    QTest::keyClick(edit, Qt::Key_Return);
    // Exactly one message is expected; its kind is Error, the set stays in edit and the bad text
    // stays for correcting.
    ASSERT_EQ(messages.Messages.size(), 1);
    EXPECT_EQ(messages.Messages[0], "'x1' is not a valid integer value");
    EXPECT_EQ(messages.Kinds[0], TDBMessageKind::Error);
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsEdit);
    EXPECT_EQ(edit->text(), "x1");
}

// Letters the table's code page (Windows-1252 here) lacks are refused as the
// edit or memo is left, naming them: the text stays as typed, the control takes
// the focus back, and a post stops with the same message until the text is changed.
TEST_F(FieldControlsTest, LettersTheTableCannotStoreAreRefusedAndTheTextKept) {
    // The letters are listed once each in order of first appearance. The ë in the typed text
    // exists in the code page and is not listed.
    const QString refusal = QString::fromUtf8(
        "This table cannot store these letters: И, в, а, н. Please type the text without them.");
    const QString typed = QString::fromUtf8("Zoë & Иван");
    for (const char* field : {"Name", "Notes"}) {
        SCOPED_TRACE(field);
        // A fresh fixture for each field, so the first pass's pending edit cannot affect the
        // second.
        TPeopleFixture people;
        TDBMessageCapture messages;
        QWidget* control = nullptr;
        if (QByteArrayView(field) == "Name") {
            auto* edit = new TDBEdit(people.Window.get());
            edit->SetDataSource(people.Source.get());
            edit->SetDataField(QString::fromLatin1(field));
            control = edit;
        } else {
            auto* memo = new TDBMemo(people.Window.get());
            memo->SetDataSource(people.Source.get());
            memo->SetDataField(QString::fromLatin1(field));
            control = memo;
        }
        // Reads the text from whichever of the two control types was made.
        const auto text = [control] {
            if (auto* edit = qobject_cast<TDBEdit*>(control))
                return edit->text();
            return qobject_cast<TDBMemo*>(control)->Text();
        };
        auto* other = new QLineEdit(people.Window.get());
        other->move(0, 200);
        ASSERT_TRUE(people.Show());
        control->setFocus();
        // Ctrl+A selects the whole text so the typing replaces it.
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        TypeLetters(control, typed);
        // Taken before leaving the control, to show the refused text never reaches the field.
        const QString before = people.Field(field)->AsString();
        other->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(messages.Messages, QStringList{refusal});
        EXPECT_TRUE(control->hasFocus());
        EXPECT_EQ(text(), typed);
        EXPECT_EQ(people.Field(field)->AsString(), before);
        // The post raises EDatabaseError with the same refusal and leaves the set in edit mode.
        EXPECT_THROW(people.DataSet->Post(), EDatabaseError);
        EXPECT_EQ(people.DataSet->State(), TDataSetState::dsEdit);
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        TypeLetters(control, QString::fromUtf8("Zoë"));
        people.DataSet->Post();
        // Column 0 is Name and column 2 is Notes in the stored row.
        EXPECT_EQ(people.DataSet->Data()[0].Values[QByteArrayView(field) == "Name" ? 0 : 2], Text("Zoë"));
    }
}

TEST_F(FieldControlsTest, EditIsReadOnlyWhenItTheFieldOrTheSetCannotBeModified) {
    struct Case {
        const char* name;
        bool controlReadOnly;
        bool fieldReadOnly;
        bool setReadOnly;
    };
    const Case cases[] = {{"control", true, false, false},
                          {"field", false, true, false},
                          {"data set", false, false, true},
                          {"none", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPeopleFixture people;
        people.DataSet->SetReadOnly(c.setReadOnly);
        people.Field("Name")->SetReadOnly(c.fieldReadOnly);
        auto* edit = new TDBEdit(people.Window.get());
        edit->SetDataSource(people.Source.get());
        edit->SetDataField(QStringLiteral("Name"));
        edit->SetReadOnly(c.controlReadOnly);
        // Any one of the three sources of read-only is enough to make the edit read-only.
        const bool readOnly = c.controlReadOnly || c.fieldReadOnly || c.setReadOnly;
        EXPECT_EQ(edit->isReadOnly(), readOnly);
        ASSERT_TRUE(people.Show());
        edit->setFocus();
        QTest::keyClicks(edit, "Q");
        // The typed Q starts an edit only when nothing is read-only.
        EXPECT_EQ(people.DataSet->State(), readOnly ? TDataSetState::dsBrowse : TDataSetState::dsEdit);
    }
}

TEST_F(FieldControlsTest, TypingIntoAnEmptySetInsertsARecordAndKeepsTheText) {
    auto empty = MakeDataSet({{"Name", TFieldType::ftString, 20}}, {});
    empty->Open();
    TDataSource source;
    source.SetDataSet(empty.get());
    auto* edit = new TDBEdit(People.Window.get());
    edit->SetDataSource(&source);
    edit->SetDataField(QStringLiteral("Name"));
    ASSERT_TRUE(People.Show());
    edit->setFocus();
    QTest::keyClicks(edit, "New");
    // Typing into a set with no records starts an insert rather than an edit, and the typed text
    // survives it.
    EXPECT_EQ(empty->State(), TDataSetState::dsInsert);
    EXPECT_EQ(edit->text(), "New");
    empty->Post();
    EXPECT_EQ(empty->RecordCount(), 1);
    EXPECT_EQ(empty->FieldByName(QStringLiteral("Name"))->AsString(), "New");
    // Deleted here because the local source and set end with the test, while the fixture's window,
    // the edit's parent, lives on.
    delete edit;
}

TEST_F(FieldControlsTest, MemoShowsTheMemosTextAndPostsEdits) {
    auto* memo = Make<TDBMemo>("Notes");
    EXPECT_EQ(memo->Text(), "First note");
    People.DataSet->Next();
    // Bert's null memo shows as empty text.
    EXPECT_EQ(memo->Text(), "");
    People.DataSet->Next();
    EXPECT_EQ(memo->Text(), "Third");
    ASSERT_TRUE(People.Show());
    memo->setFocus();
    memo->selectAll();
    QTest::keyClicks(memo, "Line");
    // Return in the memo inserts a line break instead of writing the text, so the posted value
    // holds "\n".
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "two");
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsEdit);
    People.DataSet->Post();
    EXPECT_EQ(People.Field("Notes")->AsString(), "Line\ntwo");
}

TEST_F(FieldControlsTest, ReadOnlyMemoIgnoresTyping) {
    auto* memo = Make<TDBMemo>("Notes");
    memo->SetReadOnly(true);
    ASSERT_TRUE(People.Show());
    memo->setFocus();
    QTest::keyClicks(memo, "abc");
    EXPECT_EQ(People.DataSet->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(memo->Text(), "First note");
}

// The long note is posted before the memo is made, so the memo first shows it as stored.
TEST_F(FieldControlsTest, MemoDisplayLinesFollowTheWrappingAtItsWidth) {
    const QString words = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    People.DataSet->Edit();
    People.Field("Notes")->SetAsString(words);
    People.DataSet->Post();
    auto* memo = Make<TDBMemo>("Notes");
    ASSERT_TRUE(People.Show());
    memo->resize(400, 200);
    QApplication::processEvents();
    // At 400 pixels the twelve words fit on one display line; at 120 they wrap onto more.
    const QStringList wide = memo->DisplayLines();
    memo->resize(120, 200);
    QApplication::processEvents();
    const QStringList narrow = memo->DisplayLines();
    EXPECT_EQ(wide.size(), 1);
    EXPECT_GT(narrow.size(), wide.size());
    // The broken lines are joined with nothing between them. The result still equals the words
    // after simplified(), so each break keeps the blank that separated the words.
    EXPECT_EQ(narrow.join(QString()).simplified(), words);
    memo->SetWordWrap(false);
    QApplication::processEvents();
    // With wrapping off the whole text is one display line again, whatever the width.
    EXPECT_EQ(memo->DisplayLines(), QStringList{words});
}

TEST_F(FieldControlsTest, ImagePaintsTheGraphicFieldsPicture) {
    auto* image = Make<TDBImage>("Picture");
    // Without a frame, grabbed pixel positions are the control's own coordinates.
    image->setFrameStyle(QFrame::NoFrame);
    image->resize(40, 40);
    EXPECT_EQ(image->Picture().size(), QSize(8, 8));
    ASSERT_TRUE(People.Show());
    QImage shown = image->grab().toImage();
    // The 8x8 picture drawn in the middle of the 40x40 control covers pixel (20,20) but not (2,2)
    // until stretching fills the whole control.
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(Qt::red)) << "centred";
    EXPECT_NE(shown.pixelColor(2, 2), QColor(Qt::red));
    image->SetStretch(true);
    shown = image->grab().toImage();
    EXPECT_EQ(shown.pixelColor(2, 2), QColor(Qt::red)) << "stretched";
    People.DataSet->Next();
    // Bert's null graphic gives a null picture.
    EXPECT_TRUE(image->Picture().isNull());
    People.DataSet->Next();
    shown = image->grab().toImage();
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(Qt::blue));
}

TEST_F(FieldControlsTest, ImageOfBytesThatAreNoPictureShowsNothingAndReportsNothing) {
    TDBMessageCapture messages;
    People.DataSet->Edit();
    dynamic_cast<TBlobField*>(People.Field("Picture"))->SetAsBytes(QByteArray("not a picture at all"));
    People.DataSet->Post();
    auto* image = Make<TDBImage>("Picture");
    ASSERT_TRUE(People.Show());
    // Bytes that decode to no picture give a null picture, and painting it via grab raises no
    // message.
    EXPECT_TRUE(image->Picture().isNull());
    image->grab();
    EXPECT_TRUE(messages.Messages.isEmpty());
}

TEST_F(FieldControlsTest, TextShowsTheDisplayTextAndSizesItself) {
    auto* text = Make<TDBText>("Notes");
    // A memo's display text is "(MEMO)" here, where Anna's note has a value; the grid shows
    // "(Memo)" for a null one.
    EXPECT_EQ(text->text(), "(MEMO)");
    auto* number = Make<TDBText>("No");
    number->SetAutoSize(true);
    EXPECT_EQ(number->text(), "1");
    People.DataSet->Edit();
    People.Field("No")->SetAsInteger(123456789);
    // The display follows SetAsInteger while the record is still in edit, before any post.
    EXPECT_EQ(number->text(), "123456789");
    // With AutoSize the label is widened to at least the width of its text.
    EXPECT_GE(number->width(), number->fontMetrics().horizontalAdvance(QStringLiteral("123456789")));
}

} // namespace
