#include "carddoc/ObjectDefaults.h"
#include "carddoc/objects/BarCode.h"
#include "foundation/storage/ObjectFile.h"
#include "platform/barcode/ZintBarcode.h"
#include "platform/db/Table.h"
#include "platform/db/core/Field.h"
#include "platform/gdi/Canvas.h"
#include "tests/carddoc/objects/KindTestSupport.h"

namespace {

class BarCodeObjectTest : public KindTest {
protected:
    TBarCodeObject& PlaceBarCode(TBarCodeType type, const QString& data, bool showText = true) {
        auto obj = std::make_unique<TBarCodeObject>(false, false, type, showText);
        obj->SetData(data);
        auto& placed = Place(std::move(obj), TRect{0, 0, 100, 100});
        placed.Realign();
        return placed;
    }

    // A merge table "merge.DB" with the field "Zip" holding zip, connected to the card.
    void ConnectZipTable(const QString& zip) {
        {
            TTable table;
            table.SetDatabaseName(Dir.Path());
            table.SetTableName(QStringLiteral("merge.DB"));
            table.FieldDefs().Add(QStringLiteral("Zip"), TFieldType::ftString, 20);
            table.CreateTable();
            table.Open();
            table.Append();
            table.FieldByName(QStringLiteral("Zip"))->SetAsString(zip);
            table.Post();
            table.Close();
        }
        Card.SetDatabase(Dir.File(QStringLiteral("merge.DB")));
    }
};

TEST_F(BarCodeObjectTest, SymbologiesHaveTheirBarWidthsAndSamples) {
    const double widths[] = {0.013, 0.013, 0.015, 0.015, 0.010, 0.018};
    const QString samples[] = {"01234567890", "012345678901", "0123456789", "012345", "012345", "012345678"};
    for (int i = 0; i < BarCodeTypeCount; ++i) {
        const auto type = TBarCodeType(i);
        EXPECT_EQ(TBarCodeObject::BarWidth(type), widths[i]);
        EXPECT_EQ(TBarCodeObject::SampleData(type), samples[i]);
        // A new bar code shows its symbology's sample.
        EXPECT_EQ(TBarCodeObject(false, false, type, true).Data(), samples[i]);
    }
}

// Every symbology's sample, and the text a new bar code shows under its bars on
// the screen and on the printer, are printable text of the data alone: no start,
// stop or function character shows as a letter. A Code 128 code of an older
// document, whose data begins with the start character, shows the same.
TEST_F(BarCodeObjectTest, SamplesAndTheirTextsArePrintable) {
    struct TCase {
        TBarCodeType Type;
        QString Data;
        QString Shown;
    };
    const TCase cases[] = {{bcUPC_A, TBarCodeObject::SampleData(bcUPC_A), "012345678905"},
                           {bcEAN_13, TBarCodeObject::SampleData(bcEAN_13), "0123456789012"},
                           {bcInt2of5, TBarCodeObject::SampleData(bcInt2of5), "0123456789"},
                           {bcCode128, TBarCodeObject::SampleData(bcCode128), "012345"},
                           {bcCode39, TBarCodeObject::SampleData(bcCode39), "012345"},
                           {bcPostnet, TBarCodeObject::SampleData(bcPostnet), "012345678"},
                           {bcCode128, QString(QChar(0xD0)) + "012345", "012345"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(BarCodeTypeName(c.Type).toStdString() + " " + c.Data.toStdString());
        for (const QChar letter : TBarCodeObject::SampleData(c.Type))
            EXPECT_TRUE(letter.isPrint()) << "U+" << std::hex << int(letter.unicode());
        auto& barCode = PlaceBarCode(c.Type, c.Data);
        for (const int32_t resolution : {96, 600}) {
            TZintBarcode component(96);
            barCode.PrepareBarcode(component);
            component.ComputeBarPattern(resolution);
            component.ComputeAddOnPattern(resolution);
            QString shown;
            for (const TPatternText& text : component.BarPattern().Texts)
                shown += text.Text;
            EXPECT_EQ(shown, c.Shown) << resolution;
        }
    }
}

TEST_F(BarCodeObjectTest, NewBarCodesTakeTheBarCodeDefaults) {
    Main.ObjectDefaults.BarCode = TBarCodeDefaults{true, false, bcCode39, false};
    const auto barCode = TBarCodeObject::MakeDefault();
    EXPECT_TRUE(barCode->CenterH);
    EXPECT_FALSE(barCode->CenterV);
    EXPECT_EQ(barCode->Symbology(), bcCode39);
    EXPECT_FALSE(barCode->ShowText());
    EXPECT_EQ(barCode->Data(), "012345");
    EXPECT_FALSE(barCode->UseDatabaseField());
    EXPECT_EQ(barCode->GetTypeName(), "Bar code");
    EXPECT_TRUE(barCode->IsAutoSized());
}

// The size follows the content: the component's size on the screen.
TEST_F(BarCodeObjectTest, SizeFollowsTheSymbolOnTheScreen) {
    auto& barCode = PlaceBarCode(bcCode39, "012345");
    TZintBarcode component(96);
    barCode.PrepareBarcode(component);
    component.Paint();
    const TRect r = barCode.GetScreenRect();
    EXPECT_NEAR(r.Width(), component.ClientWidth(), 1);
    EXPECT_NEAR(r.Height(), component.ClientHeight(), 1);
    // Longer data makes a wider code.
    barCode.SetData("0123456789");
    barCode.Realign();
    EXPECT_GT(barCode.GetScreenRect().Width(), r.Width());
}

// The size is the document's own, in hundredths of an inch: the symbol laid out
// in whole pixels at 96 pixels per inch, or room for the error refused data
// shows; the screen that shows it does not change it.
TEST_F(BarCodeObjectTest, SizeIsTheSymbolsAtNinetySixPixelsPerInchInHundredths) {
    struct TCase {
        TBarCodeType Type;
        QString Data;
        bool ShowText;
    };
    for (const TCase& c : {TCase{bcCode39, "012345", true}, TCase{bcUPC_A, "01234567890", false},
                           TCase{bcPostnet, "012345678", true}}) {
        SCOPED_TRACE(BarCodeTypeName(c.Type).toStdString());
        auto& barCode = PlaceBarCode(c.Type, c.Data, c.ShowText);
        TZintBarcode component(96);
        barCode.PrepareBarcode(component);
        component.Paint();
        const TPoint expected{(component.ClientWidth() * 100 + 48) / 96,
                              (component.ClientHeight() * 100 + 48) / 96};
        EXPECT_EQ(barCode.SymbolSize(), expected);
        EXPECT_EQ((TPoint{barCode.Bounds().Width(), barCode.Bounds().Height()}), expected);
    }
    auto& refused = PlaceBarCode(bcUPC_A, "ABC");
    EXPECT_EQ(refused.SymbolSize(), (TPoint{150, 50}));
    EXPECT_EQ((TPoint{refused.Bounds().Width(), refused.Bounds().Height()}), (TPoint{150, 50}));
}

TEST_F(BarCodeObjectTest, EveryPointMovesItNothingResizesIt) {
    auto& barCode = PlaceBarCode(bcUPC_A, "01234567890");
    const TRect r = barCode.GetScreenRect();
    for (TPoint p : {TPoint{r.Left, r.Top}, TPoint{r.Right, r.Bottom}, TPoint{r.Left, r.Bottom / 2}}) {
        bool movesLeft = true;
        bool movesTop = true;
        EXPECT_EQ(barCode.GetHandleCursor(p, movesLeft, movesTop), crHand);
    }
    barCode.SetLocked(true);
    bool movesLeft = false;
    bool movesTop = false;
    EXPECT_EQ(barCode.GetHandleCursor(TPoint{r.Left, r.Top}, movesLeft, movesTop), crDefault);
}

TEST_F(BarCodeObjectTest, DrawsItsBarsAtTheCanvasResolution) {
    auto& barCode = PlaceBarCode(bcCode39, "012345", false);
    const QImage image = DrawnPicture(barCode, 1200, 600, 600);
    // The narrowest bar is 0.010 inch: 6 pixels at 600 pixels per inch.
    int narrowest = image.width();
    const int y = 50;
    for (int x = 0; x < image.width();) {
        if (qGray(image.pixel(x, y)) >= 128) {
            ++x;
            continue;
        }
        int end = x;
        while (end < image.width() && qGray(image.pixel(end, y)) < 128)
            ++end;
        narrowest = std::min(narrowest, end - x);
        x = end;
    }
    EXPECT_EQ(narrowest, 6);
}

// An object in no card draws nothing: not the sample, not the error.
TEST_F(BarCodeObjectTest, ObjectInNoCardDrawsNothing) {
    TBarCodeObject barCode(false, false, bcUPC_A, true);
    barCode.SetBounds(TRect{0, 0, 100, 100});
    EXPECT_EQ(CountInk(DrawnPicture(barCode, 200, 200, 96)), 0);
    barCode.SetData("not digits");
    EXPECT_EQ(CountInk(DrawnPicture(barCode, 200, 200, 96)), 0);
}

// Data the symbology refuses shows as an error on the screen, never as another
// code (the sample number); printing it fails with a message.
TEST_F(BarCodeObjectTest, RefusedDataIsAnErrorNotTheSample) {
    auto& refused = PlaceBarCode(bcUPC_A, "ABC");
    const QImage screen = DrawnPicture(refused, 300, 200, 96);
    EXPECT_GT(CountPixels(screen, clRed), 0);

    auto sample = std::make_unique<TBarCodeObject>(false, false, bcUPC_A, true);
    TBarCodeObject& samplePlaced = Place(std::move(sample), refused.Bounds());
    const QImage sampleImage = DrawnPicture(samplePlaced, 300, 200, 96);
    EXPECT_NE(screen, sampleImage);
    EXPECT_EQ(CountPixels(sampleImage, clRed), 0);

    try {
        DrawnPicture(refused, 300, 200, 96, TRenderMode::Print);
        ADD_FAILURE() << "the refused bar code was printed";
    } catch (const EBarcodeError& e) {
        EXPECT_TRUE(e.Message().startsWith("The bar code \"ABC\" cannot be printed: "))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("digits only")) << e.Message().toStdString();
    }
}

TEST_F(BarCodeObjectTest, CheckDigitsAreCheckedNotReplaced) {
    auto& wrong = PlaceBarCode(bcUPC_A, "012345678901");
    EXPECT_THROW(DrawnPicture(wrong, 300, 200, 96, TRenderMode::Print), EBarcodeError);
    auto& right = PlaceBarCode(bcUPC_A, "012345678905");
    EXPECT_GT(CountInk(DrawnPicture(right, 300, 200, 96, TRenderMode::Print)), 0);
}

TEST_F(BarCodeObjectTest, DatabaseFieldGivesTheRecordsValue) {
    ConnectZipTable("55555");
    auto& barCode = PlaceBarCode(bcPostnet, "Zip");
    barCode.SetUseDatabaseField(true);
    EXPECT_TRUE(barCode.HasMergeFields());
    EXPECT_EQ(barCode.EncodedData(), "55555");
}

// A field the merge table lacks shows as its name in angle brackets.
TEST_F(BarCodeObjectTest, MissingDatabaseFieldShowsItsNameInBrackets) {
    ConnectZipTable("55555");
    auto& barCode = PlaceBarCode(bcCode128, "City");
    barCode.SetUseDatabaseField(true);
    EXPECT_EQ(barCode.EncodedData(), "<City>");
}

// Without a merge table the field's name is the data.
TEST_F(BarCodeObjectTest, WithoutMergeTableTheNameIsTheData) {
    auto& barCode = PlaceBarCode(bcCode128, "Zip");
    barCode.SetUseDatabaseField(true);
    EXPECT_EQ(barCode.EncodedData(), "Zip");
}

TEST_F(BarCodeObjectTest, CopiesTakeEveryField) {
    TBarCodeObject barCode(true, true, bcInt2of5, false);
    barCode.SetData("1234");
    barCode.SetUseDatabaseField(true);
    const auto copy = CloneObjectAs(&barCode);
    EXPECT_EQ(copy->Symbology(), bcInt2of5);
    EXPECT_EQ(copy->Data(), "1234");
    EXPECT_TRUE(copy->UseDatabaseField());
    EXPECT_FALSE(copy->ShowText());
    EXPECT_TRUE(copy->CenterH);
}

} // namespace
