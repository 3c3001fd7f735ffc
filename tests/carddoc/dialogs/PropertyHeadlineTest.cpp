/*
 * Tests the headline properties dialog (THeadlineForm) and the preset store behind it
 * (THeadlinePresets). The fixture points the presets at an INI file in the test folder and
 * registers the properties dialogs, so EditProperties on a headline opens the form. Most tests
 * build a headline on a freshly shown card, open the form through EditProperties or construct it
 * directly, and drive its controls. The hooks ConfirmChange, PickField, PickColor and PickTexture
 * answer in place of the user's dialogs. Results are checked on the headline, the preview, the
 * presets file or Messages. Free tests cover colour strings, the texture filter and the preset
 * grid's layout.
 */
#include "carddoc/dialogs/PropertyHeadline.h"

#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/PropertiesEditors.h"
#include "carddoc/dialogs/EsDirectionPicker.h"
#include "carddoc/dialogs/HeadlinePresets.h"
#include "carddoc/dialogs/HeadlineSample.h"
#include "carddoc/dialogs/PropertiesDialogs.h"
#include "carddoc/dialogs/UpDown.h"
#include "carddoc/objects/Headline.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/pictures/OpenImageDialog.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/db/Table.h"
#include "platform/ini/MemIniFile.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/carddoc/HeadlineTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <ostream>
#include <sstream>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

class PropertyHeadlineTest : public CardModelTest {
protected:
    void SetUp() override {
        CardModelTest::SetUp();
        // Presets names a file in the test folder. SetHeadlinePresetsFile is given a function that
        // returns it, and TearDown clears that function with an empty one.
        Presets = Dir.File(QStringLiteral("brevanto.INI"));
        SetHeadlinePresetsFile([this] { return Presets; });
        RegisterPropertiesDialogs();
    }
    void TearDown() override {
        SetHeadlinePresetsFile({});
        // This undoes the registration made in SetUp for the headline type, before the base
        // teardown runs.
        RemovePropertiesEditor(typeid(THeadlineObject));
        CardModelTest::TearDown();
    }

    // An INI file with a section of other settings and count presets whose font
    // sizes are 11, 12, ...
    void WritePresets(int count) {
        // Every file written here starts with a [View] section, so tests can check that sections
        // other than the presets survive a save.
        QByteArray text = "[View]\r\nRulers=1\r\n";
        // With count 3 this gives Preset0..Preset2 with sizes 11, 12 and 13, all Arial in clRed,
        // with CRLF line ends.
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("[Preset%1]\r\nFontName=Arial\r\nFontSize=%2\r\nFontColor=clRed\r\n")
                        .arg(i)
                        .arg(11 + i)
                        .toLatin1();
        Dir.WriteFile(QStringLiteral("brevanto.INI"), text);
    }
    QByteArray PresetsBytes() { return Dir.ReadFile(QStringLiteral("brevanto.INI")); }

    // A headline on a shown card of the category.
    THeadlineObject& AddHeadline(const QString& text, TCardCategory category = 0) {
        // The card shown so far goes with its window: the new one is the active card.
        FCard.reset();
        // Clearing the forms only after the old card has been reset means the new card shows as
        // the only, active one. UseMergeTable and EditProperties rely on this.
        Main.Forms.clear();
        FCard = std::make_unique<TCard>(TCardLayout::Poster, category);
        FCard->Add(std::make_unique<TCardPage>(TCardLayout::Poster));
        FCard->LayoutPages();
        Main.Show(FCard.get());
        auto obj = std::make_unique<THeadlineObject>(false, false);
        obj->SetText(text);
        THeadlineObject* h = obj.get();
        FCard->GetPage(0)->GetPanel(0)->Add(std::move(obj));
        // The text's replacements are parsed and the text refreshed after the object joins the
        // panel, so the headline's lines match its text before the dialog loads them.
        h->ParseReplacements();
        h->RefreshText();
        return *h;
    }

    // A banner's headline with gradient glyphs on a gradient background.
    THeadlineObject& AddGradientBanner() {
        THeadlineObject& h = AddHeadline(QStringLiteral("Banner"), 12);
        THeadlineStyle style;
        // A vertical gradient on the glyphs and a gradient background: both are looks the banner
        // tests expect the dialog to turn plain.
        style.GraduateStyle = gsVertical;
        style.BackStyle = basGradient;
        style.ApplyTo(h.GetHeadlineText());
        return h;
    }

    // The active card merges with a new table of text fields of the names given.
    void UseMergeTable(std::initializer_list<const char*> fieldNames) {
        {
            TTable table;
            table.SetDatabaseName(Dir.Path());
            table.SetTableName(QStringLiteral("merge.DB"));
            for (const char* name : fieldNames)
                table.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, 20);
            table.CreateTable();
        }
        FCard->SetDatabase(Dir.File(QStringLiteral("merge.DB")));
    }

    // Two presets and a headline "Text" to open the dialog on.
    void StartWithTwoPresets() {
        WritePresets(2);
        AddHeadline(QStringLiteral("Text"));
    }
    // The dialog's text set, and preset 1 added once more as preset 2.
    static void AddSecondPresetAgain(THeadlineForm& form) {
        // The text is set because OK and presets work from a non-empty memo.
        form.HeadMemo->setPlainText(QStringLiteral("Text"));
        // A failed ASSERT returns only from this helper; the calling test goes on.
        ASSERT_TRUE(form.SelectPreset(1));
        // Preset 1 (size 12, clRed) is appended as a third preset, Preset2.
        form.AddPresetBtnClick();
    }

    QString Presets;
    std::unique_ptr<TCard> FCard;
};

