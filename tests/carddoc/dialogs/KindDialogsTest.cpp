/*
 * Tests the properties dialogs of rectangles, rounded rectangles, combs, lines, bar codes and
 * fields, and the colour grid they use. Each dialog test places an object on a card shown in the
 * fake main form, queues what the user does with WhenShown, then calls EditProperties, which opens
 * the dialog and returns whether OK ended it. Afterwards it checks the object, the card's modified
 * flag, the object defaults and the recorded messages. Where OK is refused, a WhenShown queued
 * inside the first handler finishes the dialog, so the first handler runs only once, as the
 * attempts counters check.
 */
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/ObjectDefaults.h"
#include "carddoc/PropertiesEditors.h"
#include "carddoc/dialogs/ColorGrid.h"
#include "carddoc/dialogs/CombForm.h"
#include "carddoc/dialogs/FieldForm.h"
#include "carddoc/dialogs/PropertiesDialogs.h"
#include "carddoc/dialogs/PropertyBarCode.h"
#include "foundation/winutil/MessageBoxes.h"
#include "carddoc/dialogs/PropertyLine.h"
#include "carddoc/dialogs/ShapeForm.h"
#include "carddoc/objects/BarCode.h"
#include "carddoc/objects/Comb.h"
#include "carddoc/objects/FieldObject.h"
#include "carddoc/objects/Line.h"
#include "carddoc/objects/RectangleObject.h"
#include "carddoc/objects/RoundedRectangle.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/ListDlg.h"
#include "foundation/dialogs/StdBtns.h"
#include "tests/carddoc/objects/KindTestSupport.h"
#include "tests/foundation/database/DatabaseTestSupport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Fixture for the object dialogs. SetUp registers the properties dialogs so EditProperties can
// find one for each kind, and shows the card so that invalidations land in Form. TearDown detaches
// the card's form before the base teardown runs.
class KindDialogsTest : public KindTest {
protected:
    void SetUp() override {
        KindTest::SetUp();
        RegisterPropertiesDialogs();
        Form = &Main.Show(&Card);
    }
    void TearDown() override {
        Card.SetForm(nullptr);
        KindTest::TearDown();
    }

    FakeCardForm* Form = nullptr;
};

// Text typed by the user into the field: the field has the focus, so the text
// stays as typed until it is checked.
void TypeInto(QWidget& form, QLineEdit& edit, const QString& text) {
    // The field keeps the focus only if its window is active. The ASSERT makes the test fail here
    // if it does not, because text in an unfocused field could be checked at once and the refusal
    // would not happen where the test expects it.
    QApplication::setActiveWindow(&form);
    edit.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(edit.hasFocus());
    edit.setText(text);
}

TEST_F(KindDialogsTest, ShapeDialogEditsTheShapeAndMakesItSquare) {
    // A 300 by 200 rectangle filled with colour 15, so making it square must change its bounds.
    auto& shape = Place(std::make_unique<TRectangleObject>(false, false, 15, false, uint16_t(1 << 8)),
                        TRect{0, 0, 300, 200});
    WhenShown<TShapeForm>([](TShapeForm& form) {
        EXPECT_EQ(form.windowTitle(), "Rectangle Object Properties");
        EXPECT_EQ(form.HelpContext(), 10021);
        EXPECT_TRUE(form.HeightWidth->isEnabled());
        EXPECT_FALSE(form.Default->isChecked());
        form.Shape->CColor->SetForegroundIndex(9);
        form.Shape->EBSize->setText("4");
        form.Shape->CBorder->SetForegroundIndex(12);
        // Ticking HeightWidth on this non-square shape is what makes the dialog square it on OK.
        form.HeightWidth->setChecked(true);
        form.CCenterV->setChecked(true);
        form.OK->click();
    });
    EXPECT_TRUE(shape.EditProperties());
    EXPECT_EQ(shape.FillColor(), 9);
    EXPECT_EQ(shape.BorderSize(), 4);
    EXPECT_EQ(shape.BorderColor(), 12);
    EXPECT_TRUE(shape.CenterV);
    // The square checks equal sides only, not which side the dialog kept.
    EXPECT_EQ(shape.Bounds().Width(), shape.Bounds().Height());
    EXPECT_TRUE(Card.Modified());
    EXPECT_EQ(Form->Invalidated.size(), 2u);
    // The defaults were not asked for.
    EXPECT_EQ(Main.ObjectDefaults.Rectangle.Color, 15);
}

