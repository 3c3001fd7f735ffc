#include "carddoc/dialogs/PropertyHeadline.h"

#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/PropertiesEditors.h"
#include "carddoc/dialogs/HeadlinePresets.h"
#include "carddoc/dialogs/PropertiesDialogs.h"
#include "carddoc/objects/Headline.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/db/Table.h"
#include "platform/ini/MemIniFile.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <ostream>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

class PropertyHeadlineTest : public CardModelTest {
protected:
    void SetUp() override {
        CardModelTest::SetUp();
        Presets = Dir.File(QStringLiteral("brevanto.INI"));
        SetHeadlinePresetsFile([this] { return Presets; });
        RegisterPropertiesDialogs();
    }
    void TearDown() override {
        SetHeadlinePresetsFile({});
        RemovePropertiesEditor(typeid(THeadlineObject));
        CardModelTest::TearDown();
    }

    // An INI file with a section of other settings and count presets whose font
    // sizes are 11, 12, ...
    void WritePresets(int count) {
        QByteArray text = "[View]\r\nRulers=1\r\n";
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
        Main.Forms.clear();
        FCard = std::make_unique<TCard>(TCardLayout::Poster, category);
        FCard->Add(std::make_unique<TCardPage>(TCardLayout::Poster));
        FCard->LayoutPages();
        Main.Show(FCard.get());
        auto obj = std::make_unique<THeadlineObject>(false, false);
        obj->SetText(text);
        THeadlineObject* h = obj.get();
        FCard->GetPage(0)->GetPanel(0)->Add(std::move(obj));
        h->ParseReplacements();
        h->RefreshText();
        return *h;
    }

    // Two presets and a headline "Text" to open the dialog on.
    void StartWithTwoPresets() {
        WritePresets(2);
        AddHeadline(QStringLiteral("Text"));
    }
    // The dialog's text set, and preset 1 added once more as preset 2.
    static void AddSecondPresetAgain(THeadlineForm& form) {
        form.HeadMemo->setPlainText(QStringLiteral("Text"));
        ASSERT_TRUE(form.SelectPreset(1));
        form.AddPresetBtnClick();
    }

    QString Presets;
    std::unique_ptr<TCard> FCard;
};

template <class TButton>
void Click(TButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST_F(PropertyHeadlineTest, OKGivesTheHeadlineTheTextAndTheLookOfTheDialog) {
    THeadlineObject& h = AddHeadline(QStringLiteral("Old"));
    WhenFormShown<THeadlineForm>(
        [](THeadlineForm& form) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Headline Object Properties"));
            EXPECT_EQ(form.HeadMemo->toPlainText(), QStringLiteral("Old"));
            form.HeadMemo->setPlainText(QStringLiteral("Dear [Name]\nsee <City>"));
            Click(form.CustomRadio);
            form.BorderSizeEdit->setValue(3);
            Click(form.BoldBtn);
            Click(form.CCenterH);
        },
        [](THeadlineForm& form) { Click(form.OK); });
    EXPECT_TRUE(h.EditProperties());
    EXPECT_EQ(h.Text(), QStringLiteral("Dear [Name]\r\nsee <City>"));
    EXPECT_EQ(h.Replacements().Count(), 2);
    EXPECT_EQ(h.GetHeadlineText().BorderSize(), 3);
    EXPECT_TRUE(h.GetFont().Style().Contains(fsBold));
    EXPECT_TRUE(h.CenterH);
    EXPECT_TRUE(FCard->Modified());
    EXPECT_EQ(h.GetHeadlineText().Lines(), (QStringList{"Dear ", "see <City>"}));
}

TEST_F(PropertyHeadlineTest, CancelLeavesTheHeadlineAndThePresetsFileAlone) {
    WritePresets(2);
    const QByteArray before = PresetsBytes();
    THeadlineObject& h = AddHeadline(QStringLiteral("Old"));
    WhenFormShown<THeadlineForm>(
        [](THeadlineForm& form) {
            form.HeadMemo->setPlainText(QStringLiteral("New"));
            Click(form.AddPresetBtn);
            EXPECT_EQ(form.Presets().Count(), 3);
        },
        [](THeadlineForm& form) { form.reject(); });
    EXPECT_FALSE(h.EditProperties());
    EXPECT_EQ(h.Text(), QStringLiteral("Old"));
    EXPECT_EQ(PresetsBytes(), before);
}