template <class TButton>
void Click(TButton* button) {
    // A real mouse click, so clicked signals and focus behave as they would for a user.
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST_F(PropertyHeadlineTest, OKGivesTheHeadlineTheTextAndTheLookOfTheDialog) {
    THeadlineObject& h = AddHeadline(QStringLiteral("Old"));
    WhenFormShown<THeadlineForm>(
        [](THeadlineForm& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Headline Object Properties"));
            EXPECT_EQ(form.HeadMemo->toPlainText(), QStringLiteral("Old"));
            // The new text holds two replacements, [Name] and <City>, which the Replacements count
            // below confirms.
            form.HeadMemo->setPlainText(QStringLiteral("Dear [Name]\nsee <City>"));
            Click(form.CustomRadio);
            form.BorderSizeEdit->setValue(3);
            Click(form.BoldBtn);
            Click(form.CCenterH);
        },
        [](THeadlineForm& form) { Click(form.OK); });
    EXPECT_TRUE(h.EditProperties());
    // The line break is kept as CRLF in the headline's text.
    EXPECT_EQ(h.Text(), QStringLiteral("Dear [Name]\r\nsee <City>"));
    EXPECT_EQ(h.Replacements().Count(), 2);
    EXPECT_EQ(h.GetHeadlineText().BorderSize(), 3);
    EXPECT_TRUE(h.GetFont().Style().Contains(fsBold));
    EXPECT_TRUE(h.CenterH);
    EXPECT_TRUE(FCard->Modified());
    // With no merge table, [Name] shows as nothing, while <City> stays as typed.
    EXPECT_EQ(h.GetHeadlineText().Lines(), (QStringList{"Dear ", "see <City>"}));
}

// The ways a user closes the dialog.
enum class THeadlineFormClose { OK, Cancel, Escape, CloseBox };

// This names each parameter in test output. It indexes by enum value, so the names must keep the
// enum's order.
void PrintTo(THeadlineFormClose close, std::ostream* os) {
    static const char* const names[] = {"OK", "Cancel", "Escape", "CloseBox"};
    *os << names[int(close)];
}

void CloseHeadlineForm(THeadlineForm& form, THeadlineFormClose close) {
    switch (close) {
    case THeadlineFormClose::OK:
        Click(form.OK);
        break;
    case THeadlineFormClose::Cancel:
        // Cancel is found by its type, TCancelButton, rather than through a member of the form.
        Click(form.findChild<TCancelButton*>());
        break;
    case THeadlineFormClose::Escape:
        QTest::keyClick(&form, Qt::Key_Escape);
        break;
    case THeadlineFormClose::CloseBox:
        form.close();
        break;
    }
}

class PropertyHeadlineCloseTest : public PropertyHeadlineTest,
                                  public ::testing::WithParamInterface<THeadlineFormClose> {};

// The presets are the user's collection, not part of the headline: what was
// added, moved and deleted stays, whichever way the dialog closes.
TEST_P(PropertyHeadlineCloseTest, PresetChangesAreKeptWhicheverWayTheDialogCloses) {
    WritePresets(3);
    THeadlineObject& h = AddHeadline(QStringLiteral("Old"));
    WhenFormShown<THeadlineForm>(
        [](THeadlineForm& form) {
            // The hook answers yes, so the delete below goes ahead without a question box.
            form.ConfirmChange = [](const QString&) { return true; };
            form.HeadMemo->setPlainText(QStringLiteral("New"));
            Click(form.CustomRadio);
            // After the size is typed, FontSizeEditChange must be called by hand, since setText
            // does not emit textEdited.
            form.FontSizeEdit->setText(QStringLiteral("40"));
            form.FontSizeEditChange();
            form.AddPresetBtnClick();
            ASSERT_TRUE(form.SelectPreset(0));
            form.MoveDnBtnClick();
            ASSERT_TRUE(form.SelectPreset(2));
            form.DeletePresetBtnClick();
        },
        [](THeadlineForm& form) { CloseHeadlineForm(form, GetParam()); });
    const bool ok = GetParam() == THeadlineFormClose::OK;
    EXPECT_EQ(h.EditProperties(), ok);
    // Only OK carries the text into the headline. The preset changes below are checked for every
    // way of closing.
    EXPECT_EQ(h.Text(), ok ? QStringLiteral("New") : QStringLiteral("Old"));
    const TMemIniFile saved(Presets);
    const auto size = [&](int preset) {
        return saved.ReadInteger(THeadlinePresets::SectionName(preset), QStringLiteral("FontSize"), 0);
    };
    // 11, 12, 13 with 40 added, 11 moved down and 13 deleted.
    EXPECT_EQ(size(0), 12);
    EXPECT_EQ(size(1), 11);
    EXPECT_EQ(size(2), 40);
    EXPECT_FALSE(saved.SectionExists(QStringLiteral("Preset3")));
    // The [View] section WritePresets wrote survives the presets being rewritten.
    EXPECT_EQ(saved.ReadString(QStringLiteral("View"), QStringLiteral("Rulers"), {}), QStringLiteral("1"));
}

// Each instance is named after its way of closing, through PrintTo.
INSTANTIATE_TEST_SUITE_P(Closes, PropertyHeadlineCloseTest,
                         ::testing::Values(THeadlineFormClose::OK, THeadlineFormClose::Cancel,
                                           THeadlineFormClose::Escape, THeadlineFormClose::CloseBox),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

TEST_F(PropertyHeadlineTest, OKWritesChangedPresetsAndKeepsWhatAnotherCopyWroteMeanwhile) {
    StartWithTwoPresets();
    {
        // The form is built directly on the presets file and shown with ShowModal, so no
        // headline's EditProperties is involved.
        THeadlineForm form(Presets);
        AddSecondPresetAgain(form);
        WhenFormShown<THeadlineForm>(
            [this](THeadlineForm&) {
                // Another copy of the program writes its settings meanwhile.
                TMemIniFile other(Presets);
                other.WriteString(QStringLiteral("Options"), QStringLiteral("AutoSave"),
                                  QStringLiteral("60000"));
                other.UpdateFile();
            },
            [](THeadlineForm& form) { Click(form.OK); });
        EXPECT_EQ(form.ShowModal(), mrOk);
    }
    TMemIniFile saved(Presets);
    // The added Preset2 carries preset 1's size 12 and colour clRed. The Options key written
    // meanwhile is still there, so the save did not overwrite the whole file with the form's copy.
    EXPECT_EQ(saved.ReadInteger(QStringLiteral("Preset2"), QStringLiteral("FontSize"), 0), 12);
    EXPECT_EQ(saved.ReadString(QStringLiteral("Preset2"), QStringLiteral("FontColor"), {}),
              QStringLiteral("clRed"));
    EXPECT_EQ(saved.ReadString(QStringLiteral("Options"), QStringLiteral("AutoSave"), {}),
              QStringLiteral("60000"));
    EXPECT_EQ(saved.ReadString(QStringLiteral("View"), QStringLiteral("Rulers"), {}), QStringLiteral("1"));
}

TEST_F(PropertyHeadlineTest, PresetsAnotherCopyChangedMeanwhileAreNotOverwritten) {
    WritePresets(2);
    // mine reads the file and deletes preset 0 in memory only.
    THeadlinePresets mine(Presets);
    mine.Delete(0);
    {
        // other reads the same file after that, adds Preset2 and saves first.
        THeadlinePresets other(Presets);
        other.Write(2, THeadlineStyle{});
        ASSERT_TRUE(other.Save());
    }
    const QByteArray theirs = PresetsBytes();
    // The file changed after mine read it, so Save refuses, returns false, and leaves the other
    // copy's bytes untouched.
    EXPECT_FALSE(mine.Save());
    EXPECT_EQ(PresetsBytes(), theirs);
}

// The dialog tells the user when the presets it changed were not written, however
// it was closed.
TEST_P(PropertyHeadlineCloseTest, ClosingTellsWhenAnotherCopyChangedThePresetsMeanwhile) {
    // Each close runs once without and once with another copy saving in between. Messages is
    // cleared and the presets are rewritten on each pass.
    for (const bool otherCopy : {false, true}) {
        SCOPED_TRACE(otherCopy);
        Messages.clear();
        StartWithTwoPresets();
        {
            THeadlineForm form(Presets);
            AddSecondPresetAgain(form);
            WhenFormShown<THeadlineForm>(
                [&](THeadlineForm&) {
                    if (!otherCopy)
                        return;
                    THeadlinePresets other(Presets);
                    // The other copy deletes preset 0 and saves, leaving one preset, Preset0,
                    // while the form is still open.
                    other.Delete(0);
                    ASSERT_TRUE(other.Save());
                },
                [](THeadlineForm& form) { CloseHeadlineForm(form, GetParam()); });
            form.ShowModal();
            // The message must not come while the form is still alive; it is expected only after
            // the scope ends.
            EXPECT_TRUE(Messages.isEmpty()) << "told before the dialog went";
        }
        TMemIniFile saved(Presets);
        if (otherCopy) {
            ASSERT_EQ(Messages.size(), 1);
            EXPECT_EQ(Messages[0],
                      QStringLiteral("The Preset Styles were changed by another copy of the program "
                                     "meanwhile. Your changes to the Preset Styles were not saved."));
            // The other copy's single preset stands, and the form's added preset was not written.
            EXPECT_FALSE(saved.SectionExists(QStringLiteral("Preset1")));
        } else {
            EXPECT_TRUE(Messages.isEmpty());
            // Without interference the added preset is saved, even on Cancel, Escape or the close
            // box.
            EXPECT_TRUE(saved.SectionExists(QStringLiteral("Preset2")));
        }
    }
}

// The settings file is rewritten only when the presets changed.
TEST_F(PropertyHeadlineTest, UnchangedPresetsAreNotWrittenBack) {
    // No presets file is written beforehand, so its absence afterwards shows that OK wrote
    // nothing.
    AddHeadline(QStringLiteral("Text"));
    WhenFormShown<THeadlineForm>([](THeadlineForm&) {}, [](THeadlineForm& form) { Click(form.OK); });
    EXPECT_TRUE(FCard->GetPage(0)->GetPanel(0)->GetItem(0)->EditProperties());
    EXPECT_FALSE(QFile::exists(Presets));
}

TEST_F(PropertyHeadlineTest, FourPresetsFillARowAndOneCellAndMoveAndDeleteInOrder) {
    WritePresets(4);
    AddHeadline(QStringLiteral("Text"));
    THeadlineForm form(Presets);
    // Four presets in a three-column grid take two rows, the second with one cell.
    EXPECT_EQ(form.PresetGrid->rowCount(), 2);
    // Indexes past the last preset, 3, select nothing and return false.
    EXPECT_FALSE(form.SelectPreset(4));
    EXPECT_FALSE(form.SelectPreset(5));
    // With no preset selected yet, Delete is disabled.
    EXPECT_FALSE(form.DeletePresetBtn->isEnabled());
    // Clicking the empty second cell of the second row selects nothing.
    ASSERT_TRUE(form.SelectPreset(2));
    // Cell (1, 1) would be index 1 × 3 + 1 = 4, which holds no preset.
    const QRect empty = form.PresetGrid->visualRect(form.PresetGrid->model()->index(1, 1));
    QTest::mouseClick(form.PresetGrid->viewport(), Qt::LeftButton, {}, empty.center());
    EXPECT_EQ(form.SelectedPreset(), 2);
    // The grid's current cell also stays at row 0, column 2, that is index 2.
    EXPECT_EQ(form.PresetGrid->currentRow() * 3 + form.PresetGrid->currentColumn(), 2);
    ASSERT_TRUE(form.SelectPreset(0));
    EXPECT_FALSE(form.MoveUpBtn->isEnabled());
    EXPECT_TRUE(form.MoveDnBtn->isEnabled());
    EXPECT_EQ(form.Preview().Font().Size(), 11);
    ASSERT_TRUE(form.SelectPreset(3));
    EXPECT_FALSE(form.MoveDnBtn->isEnabled());
    // Moving the last preset up swaps 13 and 14, and the selection follows it to index 2.
    form.MoveUpBtnClick();
    EXPECT_EQ(form.SelectedPreset(), 2);
    EXPECT_EQ(form.Presets().Read(2).FontSize, 14);
    EXPECT_EQ(form.Presets().Read(3).FontSize, 13);
    form.ConfirmChange = [](const QString& question) {
        EXPECT_EQ(question, QStringLiteral("Delete the currently selected Preset Style?"));
        return true;
    };
    ASSERT_TRUE(form.SelectPreset(1));
    // Deleting index 1 (size 12) closes the gap: 11, 14, 13 remain, and the grid shrinks to one
    // row.
    form.DeletePresetBtnClick();
    ASSERT_EQ(form.Presets().Count(), 3);
    EXPECT_EQ(form.Presets().Read(0).FontSize, 11);
    EXPECT_EQ(form.Presets().Read(1).FontSize, 14);
    EXPECT_EQ(form.Presets().Read(2).FontSize, 13);
    EXPECT_EQ(form.PresetGrid->rowCount(), 1);
}

// Typed is the text entered, Shown what the edit holds afterwards, and Used the size the preview
// draws with.
struct TFontSizeCase {
    const char* Typed;
    const char* Shown;
    int Used;
};

void PrintTo(const TFontSizeCase& c, std::ostream* os) {
    *os << c.Typed;
}

class PropertyHeadlineFontSizeTest : public PropertyHeadlineTest,
                                     public ::testing::WithParamInterface<TFontSizeCase> {};

TEST_P(PropertyHeadlineFontSizeTest, IsKeptWithinTheSizesAHeadlineTakes) {
    AddHeadline(QStringLiteral("Text"));
    THeadlineForm form(Presets);
    Click(form.CustomRadio);
    form.FontSizeEdit->setText(QString::fromLatin1(GetParam().Typed));
    form.FontSizeEditChange();
    EXPECT_EQ(form.FontSizeEdit->text(), QString::fromLatin1(GetParam().Shown));
    // The cases show 900 and 801 cut to 800, while 3 and 5 pass unchanged; typing accepts sizes
    // below the up-down's minimum of 5.
    EXPECT_EQ(form.Preview().Font().Size(), GetParam().Used);
}

// Text that is no number raises the conversion error, shown by the handler of
// the edit's change; the size stays as it was.
TEST_F(PropertyHeadlineTest, AFontSizeThatIsNoNumberIsAConversionError) {
    AddHeadline(QStringLiteral("Text"));
    THeadlineForm form(Presets);
    Click(form.CustomRadio);
    const int before = form.Preview().Font().Size();
    for (const char* typed : {"abc", "", "12x"}) {
        SCOPED_TRACE(typed);
        form.FontSizeEdit->setText(QString::fromLatin1(typed));
        try {
            // An empty text and a trailing letter both throw, like letters alone, and the preview
            // keeps its size.
            form.FontSizeEditChange();
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(typed)));
        }
        EXPECT_EQ(form.Preview().Font().Size(), before);
    }
    QStringList handled;
    // When the exception comes through the real textEdited signal, it reaches the handler set here
    // instead of escaping. The handler is cleared afterwards so other tests get the default.
    SetEventExceptionHandler(
        [&](QObject*, const std::exception& e) { handled.append(QString::fromUtf8(e.what())); });
    form.FontSizeEdit->setText(QStringLiteral("1x"));
    Q_EMIT form.FontSizeEdit->textEdited(QStringLiteral("1x"));
    SetEventExceptionHandler({});
    EXPECT_EQ(handled, QStringList{QStringLiteral("'1x' is not a valid integer value")});
    EXPECT_EQ(form.Preview().Font().Size(), before);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PropertyHeadlineFontSizeTest,
                         ::testing::Values(TFontSizeCase{"900", "800", 800}, TFontSizeCase{"801", "800", 800},
                                           TFontSizeCase{"800", "800", 800}, TFontSizeCase{"3", "3", 3},
                                           TFontSizeCase{"5", "5", 5}),
                         [](const auto& info) { return "Typed" + std::to_string(info.index); });