// A 100 by 100 shape is already square, so the dialog shows HeightWidth ticked and greyed, and the
// user cannot untick it.
TEST_F(KindDialogsTest, SquareShapeHasHeightEqualsWidthFixed) {
    auto& shape =
        Place(std::make_unique<TRRectangleObject>(false, false, 15, false, 0), TRect{0, 0, 100, 100});
    WhenShown<TShapeForm>([](TShapeForm& form) {
        EXPECT_EQ(form.windowTitle(), "Rounded Rectangle Object Properties");
        EXPECT_TRUE(form.HeightWidth->isChecked());
        EXPECT_FALSE(form.HeightWidth->isEnabled());
        // Without a border its colour cannot be chosen.
        EXPECT_FALSE(form.Shape->CBorder->isEnabled());
        // Ticking Clear greys the fill colour, since a clear shape has no fill.
        form.Shape->CClear->setChecked(true);
        EXPECT_FALSE(form.Shape->CColor->isEnabled());
        form.Default->setChecked(true);
        form.OK->click();
    });
    EXPECT_TRUE(shape.EditProperties());
    // "Default" wrote the rounded rectangles' group only.
    EXPECT_TRUE(Main.ObjectDefaults.RoundedRectangle.Clear);
    EXPECT_EQ(Main.ObjectDefaults.RoundedRectangle.BorderSize, 0);
    EXPECT_FALSE(Main.ObjectDefaults.Rectangle.Clear);
}

// Cancel discards every change made in the dialog, including Default being ticked. The modified
// flag is cleared after placing so that Modified() can only come back true through the dialog.
TEST_F(KindDialogsTest, CancelChangesNeitherTheObjectNorTheDefaults) {
    auto& shape = Place(std::make_unique<TRectangleObject>(false, false, 15, false, uint16_t(1 << 8)),
                        TRect{0, 0, 300, 200});
    Card.SetModified(false);
    WhenShown<TShapeForm>([](TShapeForm& form) {
        form.Shape->CColor->SetForegroundIndex(3);
        form.HeightWidth->setChecked(true);
        form.Default->setChecked(true);
        form.Cancel->click();
    });
    EXPECT_FALSE(shape.EditProperties());
    EXPECT_EQ(shape.FillColor(), 15);
    EXPECT_EQ(shape.Bounds(), (TRect{0, 0, 300, 200}));
    EXPECT_EQ(Main.ObjectDefaults.Rectangle.Color, 15);
    EXPECT_FALSE(Card.Modified());
}

// Without the comb edge a comb needs two spaces: one is refused.
TEST_F(KindDialogsTest, CombDialogRefusesOneSpaceWithoutEdge) {
    // A comb with five spaces, upward style and the comb edge on. Turning the edge off in the
    // dialog is what makes one space too few.
    auto& comb = Place(std::make_unique<TCombObject>(false, false, 15, true, uint16_t(1 << 8), true, csUp, 5),
                       TRect{0, 0, 300, 50});
    int attempts = 0;
    WhenShown<TCombForm>([&](TCombForm& form) {
        EXPECT_EQ(form.windowTitle(), "Comb Object Properties");
        EXPECT_EQ(form.CombStyleIndex(), csUp);
        form.CCombEdge->setChecked(false);
        TypeInto(form, *form.ESpaces, "1");
        ++attempts;
        // The dialog stays open after the refusal.
        WhenShown<TCombForm>([this](TCombForm& again) {
            EXPECT_EQ(Messages.size(), 1);
            again.ESpaces->setText("3");
            again.SetCombStyleIndex(csRight);
            again.Default->setChecked(true);
            again.OK->click();
        });
        form.OK->click();
    });
    EXPECT_TRUE(comb.EditProperties());
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_FALSE(comb.CombEdge());
    EXPECT_EQ(comb.Spaces(), 3);
    EXPECT_EQ(comb.CombStyle(), csRight);
    // The defaults take the values of the accepted attempt, not those of the refused one.
    EXPECT_EQ(Main.ObjectDefaults.Comb.Spaces, 3);
    EXPECT_EQ(Main.ObjectDefaults.Comb.CombStyle, csRight);
    EXPECT_FALSE(Main.ObjectDefaults.Comb.CombEdge);
}