TEST_F(PropertyHeadlineTest, OKWritesChangedPresetsAndKeepsWhatAnotherCopyWroteMeanwhile) {
    StartWithTwoPresets();
    THeadlineForm form(Presets);
    AddSecondPresetAgain(form);
    WhenFormShown<THeadlineForm>(
        [this](THeadlineForm&) {
            // Another copy of the program writes its settings meanwhile.
            TMemIniFile other(Presets);
            other.WriteString(QStringLiteral("Options"), QStringLiteral("AutoSave"), QStringLiteral("60000"));
            other.UpdateFile();
        },
        [](THeadlineForm& form) { Click(form.OK); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    TMemIniFile saved(Presets);
    EXPECT_EQ(saved.ReadInteger(QStringLiteral("Preset2"), QStringLiteral("FontSize"), 0), 12);
    EXPECT_EQ(saved.ReadString(QStringLiteral("Preset2"), QStringLiteral("FontColor"), {}),
              QStringLiteral("clRed"));
    EXPECT_EQ(saved.ReadString(QStringLiteral("Options"), QStringLiteral("AutoSave"), {}),
              QStringLiteral("60000"));
    EXPECT_EQ(saved.ReadString(QStringLiteral("View"), QStringLiteral("Rulers"), {}), QStringLiteral("1"));
}

TEST_F(PropertyHeadlineTest, PresetsAnotherCopyChangedMeanwhileAreNotOverwritten) {
    WritePresets(2);
    THeadlinePresets mine(Presets);
    mine.Delete(0);
    {
        THeadlinePresets other(Presets);
        other.Write(2, THeadlineStyle{});
        ASSERT_TRUE(other.Save());
    }
    const QByteArray theirs = PresetsBytes();
    EXPECT_FALSE(mine.Save());
    EXPECT_EQ(PresetsBytes(), theirs);
}

// The dialog tells the user when the presets it changed were not written.
TEST_F(PropertyHeadlineTest, OKTellsWhenAnotherCopyChangedThePresetsMeanwhile) {
    for (const bool otherCopy : {false, true}) {
        SCOPED_TRACE(otherCopy);
        Messages.clear();
        StartWithTwoPresets();
        THeadlineForm form(Presets);
        AddSecondPresetAgain(form);
        WhenFormShown<THeadlineForm>(
            [&](THeadlineForm&) {
                if (!otherCopy)
                    return;
                THeadlinePresets other(Presets);
                other.Delete(0);
                ASSERT_TRUE(other.Save());
            },
            [](THeadlineForm& form) { Click(form.OK); });
        EXPECT_EQ(form.ShowModal(), mrOk);
        TMemIniFile saved(Presets);
        if (otherCopy) {
            ASSERT_EQ(Messages.size(), 1);
            EXPECT_EQ(Messages[0],
                      QStringLiteral("The Preset Styles were changed by another copy of the program "
                                     "meanwhile. Your changes to the Preset Styles were not saved."));
            EXPECT_FALSE(saved.SectionExists(QStringLiteral("Preset1")));
        } else {
            EXPECT_TRUE(Messages.isEmpty());
            EXPECT_TRUE(saved.SectionExists(QStringLiteral("Preset2")));
        }
    }
}

TEST_F(PropertyHeadlineTest, OKWithoutChangedPresetsWritesNothing) {
    AddHeadline(QStringLiteral("Text"));
    WhenFormShown<THeadlineForm>([](THeadlineForm&) {}, [](THeadlineForm& form) { Click(form.OK); });
    EXPECT_TRUE(FCard->GetPage(0)->GetPanel(0)->GetItem(0)->EditProperties());
    EXPECT_FALSE(QFile::exists(Presets));
}

TEST_F(PropertyHeadlineTest, FourPresetsFillARowAndOneCellAndMoveAndDeleteInOrder) {
    WritePresets(4);
    AddHeadline(QStringLiteral("Text"));
    THeadlineForm form(Presets);
    EXPECT_EQ(form.PresetGrid->rowCount(), 2);
    EXPECT_FALSE(form.SelectPreset(4));
    EXPECT_FALSE(form.SelectPreset(5));
    EXPECT_FALSE(form.DeletePresetBtn->isEnabled());
    // Clicking the empty second cell of the second row selects nothing.
    ASSERT_TRUE(form.SelectPreset(2));
    const QRect empty = form.PresetGrid->visualRect(form.PresetGrid->model()->index(1, 1));
    QTest::mouseClick(form.PresetGrid->viewport(), Qt::LeftButton, {}, empty.center());
    EXPECT_EQ(form.SelectedPreset(), 2);
    EXPECT_EQ(form.PresetGrid->currentRow() * 3 + form.PresetGrid->currentColumn(), 2);
    ASSERT_TRUE(form.SelectPreset(0));
    EXPECT_FALSE(form.MoveUpBtn->isEnabled());
    EXPECT_TRUE(form.MoveDnBtn->isEnabled());
    EXPECT_EQ(form.Preview().Font().Size(), 11);
    ASSERT_TRUE(form.SelectPreset(3));
    EXPECT_FALSE(form.MoveDnBtn->isEnabled());
    form.MoveUpBtnClick();
    EXPECT_EQ(form.SelectedPreset(), 2);
    EXPECT_EQ(form.Presets().Read(2).FontSize, 14);
    EXPECT_EQ(form.Presets().Read(3).FontSize, 13);
    form.ConfirmChange = [](const QString& question) {
        EXPECT_EQ(question, QStringLiteral("Delete the currently selected Preset Style?"));
        return true;
    };
    ASSERT_TRUE(form.SelectPreset(1));
    form.DeletePresetBtnClick();
    ASSERT_EQ(form.Presets().Count(), 3);
    EXPECT_EQ(form.Presets().Read(0).FontSize, 11);
    EXPECT_EQ(form.Presets().Read(1).FontSize, 14);
    EXPECT_EQ(form.Presets().Read(2).FontSize, 13);
    EXPECT_EQ(form.PresetGrid->rowCount(), 1);
}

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
            form.FontSizeEditChange();
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(typed)));
        }
        EXPECT_EQ(form.Preview().Font().Size(), before);
    }
    QStringList handled;
    SetEventExceptionHandler(
        [&](QObject*, const std::exception& e) { handled.append(QString::fromUtf8(e.what())); });
    form.FontSizeEdit->setText(QStringLiteral("1x"));
    Q_EMIT form.FontSizeEdit->textEdited(QStringLiteral("1x"));
    SetEventExceptionHandler({});
    EXPECT_EQ(handled, QStringList{QStringLiteral("'1x' is not a valid integer value")});
    EXPECT_EQ(form.Preview().Font().Size(), before);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PropertyHeadlineFontSizeTest,
                         ::testing::Values(TFontSizeCase{"900", "800", 800}, TFontSizeCase{"3", "3", 3},
                                           TFontSizeCase{"0", "1", 1}, TFontSizeCase{"-20", "1", 1}),
                         [](const auto& info) { return "Typed" + std::to_string(info.index); });