// A size below 1 would draw nothing: it is used as 1, and the edit shows 1.
TEST_F(PropertyHeadlineTest, AFontSizeBelowOneIsUsedAsOne) {
    AddHeadline(QStringLiteral("Text"));
    THeadlineForm form(Presets);
    Click(form.CustomRadio);
    for (const char* typed : {"0", "-20"}) {
        SCOPED_TRACE(typed);
        form.FontSizeEdit->setText(QString::fromLatin1(typed));
        form.FontSizeEditChange();
        EXPECT_EQ(form.FontSizeEdit->text(), QStringLiteral("1"));
        EXPECT_EQ(form.Preview().Font().Size(), 1);
    }
}

// The up-down beside the size steps it from 5 to 800, by its arrows or by the
// arrow keys in the edit, and the preview follows.
TEST_F(PropertyHeadlineTest, TheFontSizeUpDownStepsTheSizeFrom5To800) {
    THeadlineObject& h = AddHeadline(QStringLiteral("Text"));
    THeadlineForm form(Presets);
    // LoadFrom fills the form from the headline, so the up-down starts at the headline's font
    // size.
    form.LoadFrom(h);
    form.show();
    Click(form.CustomRadio);
    TUpDown& upDown = *form.FontSizeUpDn;
    EXPECT_EQ(upDown.Min(), 5);
    EXPECT_EQ(upDown.Max(), 800);
    EXPECT_EQ(upDown.Position(), h.GetFont().Size());
    const QRect edit = form.FontSizeEdit->geometry();
    EXPECT_TRUE(upDown.isVisible());
    EXPECT_EQ(upDown.parentWidget(), form.FontSizeEdit->parentWidget());
    // The up-down sits at most 8 pixels right of the edit, under the same parent, and overlaps it
    // vertically.
    EXPECT_GE(upDown.geometry().left(), edit.right());
    EXPECT_LE(upDown.geometry().left(), edit.right() + 8);
    EXPECT_TRUE(upDown.geometry().top() < edit.bottom() && upDown.geometry().bottom() > edit.top());
    struct TStepCase {
        const char* Start;
        QToolButton* Arrow;
        int Size;
    };
    // Each case sets a start size and clicks one arrow. At 800 the up arrow stays at 800, and at 5
    // the down arrow stays at 5.
    for (const TStepCase& c :
         {TStepCase{"20", upDown.UpButton(), 21}, TStepCase{"20", upDown.DownButton(), 19},
          TStepCase{"800", upDown.UpButton(), 800}, TStepCase{"5", upDown.DownButton(), 5}}) {
        SCOPED_TRACE(c.Start);
        form.FontSizeEdit->setText(QString::fromLatin1(c.Start));
        form.FontSizeEditChange();
        Click(c.Arrow);
        EXPECT_EQ(form.FontSizeEdit->text(), QString::number(c.Size));
        EXPECT_EQ(form.Preview().Font().Size(), c.Size);
    }
    form.FontSizeEdit->setText(QStringLiteral("30"));
    // The arrow keys in the edit step from whatever text it holds, here 30, without
    // FontSizeEditChange being called first.
    QTest::keyClick(form.FontSizeEdit, Qt::Key_Up);
    EXPECT_EQ(form.Preview().Font().Size(), 31);
    QTest::keyClick(form.FontSizeEdit, Qt::Key_Down);
    QTest::keyClick(form.FontSizeEdit, Qt::Key_Down);
    EXPECT_EQ(form.FontSizeEdit->text(), QStringLiteral("29"));
    EXPECT_EQ(form.Preview().Font().Size(), 29);
}