TEST_F(KindDialogsTest, LineDialogGivesStyledLinesOnePoint) {
    auto& line = Place(std::make_unique<TLineObject>(false, false, 0, psSolid, 5), TRect{0, 0, 100, 50});
    // Choosing a dashed style greys the width controls and forces the width to 1. The OK then
    // keeps width 1, not the 5 the line had.
    WhenShown<TLineForm>([](TLineForm& form) {
        EXPECT_EQ(form.windowTitle(), "Line Object Properties");
        EXPECT_EQ(form.EWidth->Value(), 5);
        EXPECT_TRUE(form.EWidth->isEnabled());
        form.SetStyleIndex(psDash);
        EXPECT_FALSE(form.EWidth->isEnabled());
        EXPECT_FALSE(form.LWidth->isEnabled());
        EXPECT_EQ(form.EWidth->Value(), 1);
        form.CColor->SetForegroundIndex(4);
        form.Default->setChecked(true);
        form.OK->click();
    });
    EXPECT_TRUE(line.EditProperties());
    EXPECT_EQ(line.Style(), psDash);
    EXPECT_EQ(line.Width(), 1);
    EXPECT_EQ(line.Color(), 4);
    EXPECT_EQ(Main.ObjectDefaults.Line.Style, psDash);
    EXPECT_EQ(Main.ObjectDefaults.Line.Color, 4);
    EXPECT_TRUE(Card.Modified());
}

TEST_F(KindDialogsTest, BarCodeDialogChoosesTypeAndData) {
    auto& barCode =
        Place(std::make_unique<TBarCodeObject>(false, false, bcUPC_A, true), TRect{0, 0, 100, 100});
    // The type list is indexed by the symbology values: row bcCode39 is Code 39, and the sample
    // label follows the selected row.
    WhenShown<TBarCodeForm>([](TBarCodeForm& form) {
        EXPECT_EQ(form.windowTitle(), "Bar Code Object Properties");
        EXPECT_EQ(form.LBarCodeType->count(), 6);
        EXPECT_EQ(form.LBarCodeType->item(2)->text(), "Interleaved 2 of 5");
        EXPECT_EQ(form.EData->text(), "01234567890");
        // Without a merge table no database field can be chosen.
        EXPECT_FALSE(form.CUseDatabaseField->isEnabled());
        form.LBarCodeType->setCurrentRow(bcCode39);
        EXPECT_EQ(form.LSample->text(), "012345");
        form.EData->setText("HELLO-39");
        form.CShowText->setChecked(false);
        form.Default->setChecked(true);
        form.OK->click();
    });
    EXPECT_TRUE(barCode.EditProperties());
    EXPECT_EQ(barCode.Symbology(), bcCode39);
    EXPECT_EQ(barCode.Data(), "HELLO-39");
    EXPECT_FALSE(barCode.ShowText());
    EXPECT_EQ(Main.ObjectDefaults.BarCode.BarCodeType, bcCode39);
    EXPECT_FALSE(Main.ObjectDefaults.BarCode.ShowText);
    EXPECT_TRUE(Card.Modified());
}