TEST_F(PropertyHeadlineTest, InsertsAFieldAtTheCaretAndOffersNoNameWithAnAngleBracket) {
    AddHeadline(QStringLiteral("Text"));
    {
        TTable table;
        table.SetDatabaseName(Dir.Path());
        table.SetTableName(QStringLiteral("merge.DB"));
        for (const char* name : {"Name", "Size<10", "A>B", "City"})
            table.FieldDefs().Add(QString::fromLatin1(name), TFieldType::ftString, 20);
        table.CreateTable();
    }
    FCard->SetDatabase(Dir.File(QStringLiteral("merge.DB")));
    THeadlineForm form(Presets);
    EXPECT_TRUE(form.BDatabaseField->isEnabled());
    QStringList offered;
    form.PickField = [&offered](const QStringList& names) {
        offered = names;
        return 1;
    };
    form.HeadMemo->setPlainText(QStringLiteral("Hello World"));
    QTextCursor cursor = form.HeadMemo->textCursor();
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    form.HeadMemo->setTextCursor(cursor);
    form.BDatabaseFieldClick();
    EXPECT_EQ(offered, (QStringList{"Name", "City"}));
    // The selection is not overwritten.
    EXPECT_EQ(form.HeadMemo->toPlainText(), QStringLiteral("Hello <City>World"));
    EXPECT_EQ(form.HeadMemo->textCursor().position(), 12);
}