TEST_F(PropertyHeadlineTest, InsertsAFieldAtTheCaretAndOffersNoNameWithAnAngleBracket) {
    AddHeadline(QStringLiteral("Text"));
    UseMergeTable({"Name", "Size<10", "A>B", "City"});
    THeadlineForm form(Presets);
    EXPECT_TRUE(form.BDatabaseField->isEnabled());
    QStringList offered;
    // PickField gets the names on offer and returns an index into them, 1 here, which is City.
    form.PickField = [&offered](const QStringList& names) {
        offered = names;
        return 1;
    };
    form.HeadMemo->setPlainText(QStringLiteral("Hello World"));
    QTextCursor cursor = form.HeadMemo->textCursor();
    cursor.setPosition(6);
    // The selection runs from 6 to 11, over "World".
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    form.HeadMemo->setTextCursor(cursor);
    form.BDatabaseFieldClick();
    // Names holding < or > are left out, so only Name and City are offered.
    EXPECT_EQ(offered, (QStringList{"Name", "City"}));
    // The selection is not overwritten.
    EXPECT_EQ(form.HeadMemo->toPlainText(), QStringLiteral("Hello <City>World"));
    // The field goes in at the selection's start, 6. The caret ends after it, at 6 + 6 = 12.
    EXPECT_EQ(form.HeadMemo->textCursor().position(), 12);
}