// The sample of every symbology is printable text; the data of an older
// document's Code 128 code shows without its start character.
TEST_F(KindDialogsTest, BarCodeDialogShowsPrintableSamplesAndData) {
    auto& barCode =
        Place(std::make_unique<TBarCodeObject>(false, false, bcCode128, true), TRect{0, 0, 100, 100});
    // Data stored with an extra leading character before the digits. The edit field shows only the
    // digits, and OK stores the data without that character.
    barCode.SetData(QString(QChar(0xD0)) + "012345");
    WhenShown<TBarCodeForm>([](TBarCodeForm& form) {
        EXPECT_EQ(form.EData->text(), "012345");
        EXPECT_EQ(form.LSample->text(), "012345");
        // Walks every symbology row. SCOPED_TRACE names the row on failure, and every sample must
        // be non-empty and digits only. Selecting bcCode128 again before OK keeps the object's
        // symbology unchanged.
        for (int row = 0; row < form.LBarCodeType->count(); ++row) {
            form.LBarCodeType->setCurrentRow(row);
            SCOPED_TRACE(form.LBarCodeType->item(row)->text().toStdString());
            EXPECT_FALSE(form.LSample->text().isEmpty());
            for (const QChar letter : form.LSample->text())
                EXPECT_TRUE(letter.isDigit()) << "U+" << std::hex << int(letter.unicode());
        }
        form.LBarCodeType->setCurrentRow(bcCode128);
        form.OK->click();
    });
    EXPECT_TRUE(barCode.EditProperties());
    EXPECT_EQ(barCode.Data(), "012345");
}

// With a merge table the bar code takes a field of it: the list shows the
// table's fields with the bar code's own selected.
TEST_F(KindDialogsTest, BarCodeDialogOffersTheMergeTablesFields) {
    // A Paradox table with two fields, one record each. Once the card uses it, the bar code may
    // take its data from a field.
    MakeTable(Dir.Path(), "merge.DB", TTableType::ttParadox,
              {{"Name", TFieldType::ftString, 20, {"Ann"}}, {"Zip", TFieldType::ftString, 10, {"55555"}}});
    Card.SetDatabase(Dir.File("merge.DB"));
    auto& barCode =
        Place(std::make_unique<TBarCodeObject>(false, false, bcPostnet, true), TRect{0, 0, 100, 100});
    barCode.SetData("Zip");
    barCode.SetUseDatabaseField(true);
    WhenShown<TBarCodeForm>([](TBarCodeForm& form) {
        EXPECT_TRUE(form.CUseDatabaseField->isEnabled());
        EXPECT_TRUE(form.CUseDatabaseField->isChecked());
        EXPECT_TRUE(form.LDatabaseField->isEnabled());
        EXPECT_FALSE(form.EData->isEnabled());
        ASSERT_EQ(form.LDatabaseField->count(), 2);
        // The list preselects the field named in the bar code's data.
        EXPECT_EQ(form.LDatabaseField->currentItem()->text(), "Zip");
        form.LDatabaseField->setCurrentRow(0);
        form.OK->click();
    });
    EXPECT_TRUE(barCode.EditProperties());
    // With a database field chosen, Data holds the field's name. EncodedData gives that field's
    // value in the first record, "Ann".
    EXPECT_EQ(barCode.Data(), "Name");
    EXPECT_TRUE(barCode.UseDatabaseField());
    EXPECT_EQ(barCode.EncodedData(), "Ann");
}

// A field whose name a document cannot keep (a CSV header in Cyrillic) would
// come back as another name: OK refuses it, saying why, and the dialog stays.
TEST_F(KindDialogsTest, BarCodeDialogRefusesAFieldWhoseNameADocumentCannotKeep) {
    QFile csv(Dir.File("merge.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // A CSV whose first column header is written in Cyrillic and whose second is Zip. The first
    // header is the one OK must refuse.
    csv.write(QStringLiteral("\u0418\u043d\u0434\u0435\u043a\u0441,Zip\n12345,55555\n").toUtf8());
    csv.close();
    Card.SetDatabase(Dir.File("merge.csv"));
    auto& barCode =
        Place(std::make_unique<TBarCodeObject>(false, false, bcPostnet, true), TRect{0, 0, 100, 100});
    barCode.SetData("Zip");
    barCode.SetUseDatabaseField(true);
    bool stayedOpen = false;
    WhenShown<TBarCodeForm>([&](TBarCodeForm& form) {
        form.LDatabaseField->setCurrentRow(0);
        // done(mrOk) runs the same acceptance check as the OK button. The refusal keeps the dialog
        // visible, which stayedOpen records before row 1 (Zip) is chosen and accepted.
        form.done(mrOk);
        stayedOpen = form.isVisible();
        form.LDatabaseField->setCurrentRow(1);
        form.OK->click();
    });
    // Cleared so that only messages from this dialog are counted.
    Messages.clear();
    EXPECT_TRUE(barCode.EditProperties());
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("The field \u0418\u043d\u0434\u0435\u043a\u0441 cannot be used")))
        << Messages[0].toStdString();
    EXPECT_EQ(barCode.Data(), "Zip");
}

