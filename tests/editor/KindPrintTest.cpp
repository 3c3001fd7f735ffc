// Lines, shapes, combs, bar codes and form fields in the editor: their add tools,
// and printing them through the print run into PDF files.
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/BarCode.h"
#include "carddoc/objects/Comb.h"
#include "carddoc/objects/Ellipse.h"
#include "carddoc/objects/FieldObject.h"
#include "carddoc/objects/Line.h"
#include "carddoc/objects/RectangleObject.h"
#include "carddoc/objects/RoundedRectangle.h"
#include "editor/app/ObjectKinds.h"
#include "editor/document/ObjectClasses.h"
#include "editor/document/ToolMode.h"
#include "platform/barcode/ZintBarcode.h"
#include "platform/printer/Printer.h"
#include "tests/editor/PrintTestSupport.h"
#include "tests/platform/barcode/BarcodeImages.h"

#include <ostream>

namespace brevanto {

namespace {

constexpr int RenderDpi = RecordingPrintSystem::PixelsPerInch;
// The certificate's panel stands at the paper's top-left corner.
constexpr int PrintableOffset = 0;

// The part of a rendered page around a bar code whose rectangle (hundredths on
// the paper) is its size on the screen: on paper its modules are whole printer
// pixels, so it may be up to twice as large. A quarter inch of paper around.
QImage PaperAround(const QImage& page, const TRect& bounds) {
    const int margin = 25;
    const auto pixel = [](int hundredths) { return hundredths * RenderDpi / 100; };
    const TRect r{bounds.Left + PrintableOffset - margin, bounds.Top + PrintableOffset - margin,
                  bounds.Right + bounds.Width() + PrintableOffset + margin,
                  bounds.Bottom + bounds.Height() + PrintableOffset + margin};
    return page.copy(QRect(QPoint(pixel(r.Left), pixel(r.Top)), QPoint(pixel(r.Right), pixel(r.Bottom)))
                         .intersected(page.rect()));
}

// The full (1) and half (0) bars of a PostNet code: the row just above the
// bars' foot crosses every bar; a bar that reaches the top row is a full bar.
QString PostnetBars(const QImage& image) {
    int top = -1;
    for (int y = 0; y < image.height() && top < 0; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = y;
                break;
            }
    if (top < 0)
        return QString();
    const int fullHeight = int(std::lround(0.125 * RenderDpi));
    QString bars;
    for (const TFoundBar& bar : FindBars(image, top + fullHeight - 2))
        bars += bar.Top <= top + 1 ? u'1' : u'0';
    return bars;
}

class KindPrintTest : public CardPrintTest {
protected:
    TBarCodeObject& AddBarCode(TCard& card, TBarCodeType type, TPoint topLeft) {
        auto obj = std::make_unique<TBarCodeObject>(false, false, type, true);
        TBarCodeObject& placed = *obj;
        card.GetPage(0)->GetPanel(0)->AddObject(std::move(obj));
        placed.SetBounds(TRect{topLeft.X, topLeft.Y, topLeft.X + 100, topLeft.Y + 100});
        placed.Realign();
        return placed;
    }

    FakePrintQuestions Questions{[this] { return int(System->Jobs.size()); }};
};

// Each symbology prints with its sample data, its bar widths and its check
// digit at the printer's resolution, and reads back from the PDF; the text
// under the bars is printable text of the data alone.
TEST_F(KindPrintTest, EverySymbologyReadsBackFromThePrintedPdf) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    // An EAN-13 number that starts with 0 is a UPC-A number, which the scanner
    // reads without that 0.
    const QString decoded[] = {"012345678905", "123456789012", "0123456789", "012345", "012345", QString()};
    std::vector<TBarCodeObject*> barCodes;
    for (int i = 0; i < BarCodeTypeCount; ++i)
        barCodes.push_back(
            &AddBarCode(*card, TBarCodeType(i), TPoint{50 + (i % 2) * 400, 50 + (i / 2) * 330}));

    Print(*card, Questions);