// A field named with letters a document cannot keep (a CSV header in Cyrillic)
// would come back as another name: it is refused when chosen, saying why.
TEST_F(PropertyHeadlineTest, AFieldWhoseNameADocumentCannotKeepIsRefusedWhenChosen) {
    AddHeadline(QStringLiteral("Text"));
    // A CSV file names its columns in any letters.
    QFile csv(Dir.File(QStringLiteral("merge.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write(QStringLiteral("Name,\u0418\u043c\u044f\nAnn,\u0410\u043d\u043d\u0430\n").toUtf8());
    csv.close();
    FCard->SetDatabase(Dir.File(QStringLiteral("merge.csv")));
    THeadlineForm form(Presets);
    // Index 1 is the second column, the one named in Cyrillic.
    form.PickField = [](const QStringList&) { return 1; };
    form.HeadMemo->setPlainText(QStringLiteral("Hello "));
    Messages.clear();
    form.BDatabaseFieldClick();
    // The text is left as it was, and a single message lists each letter that cannot be saved.
    EXPECT_EQ(form.HeadMemo->toPlainText(), QStringLiteral("Hello "));
    EXPECT_EQ(Messages, QStringList{QStringLiteral(
                            "The field \u0418\u043c\u044f cannot be used in a document, because these letters of "
                            "its name cannot be saved: \u0418, \u043c, \u044f. Please give the column a name "
                            "without them in the table.")});
}

// With no field a placeholder can name, no empty list is offered and the text
// stays as it is.
TEST_F(PropertyHeadlineTest, NoFieldListIsShownWhenNoFieldCanBeInserted) {
    AddHeadline(QStringLiteral("Text"));
    UseMergeTable({"Size<10", "A>B"});
    THeadlineForm form(Presets);
    EXPECT_TRUE(form.BDatabaseField->isEnabled());
    bool asked = false;
    form.PickField = [&asked](const QStringList&) {
        asked = true;
        // The hook would return an index, but with both names holding angle brackets there is
        // nothing to offer, so it is never called.
        return 0;
    };
    form.HeadMemo->setPlainText(QStringLiteral("Hello"));
    form.BDatabaseFieldClick();
    EXPECT_FALSE(asked);
    EXPECT_EQ(form.HeadMemo->toPlainText(), QStringLiteral("Hello"));
}

TEST_F(PropertyHeadlineTest, OKRefusesLettersADocumentCannotKeep) {
    THeadlineObject& h = AddHeadline(QStringLiteral("Old"));
    bool stayedOpen = false;
    WhenFormShown<THeadlineForm>(
        [&](THeadlineForm& form) {
            form.HeadMemo->setPlainText(QStringLiteral("Gr\u00FC\u00DFe \u0151"));
            // done(mrOk) with ő in the text does not close the form: it stays visible, and a
            // message names the letter, while ü and ß pass.
            form.done(mrOk);
            stayedOpen = form.isVisible();
            // A text without ő lets the OK click close the form, and that text reaches the
            // headline.
            form.HeadMemo->setPlainText(QStringLiteral("Gr\u00FC\u00DFe"));
        },
        [](THeadlineForm& form) { Click(form.OK); });
    EXPECT_TRUE(h.EditProperties());
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("\u0151")));
    EXPECT_EQ(h.Text(), QStringLiteral("Gr\u00FC\u00DFe"));
}

TEST_F(PropertyHeadlineTest, AColourChosenShowsInThePreviewAndItsSwatchAndRevertTakesItBack) {
    THeadlineObject& h = AddHeadline(QStringLiteral("Text"));
    THeadlineForm form(Presets);
    form.LoadFrom(h);
    // The hook sets the colour and returns true, standing in for a colour dialog the user
    // accepted.
    form.PickColor = [](TColor& color) {
        color = clRed;
        return true;
    };
    Click(form.CustomRadio);
    Click(form.ShadowColorBtn);
    EXPECT_EQ(form.Preview().CustomSettings().ShadowColor(), clRed);
    // The shadow swatch is repainted in the chosen red; (10, 8) is a pixel inside it.
    EXPECT_EQ(form.ShadowShape->pixmap().toImage().pixel(10, 8), qRgb(255, 0, 0));
    // Revert takes the preview's colours back to the headline's own.
    form.RevertBtnClick();
    EXPECT_EQ(form.Preview().CustomSettings().ShadowColor(),
              h.GetHeadlineText().CustomSettings().ShadowColor());
    // Cancelled: nothing changes.
    form.PickColor = [](TColor&) { return false; };
    Click(form.BackColorBtn);
    EXPECT_EQ(form.Preview().Color(), h.GetHeadlineText().Color());
}

TEST_F(PropertyHeadlineTest, ReplaceRewritesThePresetOnlyOnceConfirmed) {
    WritePresets(2);
    AddHeadline(QStringLiteral("Text"));
    THeadlineForm form(Presets);
    ASSERT_TRUE(form.SelectPreset(0));
    Click(form.CustomRadio);
    form.FontSizeEdit->setText(QStringLiteral("40"));
    form.FontSizeEditChange();
    bool answer = false;
    QStringList asked;
    // Every question is recorded, and the current answer decides it.
    form.ConfirmChange = [&](const QString& question) {
        asked << question;
        return answer;
    };
    form.ReplacePresetBtnClick();
    EXPECT_EQ(form.Presets().Read(0).FontSize, 11);
    // Declined, the preset keeps size 11 and the store stays unmodified, so nothing would be
    // written.
    EXPECT_FALSE(form.Presets().Modified());
    answer = true;
    form.ReplacePresetBtnClick();
    EXPECT_EQ(form.Presets().Read(0).FontSize, 40);
    // Both clicks asked the same question, once each.
    EXPECT_EQ(asked,
              QStringList(2, QStringLiteral("Replace the currently selected Preset Style with the current "
                                            "settings?")));
}

// Odd values in the settings file never make a preset that cannot be drawn: a
// size outside 1..800 is brought within, a setting no value names reads as the
// first one.
TEST_F(PropertyHeadlineTest, PresetsReadMissingKeysAsDefaultsSizesWithinBoundsAndUnknownSettingsAsTheFirst) {
    // Preset0 sets only FontBold, Preset1 has size 0 and an Alignment no value names, and
    // Preset2's hexadecimal size lies above 800.
    Dir.WriteFile(QStringLiteral("brevanto.INI"),
                  "[Preset0]\r\nFontBold=1\r\n[Preset1]\r\nFontSize=0\r\nAlignment=7\r\n"
                  "[Preset2]\r\nFontSize=$400\r\nBackColor=clYellow\r\n");
    const THeadlinePresets presets(Presets);
    ASSERT_EQ(presets.Count(), 3);
    const THeadlineStyle first = presets.Read(0);
    // Keys left out read as Times New Roman, size 10, centred, with shadow and highlight depths of
    // 1.
    EXPECT_EQ(first.FontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(first.FontSize, 10);
    EXPECT_EQ(first.FontStyle, TFontStyles{fsBold});
    EXPECT_EQ(first.Alignment, taCenter);
    EXPECT_EQ(first.HighlightDepth, 1);
    EXPECT_EQ(first.ShadowDepth, 1);
    EXPECT_EQ(presets.Read(1).FontSize, 1);
    // Size 0 is raised to 1, and alignment 7 falls back to the first value, taLeftJustify.
    EXPECT_EQ(presets.Read(1).Alignment, taLeftJustify);
    // The hexadecimal size is cut to 800, and the other keys in the section still read.
    EXPECT_EQ(presets.Read(2).FontSize, 800);
    EXPECT_EQ(presets.Read(2).BackColor, clYellow);
}

TEST_F(PropertyHeadlineTest, OKNeedsAText) {
    AddHeadline(QString());
    THeadlineForm form(Presets);
    // OK follows the memo: disabled while it is empty, enabled once it holds text, disabled again
    // when cleared.
    EXPECT_FALSE(form.OK->isEnabled());
    form.HeadMemo->setPlainText(QStringLiteral("x"));
    EXPECT_TRUE(form.OK->isEnabled());
    form.HeadMemo->clear();
    EXPECT_FALSE(form.OK->isEnabled());
}

TEST_F(PropertyHeadlineTest, ABannersHeadlineOpensOnThePlainCustomizePages) {
    THeadlineObject& h = AddGradientBanner();
    THeadlineForm form(Presets);
    form.LoadFrom(h);
    // The banner's headline opens on custom settings, with presets, gradient glyphs and a texture
    // background all disabled. The preview drops the gradients to solid glyphs on a transparent
    // background.
    EXPECT_TRUE(form.CustomRadio->isChecked());
    EXPECT_FALSE(form.PresetRadio->isEnabled());
    EXPECT_FALSE(form.FontGradientRadio->isEnabled());
    EXPECT_FALSE(form.BackTextureRadio->isEnabled());
    EXPECT_TRUE(form.FontSolidRadio->isChecked());
    EXPECT_EQ(form.Preview().CustomSettings().GraduateStyle(), gsNone);
    EXPECT_EQ(form.Preview().BackStyle(), basTransparent);
}

TEST_F(PropertyHeadlineTest, DefaultCopiesTheSettingsIntoTheHeadlineDefaults) {
    AddHeadline(QStringLiteral("Text"));
    WhenFormShown<THeadlineForm>(
        [](THeadlineForm& form) {
            Click(form.CustomRadio);
            form.BorderSizeEdit->setValue(6);
            Click(form.CCenterV);
            // CDefault makes OK copy the border size and vertical centring into the headline
            // defaults too.
            Click(form.CDefault);
        },
        [](THeadlineForm& form) { Click(form.OK); });
    EXPECT_TRUE(FCard->GetPage(0)->GetPanel(0)->GetItem(0)->EditProperties());
    EXPECT_EQ(Main.ObjectDefaults.Headline.BorderSize, 6);
    EXPECT_TRUE(Main.ObjectDefaults.Headline.CenterVertically);
}

// The blank-line rule is the headline's, not the preset's: its box keeps showing
// what the preview does.
TEST_F(PropertyHeadlineTest, ChoosingAPresetKeepsTheBlankLineRuleItsBoxShows) {
    WritePresets(2);
    THeadlineObject& h = AddHeadline(QStringLiteral("Text"));
    THeadlineForm form(Presets);
    form.LoadFrom(h);
    Click(form.CDeleteBlankLines);
    ASSERT_TRUE(form.Preview().DeleteBlankLines());
    ASSERT_TRUE(form.SelectPreset(1));
    // The preset's size 12 comes in, while the blank-line rule checked just before stays, in the
    // preview and in its box.
    EXPECT_EQ(form.Preview().Font().Size(), 12);
    EXPECT_TRUE(form.Preview().DeleteBlankLines());
    EXPECT_TRUE(form.CDeleteBlankLines->isChecked());
}

// On a banner, Revert goes back to the plain look the banner allows, never to a
// gradient or texture its disabled choices could not take away again.
TEST_F(PropertyHeadlineTest, RevertOnABannerKeepsItsPlainLook) {
    THeadlineObject& h = AddGradientBanner();
    THeadlineForm form(Presets);
    form.LoadFrom(h);
    // Revert goes back to the headline's settings, but on a banner the gradients are dropped, as
    // they were on loading.
    form.RevertBtnClick();
    EXPECT_EQ(form.Preview().CustomSettings().GraduateStyle(), gsNone);
    EXPECT_EQ(form.Preview().BackStyle(), basTransparent);
    EXPECT_TRUE(form.FontSolidRadio->isChecked());
}

// A colour the file names in no way it knows reads as black, so the preset still
// draws.
TEST_F(PropertyHeadlineTest, AColourThatIsNoColourReadsAsBlack) {
    for (const char* text : {"reddish", "$xyz", ""})
        EXPECT_EQ(StringToColor(QString::fromLatin1(text)), clBlack) << text;
    Dir.WriteFile(QStringLiteral("brevanto.INI"), "[Preset0]\r\nFontColor=reddish\r\nShadowColor=clRed\r\n");
    const THeadlinePresets presets(Presets);
    // A bad FontColor does not stop the section's other colours from reading.
    EXPECT_EQ(presets.Read(0).FontColor, clBlack);
    EXPECT_EQ(presets.Read(0).ShadowColor, clRed);
}

// The border size's spin box takes digits only and no number above 10, so the
// size is always one the headline keeps.
TEST_F(PropertyHeadlineTest, ABorderSizeIsTypedAsANumberFrom0To10) {
    AddHeadline(QStringLiteral("Text"));
    THeadlineForm form(Presets);
    Click(form.CustomRadio);
    EXPECT_EQ(form.BorderSizeEdit->minimum(), 0);
    EXPECT_EQ(form.BorderSizeEdit->maximum(), 10);
    form.BorderSizeEdit->selectAll();
    // With all selected, x is rejected and 1 accepted. A following 2 would make 12, above the
    // maximum of 10, so it is rejected too, leaving 1.
    QTest::keyClicks(form.BorderSizeEdit, QStringLiteral("x12"));
    EXPECT_EQ(form.BorderSizeEdit->value(), 1);
    EXPECT_EQ(form.Preview().BorderSize(), 1);
}

// Only formats this system reads are offered (a format without a reader would
// give a texture that never shows: Photo CD pictures have none here), all of
// them together first, then each alone.
TEST(HeadlineTextureFilterTest, TheTexturePickerOffersOnlyFormatsThisSystemCanRead) {
    const bool photoCD = QImageReader::supportedImageFormats().contains("pcd");
    QStringList names{"All Supported Picture Formats",
                      "Windows Bitmap (*.bmp)",
                      "CompuServe GIF (*.gif)",
                      "JPEG File Interchange Format (*.jpg;*.jpeg)",
                      "PC Paintbrush (*.pcx)",
                      "Portable Network Graphics (*.png)",
                      "Tagged Image File Format (*.tif;*.tiff)"};
    if (photoCD)
        names << QStringLiteral("Kodak Photo CD (*.pcd)");
    names << QStringList{"Windows Enhanced Metafile (*.emf)", "Windows Metafile (*.wmf)",
                         "Truevision Targa (*.tga)"};
    // The filter alternates descriptions and patterns, separated by '|'.
    const QStringList parts = HeadlineTextureFilter().split(u'|');
    QStringList offered;
    QStringList patterns;
    // The loop takes the parts two at a time; i + 1 < size ignores a trailing odd part. Patterns
    // are gathered for every entry after the first.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        offered << parts[i];
        if (i > 0)
            patterns << parts[i + 1];
    }
    EXPECT_EQ(offered, names);
    // The first entry's patterns must be every other entry's patterns joined with ';'.
    EXPECT_EQ(parts[1], patterns.join(u';'));
    EXPECT_EQ(parts[1].contains(QLatin1String("*.pcd")), photoCD);
}

// The picker starts at the current texture in the Textures folder and lists the
// pictures there whatever the case of their names; the chosen one becomes the
// texture and shows beside its button.
TEST_F(PropertyHeadlineTest, TheTexturePickerStartsAtTheTextureAndListsPicturesOfAnyCase) {
    TTexturesProgramFolder program;
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(program.Dir().File(QStringLiteral("Textures/BRICKS.BMP")), "BMP"));
    ASSERT_TRUE(picture.save(program.Dir().File(QStringLiteral("Textures/Stone.Png")), "PNG"));
    // A .txt file sits among the pictures and is expected to stay out of the listing.
    program.Dir().WriteFile(QStringLiteral("Textures/notes.txt"), "no picture");
    THeadlineObject& h = AddHeadline(QStringLiteral("Text"));
    THeadlineStyle style = THeadlineStyle::Of(h.GetHeadlineText());
    // The current texture is named Stripes.png, so the dialog opens with that name selected.
    style.TextureFile = QStringLiteral("Stripes.png");
    style.ApplyTo(h.GetHeadlineText());
    THeadlineForm form(Presets);
    form.LoadFrom(h);
    Click(form.CustomRadio);
    QStringList listed;
    WhenModalShown([&](QWidget* shown) {
        auto* dialog = qobject_cast<TOpenImageDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Texture"));
        EXPECT_EQ(dialog->Filter(), HeadlineTextureFilter());
        EXPECT_EQ(dialog->directory().canonicalPath(), QDir(GetTexturesFolder()).canonicalPath());
        EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("Stripes.png"));
        auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(view, nullptr);
        const auto names = [view] {
            QStringList shownNames;
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                shownNames << view->model()->index(row, 0, view->rootIndex()).data().toString();
            shownNames.sort();
            return shownNames;
        };
        // The file list fills after the dialog shows, so this waits up to ten seconds for at least
        // four names.
        EXPECT_TRUE(QTest::qWaitFor([&] { return names().size() >= 4; }, 10000));
        listed = names();
        // The user types the name.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->clear();
        QTest::keyClicks(name, QStringLiteral("BRICKS.BMP"));
        static_cast<QDialog*>(dialog)->accept();
    });
    form.show();
    Click(form.FontTextureBtn);
    // BRICKS.BMP and Stone.Png are listed whatever the case of their names, and notes.txt is not.
    EXPECT_EQ(listed, (QStringList{"BRICKS.BMP", "NotAPicture.bmp", "Stone.Png", "Stripes.png"}));
    EXPECT_EQ(form.Preview().TextureFile(), QStringLiteral("BRICKS.BMP"));
    // The typed name becomes the texture, its 3 x 2 bitmap is loaded, and the image beside the
    // button is set.
    EXPECT_EQ(form.Preview().TextureBitmap().size(), QSize(3, 2));
    EXPECT_FALSE(form.FontImage->pixmap().isNull());
}