// The click lands at (27, 45). With the cells the comment describes, that is column 1 of row 2, so
// the index is 2 * 4 + 1 = 9.
TEST(ColorGrid, AClickChoosesTheColourUnderIt) {
    TColorGrid grid;
    grid.resize(grid.sizeHint());
    int changes = 0;
    grid.OnChange = [&](QObject*) { ++changes; };
    // The cells run four to a row: the third row's second cell is index 9.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(18 + 9, 36 + 9));
    EXPECT_EQ(grid.ForegroundIndex(), 9);
    // SetForegroundIndex(16) leaves the choice at 9. Only the click and the arrow key count as
    // changes, which gives changes == 2.
    grid.SetForegroundIndex(16);
    EXPECT_EQ(grid.ForegroundIndex(), 9);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.ForegroundIndex(), 10);
    EXPECT_EQ(changes, 2);
}

class FieldDialogTest : public KindDialogsTest {
protected:
    // Places a named field in a 200 by 30 box, with the Arial font and an optional formula. The
    // fixture's teardown detaches the form as for the other kinds.
    TFieldObject& PlaceField(const QString& name, const QString& formula = QString()) {
        TFieldObject::TTextSettings text;
        text.FontName = QStringLiteral("Arial");
        return Place(std::make_unique<TFieldObject>(false, false, 15, true, 0, text, false, formula, name),
                     TRect{0, 0, 200, 30});
    }
};

// Renaming a field to another field's name, in any case, is refused.
TEST_F(FieldDialogTest, NamesMustBeUnique) {
    PlaceField("Price");
    TFieldObject& field = PlaceField("Total");
    int attempts = 0;
    WhenShown<TFieldForm>([&](TFieldForm& form) {
        EXPECT_EQ(form.EFieldName->text(), "Total");
        // "PRICE" differs from the existing "Price" only in case and is still refused. The queued
        // handler then sees the one message and renames the field to "Sum".
        TypeInto(form, *form.EFieldName, "PRICE");
        ++attempts;
        WhenShown<TFieldForm>([this](TFieldForm& again) {
            EXPECT_EQ(Messages.size(), 1);
            again.EFieldName->setText("Sum");
            again.OK->click();
        });
        form.OK->click();
    });
    EXPECT_TRUE(field.EditProperties());
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(Messages, QStringList{"The field name must be unique."});
    EXPECT_EQ(field.FieldName(), "Sum");
}

// A picked field goes into the formula at the caret; a selection is kept.
TEST_F(FieldDialogTest, InsertFieldPutsItsReferenceAtTheCaret) {
    PlaceField("Price");
    TFieldObject& field = PlaceField("Total", "2 * ");
    WhenShown<TFieldForm>([&](TFieldForm& form) {
        // Selects the first character of "2 * ". The picked field's reference is put in front of
        // the selection without replacing it, giving "{Price}2 * ".
        form.EFormula->setSelection(0, 1);
        WhenShown<TListDlg>([](TListDlg& list) {
            EXPECT_EQ(list.windowTitle(), "Insert Field Object");
            list.OK->click();
        });
        form.BInsertField->click();
        EXPECT_EQ(form.EFormula->text(), "{Price}2 * ");
        form.OK->click();
    });
    EXPECT_TRUE(field.EditProperties());
    EXPECT_EQ(field.Formula(), "{Price}2 * ");
}