TEST_F(PropertyHeadlineTest, OKRefusesLettersADocumentCannotKeep) {
    THeadlineObject& h = AddHeadline(QStringLiteral("Old"));
    bool stayedOpen = false;
    WhenFormShown<THeadlineForm>(
        [&](THeadlineForm& form) {
            form.HeadMemo->setPlainText(QStringLiteral("Gr\u00FC\u00DFe \u0151"));
            form.done(mrOk);
            stayedOpen = form.isVisible();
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
    form.PickColor = [](TColor& color) {
        color = clRed;
        return true;
    };
    Click(form.CustomRadio);
    Click(form.ShadowColorBtn);
    EXPECT_EQ(form.Preview().CustomSettings().ShadowColor(), clRed);
    EXPECT_EQ(form.ShadowShape->pixmap().toImage().pixel(10, 8), qRgb(255, 0, 0));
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
    form.ConfirmChange = [&](const QString& question) {
        asked << question;
        return answer;
    };
    form.ReplacePresetBtnClick();
    EXPECT_EQ(form.Presets().Read(0).FontSize, 11);
    EXPECT_FALSE(form.Presets().Modified());
    answer = true;
    form.ReplacePresetBtnClick();
    EXPECT_EQ(form.Presets().Read(0).FontSize, 40);
    EXPECT_EQ(asked,
              QStringList(2, QStringLiteral("Replace the currently selected Preset Style with the current "
                                            "settings?")));
}

TEST_F(PropertyHeadlineTest, MissingPresetKeysReadAsTheirDefaultsAndSizesStayWithinBounds) {
    Dir.WriteFile(QStringLiteral("brevanto.INI"),
                  "[Preset0]\r\nFontBold=1\r\n[Preset1]\r\nFontSize=0\r\nAlignment=7\r\n"
                  "[Preset2]\r\nFontSize=$400\r\nBackColor=clYellow\r\n");
    const THeadlinePresets presets(Presets);
    ASSERT_EQ(presets.Count(), 3);
    const THeadlineStyle first = presets.Read(0);
    EXPECT_EQ(first.FontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(first.FontSize, 10);
    EXPECT_EQ(first.FontStyle, TFontStyles{fsBold});
    EXPECT_EQ(first.Alignment, taCenter);
    EXPECT_EQ(first.HighlightDepth, 1);
    EXPECT_EQ(first.ShadowDepth, 1);
    EXPECT_EQ(presets.Read(1).FontSize, 1);
    EXPECT_EQ(presets.Read(1).Alignment, taLeftJustify);
    EXPECT_EQ(presets.Read(2).FontSize, 800);
    EXPECT_EQ(presets.Read(2).BackColor, clYellow);
}

TEST_F(PropertyHeadlineTest, OKNeedsAText) {
    AddHeadline(QString());
    THeadlineForm form(Presets);
    EXPECT_FALSE(form.OK->isEnabled());
    form.HeadMemo->setPlainText(QStringLiteral("x"));
    EXPECT_TRUE(form.OK->isEnabled());
    form.HeadMemo->clear();
    EXPECT_FALSE(form.OK->isEnabled());
}

TEST_F(PropertyHeadlineTest, ABannersHeadlineOpensOnThePlainCustomizePages) {
    THeadlineObject& h = AddHeadline(QStringLiteral("Banner"), 12);
    THeadlineStyle style;
    style.GraduateStyle = gsVertical;
    style.BackStyle = basGradient;
    style.ApplyTo(h.GetHeadlineText());
    THeadlineForm form(Presets);
    form.LoadFrom(h);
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
            Click(form.CDefault);
        },
        [](THeadlineForm& form) { Click(form.OK); });
    EXPECT_TRUE(FCard->GetPage(0)->GetPanel(0)->GetItem(0)->EditProperties());
    EXPECT_EQ(Main.ObjectDefaults.Headline.BorderSize, 6);
    EXPECT_TRUE(Main.ObjectDefaults.Headline.CenterVertically);
}

TEST_F(PropertyHeadlineTest, ColoursAreWrittenByNameOrInHexadecimalAndReadBack) {
    for (TColor color : {clRed, clBtnFace, TColor(RGB(1, 2, 3)), TColor(0x12345678)})
        EXPECT_EQ(StringToColor(ColorToString(color)), color);
    EXPECT_EQ(ColorToString(clRed), QStringLiteral("clRed"));
    EXPECT_EQ(ColorToString(RGB(1, 2, 3)), QStringLiteral("$00030201"));
    EXPECT_EQ(StringToColor(QStringLiteral("255")), clRed);
    EXPECT_EQ(StringToColor(QStringLiteral("clblue")), clBlue);
}

} // namespace