// A picture chosen outside the Textures folder would never be read (texture
// names come from documents): it is refused, saying where textures come from,
// and the texture stays.
TEST_F(PropertyHeadlineTest, ATexturePictureOutsideTheTexturesFolderIsRefusedWhenChosen) {
    TTexturesProgramFolder program;
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString elsewhere = program.Dir().File(QStringLiteral("Elsewhere.png"));
    ASSERT_TRUE(picture.save(elsewhere, "PNG"));
    THeadlineObject& h = AddHeadline(QStringLiteral("Text"));
    THeadlineForm form(Presets);
    form.LoadFrom(h);
    Click(form.CustomRadio);
    // The hook returns a path outside the Textures folder instead of opening the picker.
    form.PickTexture = [&](const QString&) { return elsewhere; };
    form.show();
    Click(form.FontTextureRadio);
    Messages.clear();
    Click(form.FontTextureBtn);
    // The texture stays empty, and a single message says where textures must come from.
    EXPECT_TRUE(form.Preview().TextureFile().isEmpty());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("Only pictures in the Textures folder ")))
        << Messages[0].toStdString();
}

// Shadow and highlight stand side by side, each in its own group: the direction
// picker, the depth, the Plain / Extrude / Graduate choice and the colour, in
// that order and in the same rows.
TEST_F(PropertyHeadlineTest, ShadowAndHighlightStandSideBySideInTheSameOrder) {
    AddHeadline(QStringLiteral("Text"));
    THeadlineForm form(Presets);
    form.show();
    Click(form.CustomRadio);
    auto* pages = form.findChild<QTabWidget*>();
    pages->setCurrentIndex(1);
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Shadow / Highlight"));
    QWidget* page = pages->currentWidget();
    // Positions are mapped into the page, so controls in different group boxes can be compared.
    const auto at = [page](QWidget* w) { return w->mapTo(page, QPoint(0, 0)); };
    const QList<QWidget*> shadow{form.ShadowDirection, form.ShadowTrack, form.ShadowGroup->button(ssPlain),
                                 form.ShadowColorBtn};
    const QList<QWidget*> highlight{form.HighDirection, form.HighTrack, form.HighGroup->button(ssPlain),
                                    form.HighColorBtn};
    // Each shadow control shares its row with the matching highlight control and ends left of it.
    // Each row lies below the one before.
    for (int i = 0; i < shadow.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(shadow[i]->isVisible());
        EXPECT_EQ(at(shadow[i]).y(), at(highlight[i]).y());
        EXPECT_LT(at(shadow[i]).x() + shadow[i]->width(), at(highlight[i]).x());
        if (i > 0) {
            EXPECT_GT(at(shadow[i]).y(), at(shadow[i - 1]).y());
        }
    }
    for (QButtonGroup* group : {form.ShadowGroup, form.HighGroup}) {
        QStringList texts;
        for (TEsShadeStyle style : {ssPlain, ssExtrude, ssGraduated})
            texts << group->button(style)->text();
        EXPECT_EQ(texts, (QStringList{"Plain", "Extrude", "Graduate"}));
        // The three shade styles in each group are exclusive, and they appear in the same order in
        // both.
        EXPECT_TRUE(group->exclusive());
    }
    form.ShadowDirection->SetDirection(3);
    form.HighDirection->SetDirection(7);
    KeepHeadlinePicture(form.grab().toImage(), QStringLiteral("HeadlineShadowHighlightPage"));
    EXPECT_EQ(qobject_cast<QGroupBox*>(form.ShadowDirection->parentWidget())->title(),
              QStringLiteral("Shadow"));
    EXPECT_EQ(qobject_cast<QGroupBox*>(form.HighDirection->parentWidget())->title(),
              QStringLiteral("Highlight"));
}