// A formula naming fields that do not exist, or naming one the way a headline
// does, is questioned on OK: No goes back to the formula, Yes keeps it, since a
// formula may be typed before its fields are made.
TEST_F(FieldDialogTest, AFormulaNamingUnknownFieldsSaysWhichAndMayBeKept) {
    PlaceField("Price");
    TFieldObject& field = PlaceField("Total");
    std::vector<TMessageDialogRequest> boxes;
    int answer = mrNo;
    // Records every message box instead of showing it. It answers No for the first box, and the
    // second-round handler switches the answer to Yes.
    SetMessageDialogHook([&](const TMessageDialogRequest& request) {
        boxes.push_back(request);
        return answer;
    });
    const QString asked = QStringLiteral(
        "There is no field named \"Qty\".\n"
        "The formula names \"<price>\" the way a headline does; a formula refers to a field as {Price}.\n\n"
        "Such a formula cannot be computed: the field shows the formula itself. Keep it as it is?");
    WhenShown<TFieldForm>([&](TFieldForm& form) {
        // Its own name, under the name the dialog gives it, is known.
        TypeInto(form, *form.EFieldName, "Sum");
        form.EFormula->setText("<price> * { Qty } + {sum}");
        WhenShown<TFieldForm>([&](TFieldForm& again) {
            // After No the dialog is still open, with the formula focused. OK again asks a second
            // time, and Yes keeps the formula as typed.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_TRUE(again.EFormula->hasFocus());
            answer = mrYes;
            again.OK->click();
        });
        form.OK->click();
    });
    EXPECT_TRUE(field.EditProperties());
    ASSERT_EQ(boxes.size(), 2u);
    // The first box must match the whole message: one line per problem, then the question. It is a
    // confirmation whose default button is No.
    EXPECT_EQ(boxes[0].Msg, asked);
    EXPECT_EQ(boxes[0].Type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(boxes[0].DefaultButton, TMsgDlgBtn::mbNo);
    EXPECT_EQ(field.Formula(), "<price> * { Qty } + {sum}");
    EXPECT_EQ(field.FieldName(), "Sum");
}

// A formula whose fields all exist closes the dialog without a question.
TEST_F(FieldDialogTest, AFormulaOverExistingFieldsAsksNothing) {
    PlaceField("Price");
    TFieldObject& field = PlaceField("Total");
    WhenShown<TFieldForm>([](TFieldForm& form) {
        // References match field names regardless of case, and the field may name itself under its
        // current name, so there is no question and no message.
        form.EFormula->setText("{price} * 2 + {Total}");
        form.OK->click();
    });
    EXPECT_TRUE(field.EditProperties());
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(field.Formula(), "{price} * 2 + {Total}");
}

// The dialog lists left, centre, right; the field keeps left, right, centre.
TEST_F(FieldDialogTest, JustificationAndDefaults) {
    TFieldObject& field = PlaceField("A");
    field.SetJustification(TFieldObject::JustifyRight);
    WhenShown<TFieldForm>([](TFieldForm& form) {
        // The radio ids follow the dialog's left, centre, right order. A field justified right
        // shows id 2, and checking id 1 chooses centre.
        EXPECT_EQ(form.Justifications->checkedId(), 2);
        form.Justifications->button(1)->setChecked(true);
        // The font dialog is replaced by a stub that returns Times New Roman at 18 points. BFont
        // applies it as if the user had chosen it.
        form.FontDialog = [](TFont& font) {
            font.SetName("Times New Roman");
            font.SetSize(18);
            return true;
        };
        form.BFont->click();
        form.EDecimalPlaces->setText("3");
        form.CRequired->setChecked(true);
        form.Default->setChecked(true);
        form.OK->click();
    });
    EXPECT_TRUE(field.EditProperties());
    EXPECT_EQ(field.Justification(), TFieldObject::JustifyCenter);
    EXPECT_EQ(field.Font().Name(), "Times New Roman");
    EXPECT_EQ(field.DecimalPlaces(), 3);
    EXPECT_TRUE(field.Required());
    const TFieldDefaults& d = Main.ObjectDefaults.Field;
    EXPECT_EQ(d.Justification, TFieldObject::JustifyCenter);
    EXPECT_EQ(d.FontName, "Times New Roman");
    EXPECT_EQ(d.FontSize, 18);
    EXPECT_EQ(d.DecimalPlaces, 3);
    EXPECT_TRUE(d.Required);
    // The new font makes the field higher.
    EXPECT_GE(field.GetScreenRect().Height(), 24 + 8);
}

} // namespace