    ASSERT_EQ(System->Jobs.size(), 1);
    const QString text = PdfText(System->Jobs.front());
    for (const char* shown : {"01234", "56789", "12345", "67890", "0123456789", "012345", "012345678"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << " in " << text.toStdString();
    for (const QChar letter : text)
        EXPECT_TRUE(letter.isDigit() || letter.isSpace()) << "U+" << std::hex << int(letter.unicode());
    const QImage page = RenderPdfPage(System->Jobs.front(), RenderDpi);
    ASSERT_FALSE(page.isNull());
    for (int i = 0; i < BarCodeTypeCount; ++i) {
        SCOPED_TRACE(BarCodeTypeName(TBarCodeType(i)).toStdString());
        const QImage printed = PaperAround(page, barCodes[i]->Bounds());
        if (TBarCodeType(i) != bcPostnet) {
            EXPECT_EQ(ScanWithZbar(printed), decoded[i]);
            continue;
        }
        // The scanner does not read PostNet: its bars are compared with the
        // component's own at the same resolution.
        TZintBarcode component = MakeBarcode(bcPostnet, "012345678", 0.018, true);
        EXPECT_EQ(PostnetBars(printed), PostnetBars(RenderBarcode(component, RenderDpi, 20)));
        EXPECT_EQ(PostnetBars(printed).size(), 2 + 5 * 10);
    }
}

// A merge print of a label sheet: each label's bar code encodes its record.
TEST_F(KindPrintTest, MergedBarCodesReadBackAsTheirRecords) {
    auto card = MakeLabelCard();
    ConnectMergeTable(*card, 3);
    TBarCodeObject& barCode = AddBarCode(*card, bcCode128, TPoint{20, 10});
    barCode.SetData(QStringLiteral("Name"));
    barCode.SetUseDatabaseField(true);

    Print(*card, Questions);

    ASSERT_EQ(System->Jobs.size(), 1);
    const QImage page = RenderPdfPage(System->Jobs.front(), RenderDpi);
    QStringList read = ScanWithZbar(page).split(u'\n');
    read.sort();
    EXPECT_EQ(read, (QStringList{"R1", "R2", "R3"}));
}

// Data a bar code refuses stops the print with a message; nothing is printed in
// its place.
TEST_F(KindPrintTest, RefusedDataStopsThePrintWithAMessage) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    TBarCodeObject& barCode = AddBarCode(*card, bcEAN_13, TPoint{50, 50});
    barCode.SetData(QStringLiteral("12345"));
    try {
        Print(*card, Questions);
        ADD_FAILURE() << "the refused bar code was printed";
    } catch (const EBarcodeError& e) {
        EXPECT_EQ(e.Message(),
                  "The bar code \"12345\" cannot be printed: EAN-13 bar codes encode 12 or 13 digits");
    }
    EXPECT_TRUE(System->Jobs.empty());
}

// Lines, shapes, combs and fields print where they stand.
TEST_F(KindPrintTest, ShapesLinesCombsAndFieldsPrint) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    TCardPanel* panel = card->GetPage(0)->GetPanel(0);
    auto add = [panel](std::unique_ptr<TCardObject> obj, const TRect& bounds) {
        obj->SetBounds(bounds);
        panel->AddObject(std::move(obj));
    };
    add(std::make_unique<TRectangleObject>(false, false, 9, false, 0), TRect{50, 50, 150, 150});
    add(std::make_unique<TEllipseObject>(false, false, 12, false, 0), TRect{200, 50, 300, 150});
    add(std::make_unique<TRRectangleObject>(false, false, 10, false, 0), TRect{350, 50, 450, 150});
    add(std::make_unique<TLineObject>(false, false, 0, psSolid, 4), TRect{50, 300, 450, 300});
    add(std::make_unique<TCombObject>(false, false, 15, true, uint16_t(2 << 8), true, csUp, 5),
        TRect{50, 400, 450, 450});
    TFieldObject::TTextSettings text{0, "Arial", 24, clBlack, {}, 0};
    auto field = std::make_unique<TFieldObject>(false, false, 15, true, 0, text, false, QString(), "Name");
    field->SetValue("Hello");
    add(std::move(field), TRect{50, 500, 450, 560});

    Print(*card, Questions);

    ASSERT_EQ(System->Jobs.size(), 1);
    const QImage page = RenderPdfPage(System->Jobs.front(), 100);
    const auto at = [&](int x, int y) { return page.pixelColor(x + PrintableOffset, y + PrintableOffset); };
    EXPECT_EQ(at(100, 100), QColor(255, 0, 0));
    EXPECT_EQ(at(250, 100), QColor(0, 0, 255));
    EXPECT_EQ(at(400, 100), QColor(0, 255, 0));
    EXPECT_EQ(at(250, 300), QColor(0, 0, 0));
    EXPECT_TRUE(DarkNear(page, 100, TPoint{250 + PrintableOffset, 450 + PrintableOffset}));
    EXPECT_TRUE(DarkNear(page, 100, TPoint{130 + PrintableOffset, 430 + PrintableOffset}));
    // The field's area is not printed; its value is.
    int ink = 0;
    for (int y = 500; y < 560; ++y)
        for (int x = 50; x < 450; ++x)
            ink += qGray(at(x, y).rgb()) < 128;
    EXPECT_GT(ink, 20);
    EXPECT_EQ(at(52, 502), QColor(255, 255, 255));
}

struct TToolCase {
    int Tool;
    const char* TypeName;
};
void PrintTo(const TToolCase& c, std::ostream* os) {
    *os << c.TypeName;
}

class KindAddTools : public CardModelTest, public ::testing::WithParamInterface<TToolCase> {};

// Each kind's tool makes a new object of the kind from the settings' defaults.
TEST_P(KindAddTools, MakeObjectsOfTheirKind) {
    RegisterObjectKinds();
    const TToolCase& c = GetParam();
    ASSERT_TRUE(ObjectClassOf(c.Tool));
    EXPECT_FALSE(ObjectClassOf(c.Tool)->Caption.isEmpty());
    const std::unique_ptr<TCardObject> made = CreateObjectOfTool(c.Tool);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetTypeName(), c.TypeName);
}

INSTANTIATE_TEST_SUITE_P(Tools, KindAddTools,
                         ::testing::Values(TToolCase{tmLine, "Line"}, TToolCase{tmRectangle, "Rectangle"},
                                           TToolCase{tmRRectangle, "Rounded Rectangle"},
                                           TToolCase{tmEllipse, "Ellipse"}, TToolCase{tmBarCode, "Bar code"},
                                           TToolCase{tmComb, "Comb"}, TToolCase{tmField, "Field"}),
                         [](const auto& info) { return "Tool" + std::to_string(info.param.Tool); });

TEST_F(CardModelTest, AddToolsTakeTheDefaultsOfTheSettings) {
    RegisterObjectKinds();
    Main.ObjectDefaults.BarCode.BarCodeType = bcPostnet;
    Main.ObjectDefaults.Line.Size = 9;
    const auto barCode = CreateObjectOfTool(tmBarCode);
    EXPECT_EQ(static_cast<TBarCodeObject&>(*barCode).Symbology(), bcPostnet);
    const auto line = CreateObjectOfTool(tmLine);
    EXPECT_EQ(static_cast<TLineObject&>(*line).Width(), 9);
}

} // namespace

} // namespace brevanto