TEST_F(PropertyHeadlineTest, TheShadeControlsShowTheLookAndSetThePreview) {
    THeadlineObject& h = AddHeadline(QStringLiteral("Text"));
    THeadlineStyle style = THeadlineStyle::Of(h.GetHeadlineText());
    style.ShadowDirection = sdUpLeft;
    style.ShadowStyle = ssExtrude;
    style.ShadowDepth = 4;
    style.HighlightDirection = sdNone;
    style.ApplyTo(h.GetHeadlineText());
    THeadlineForm form(Presets);
    form.LoadFrom(h);
    form.show();
    Click(form.CustomRadio);
    // The loaded sdUpLeft shows as direction 7 on the picker, and sdNone as NoDirection.
    EXPECT_EQ(form.ShadowDirection->Direction(), 7);
    EXPECT_TRUE(form.ShadowGroup->button(ssExtrude)->isChecked());
    EXPECT_EQ(form.ShadowTrack->value(), 4);
    EXPECT_EQ(form.HighDirection->Direction(), TEsDirectionPicker::NoDirection);
    const TEsCustomSettings& look = form.Preview().CustomSettings();
    // A click on a point of the compass picks its direction.
    QTest::mouseClick(form.ShadowDirection, Qt::LeftButton, {}, form.ShadowDirection->DirectionPoint(3));
    EXPECT_EQ(look.ShadowDirection(), sdDownRight);
    EXPECT_EQ(look.ShadowStyle(), ssExtrude);
    Click(form.HighGroup->button(ssGraduated));
    EXPECT_EQ(look.HighlightStyle(), ssGraduated);
    // Choosing Graduate for the highlight leaves its direction at sdNone.
    EXPECT_EQ(look.HighlightDirection(), sdNone);
    form.HighTrack->setValue(6);
    EXPECT_EQ(look.HighlightDepth(), 6);
    // The arrow keys move over the compass, past the middle.
    struct TKeyCase {
        Qt::Key Key;
        TEsShadeDirection Direction;
    };
    // Starting from sdNone, Right gives sdRight and Down gives sdDownRight; then Left gives
    // sdDown. From sdDown a single Up lands on sdUp, not the centre, and at the top row Up stays
    // put.
    for (const TKeyCase& c : {TKeyCase{Qt::Key_Right, sdRight}, TKeyCase{Qt::Key_Down, sdDownRight},
                              TKeyCase{Qt::Key_Left, sdDown}, TKeyCase{Qt::Key_Up, sdUp},
                              TKeyCase{Qt::Key_Up, sdUp}, TKeyCase{Qt::Key_Left, sdUpLeft}}) {
        QTest::keyClick(form.HighDirection, c.Key);
        EXPECT_EQ(look.HighlightDirection(), c.Direction) << c.Key;
    }
}

TEST_F(PropertyHeadlineTest, ColoursAreWrittenByNameOrInHexadecimalAndReadBack) {
    // Each colour, whether named, a system colour, an RGB value or an arbitrary value, survives
    // the trip through its text.
    for (TColor color : {clRed, clBtnFace, TColor(RGB(1, 2, 3)), TColor(0x12345678)})
        EXPECT_EQ(StringToColor(ColorToString(color)), color);
    EXPECT_EQ(ColorToString(clRed), QStringLiteral("clRed"));
    // Colours without a name are written as $ and eight hexadecimal digits. RGB(1, 2, 3) shows the
    // bytes running blue, green, red from the left.
    EXPECT_EQ(ColorToString(RGB(1, 2, 3)), QStringLiteral("$00030201"));
    // A plain decimal number reads as a colour value too, and names are matched whatever their
    // case.
    EXPECT_EQ(StringToColor(QStringLiteral("255")), clRed);
    EXPECT_EQ(StringToColor(QStringLiteral("clblue")), clBlue);
}

// The box around the dark pixels of a picture of the sample.
QRect SampleInk(const QImage& image) {
    // The rectangle is the union of a 1 x 1 rectangle for each ink pixel, and stays empty if there
    // is none.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The sample of the dialog at a font size, as shown.
QImage SampleAtSize(THeadlineForm& form, int size) {
    form.FontSizeEdit->setText(QString::number(size));
    form.FontSizeEditChange();
    // Pending events are processed so the sample repaints at the new size before it is grabbed.
    QApplication::processEvents();
    return form.Sample().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// However large the font, the sample shows the whole text: reduced into its
// box, its lines keep the proportions they have at a size that fits.
TEST_F(PropertyHeadlineTest, TheSampleShowsTheWholeTextAtTheLargestSize) {
    THeadlineObject& headline = AddHeadline(QStringLiteral("Text"));
    THeadlineForm form(Presets);
    form.LoadFrom(headline);
    form.show();
    Click(form.CustomRadio);
    const QImage small = SampleAtSize(form, 10);
    const QRect smallInk = SampleInk(small);
    const QImage large = SampleAtSize(form, MaxHeadlineFontSize);
    KeepHeadlinePicture(large, QStringLiteral("dialog-sample-800"));
    const QRect largeInk = SampleInk(large);
    ASSERT_FALSE(smallInk.isEmpty());
    ASSERT_FALSE(largeInk.isEmpty());
    const QRect box = form.Sample().rect();
    EXPECT_TRUE(box.contains(form.Sample().LookRect())) << form.Sample().LookRect().width();
    // At the largest size all the ink lies inside the sample's look rectangle, which itself lies
    // inside the widget.
    EXPECT_TRUE(form.Sample().LookRect().contains(largeInk));
    // Nothing is cut at an edge of the box: no line ends at it.
    EXPECT_GT(largeInk.left(), box.left());
    EXPECT_LT(largeInk.right(), box.right());
    EXPECT_GT(largeInk.top(), box.top());
    EXPECT_LT(largeInk.bottom(), box.bottom());
    // The whole text: the reduced lines are as wide, for their height, as at 10 points.
    const double smallShape = double(smallInk.width()) / smallInk.height();
    const double largeShape = double(largeInk.width()) / largeInk.height();
    // The width-to-height ratio of the ink at 800 must be within 15% of the ratio at 10 points, so
    // the large text is scaled down whole rather than cut off.
    EXPECT_NEAR(largeShape, smallShape, smallShape * 0.15);
}

class PropertyHeadlineGridStyleTest : public PropertyHeadlineTest,
                                      public ::testing::WithParamInterface<const char*> {};

// The three columns share the grid's width, whatever the style gives its
// scroll bar: choosing any cell never scrolls the grid sideways.
TEST_P(PropertyHeadlineGridStyleTest, ThePresetGridFitsItsWidthAndScrollsOnlyDown) {
    // Ten presets need four rows of three, more than the grid shows, so it must scroll down.
    WritePresets(10);
    AddHeadline(QStringLiteral("Text"));
    THeadlineForm form(Presets);
    form.PresetGrid->setStyleSheet(QString::fromLatin1(GetParam()));
    form.show();
    QApplication::processEvents();
    QTableWidget* grid = form.PresetGrid;
    EXPECT_GT(grid->verticalScrollBar()->maximum(), 0);
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(form.SelectPreset(i));
        QApplication::processEvents();
        // Selecting any cell leaves the horizontal scroll bar with no range and at 0.
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << i;
        EXPECT_EQ(grid->horizontalScrollBar()->value(), 0) << i;
    }
    int columns = 0;
    for (int column = 0; column < grid->columnCount(); ++column)
        columns += grid->columnWidth(column);
    // The column widths add up to exactly the viewport's width, with nothing left over or cut off.
    EXPECT_EQ(columns, grid->viewport()->width());
}

// The second style widens the vertical scroll bar to 40 pixels, so the columns must shrink to
// leave room for it.
INSTANTIATE_TEST_SUITE_P(ScrollBars, PropertyHeadlineGridStyleTest,
                         ::testing::Values("", "QScrollBar:vertical { width: 40px; }"));

} // namespace
