// Headlines in the editor: the add tool, and headlines printed and drawn with
// every effect.
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/Headline.h"
#include "editor/app/ObjectKinds.h"
#include "editor/document/ObjectClasses.h"
#include "editor/document/ToolMode.h"
#include "foundation/winutil/CanvasRoutines.h"
#include "platform/gdi/MulDiv.h"
#include "platform/printer/Printer.h"
#include "tests/editor/PrintTestSupport.h"

#include <QLocale>

#include <algorithm>

namespace brevanto {

namespace {

// Where pixels near a colour lie in a picture: how many, and their mean x.
struct TColorSpread {
    int Count = 0;
    double MeanX = 0;
};

// A pixel counts when each of its channels is within the tolerance of the colour's channel, so
// with a tolerance of 60 red accepts R 195–255, G 0–60 and B 0–60.
TColorSpread SpreadOf(const QImage& image, QRgb color, int tolerance) {
    TColorSpread spread;
    double sumX = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(color)) <= tolerance &&
                std::abs(qGreen(p) - qGreen(color)) <= tolerance &&
                std::abs(qBlue(p) - qBlue(color)) <= tolerance) {
                ++spread.Count;
                sumX += x;
            }
        }
    }
    // With no matching pixel the mean stays 0, and so does the count.
    spread.MeanX = spread.Count ? sumX / spread.Count : 0;
    return spread;
}

// What a headline with a red-to-blue glyph gradient and a grey shadow shows: red
// glyph pixels left of blue ones, and the shadow.
void ExpectGradientAndShadow(const QImage& image, int minimumPixels) {
    const TColorSpread red = SpreadOf(image, qRgb(255, 0, 0), 60);
    const TColorSpread blue = SpreadOf(image, qRgb(0, 0, 255), 60);
    // The grey tolerance is tight: only channels 116–140 match mid-grey 128.
    const TColorSpread grey = SpreadOf(image, qRgb(128, 128, 128), 12);
    EXPECT_GE(red.Count, minimumPixels);
    EXPECT_GE(blue.Count, minimumPixels);
    EXPECT_GE(grey.Count, minimumPixels);
    // The horizontal gradient is checked by position alone: red's mean x must lie left of blue's.
    EXPECT_LT(red.MeanX, blue.MeanX);
}

class HeadlineEditorTest : public CardPrintTest {
protected:
    void SetUp() override {
        CardPrintTest::SetUp();
        // The default locale is fixed for the test and restored from FSavedLocale, which holds the
        // default locale as it was when the fixture was constructed.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        RegisterObjectKinds();
    }
    void TearDown() override {
        QLocale::setDefault(FSavedLocale);
        CardPrintTest::TearDown();
    }

    // A headline at (100, 100) hundredths of the card's first panel.
    THeadlineObject& AddHeadline(TCard& card, const QString& text, const THeadlineStyle& style) {
        // The object is added to the panel before it is sized and its text is resolved.
        auto obj = THeadlineObject::CreateStyled(false, false, style, tdRight);
        obj->SetText(text);
        THeadlineObject& h = *obj;
        card.GetPage(0)->GetPanel(0)->AddObject(std::move(obj));
        h.SetBounds(TRect{100, 100, 200, 200});
        h.ParseReplacements();
        // Binding the card's database before RefreshText is what lets merge fields such as <Name>
        // take record values.
        h.BindDatabase(card.Database());
        h.RefreshText();
        // FitToLabel resizes the box to the text, so the bounds set earlier are only its starting
        // place.
        h.FitToLabel();
        return h;
    }

    static THeadlineStyle GradientAndShadow() {
        THeadlineStyle style;
        style.FontName = QStringLiteral("Arial");
        style.FontSize = 48;
        style.FontStyle = {fsBold};
        style.GraduateStyle = gsHorizontal;
        style.GraduateFromColor = clRed;
        style.GraduateToColor = clBlue;
        style.ShadowDirection = sdDownRight;
        style.ShadowDepth = 4;
        style.ShadowColor = clGray;
        return style;
    }

private:
    QLocale FSavedLocale;
};

TEST_F(HeadlineEditorTest, TheAddToolMakesAHeadlineWithTheDefaults) {
    const TObjectClass* kind = ObjectClassOf(tmHeadline);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->Caption, QStringLiteral("Add &Headlines"));
    Main.ObjectDefaults.Headline.FontSize = 36;
    Main.ObjectDefaults.Headline.BorderSize = 2;
    Main.ObjectDefaults.Headline.CenterVertically = true;
    const std::unique_ptr<TCardObject> made = CreateObjectOfTool(tmHeadline);
    auto* headline = dynamic_cast<THeadlineObject*>(made.get());
    ASSERT_NE(headline, nullptr);
    // The test never sets Arial, yet the new headline is expected to use it.
    EXPECT_EQ(headline->GetFont().Name(), QStringLiteral("Arial"));
    EXPECT_EQ(headline->GetFont().Size(), 36);
    EXPECT_EQ(headline->GetHeadlineText().BorderSize(), 2);
    EXPECT_TRUE(headline->CenterV);
    EXPECT_EQ(headline->GetTypeName(), QStringLiteral("Headline"));
}

TEST_F(HeadlineEditorTest, AMergeOfThreeRecordsPrintsEachRecordsValue) {
    const QString folder = InstallPdfPrinter();
    auto card = MakeCard(TCardLayout::CertificateLandscape);
    ConnectMergeTable(*card, 3);
    THeadlineStyle style;
    style.FontName = QStringLiteral("Arial");
    style.FontSize = 36;
    // The text holds a merge field and a second line joined by CR LF.
    AddHeadline(*card, QStringLiteral("Dear <Name>\r\nwelcome"), style);
    FakePrintQuestions questions{[] { return 0; }};
    Print(*card, questions);
    const QString text = PdfText(folder + QStringLiteral("/Greeting.pdf"));
    const qsizetype r1 = text.indexOf(QStringLiteral("Dear R1"));
    const qsizetype r2 = text.indexOf(QStringLiteral("Dear R2"));
    const qsizetype r3 = text.indexOf(QStringLiteral("Dear R3"));
    EXPECT_GE(r1, 0) << text.toStdString();
    EXPECT_GT(r2, r1);
    EXPECT_GT(r3, r2);
    // The plain line prints once for each of the three records, and the raw field name never
    // appears.
    EXPECT_EQ(text.count(QStringLiteral("welcome")), 3);
    EXPECT_FALSE(text.contains(QStringLiteral("<Name>")));
}

TEST_F(HeadlineEditorTest, AGradientAndAShadowShowOnTheScreenAtTwoZooms) {
    auto card = MakeCard(TCardLayout::CertificateLandscape);
    THeadlineObject& h = AddHeadline(*card, QStringLiteral("HHH"), GradientAndShadow());
    for (int zoom : {100, 200}) {
        SCOPED_TRACE(zoom);
        const TRect r = h.GetScreenRect();
        // The image covers the headline's screen rectangle plus 20 pixels, scaled by zoom/100: a
        // right edge of 300 at zoom 200 gives 640 pixels.
        QImage image(MulDiv(r.Right + 20, zoom, 100), MulDiv(r.Bottom + 20, zoom, 100), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The canvas lives inside this block, so it is closed before the image's pixels are
            // counted.
            TCanvas canvas(image, 96);
            SetCanvasZoom(canvas, zoom);
            h.Draw(canvas, 0, 0, TRenderMode::Screen);
        }
        // The minimum count grows with the zoom: 20 pixels at 100 and 40 at 200.
        ExpectGradientAndShadow(image, 20 * zoom / 100);
    }
}

TEST_F(HeadlineEditorTest, AGradientAndAShadowShowInThePdf) {
    const QString folder = InstallPdfPrinter();
    auto card = MakeCard(TCardLayout::CertificateLandscape);
    AddHeadline(*card, QStringLiteral("HHH"), GradientAndShadow());
    FakePrintQuestions questions{[] { return 0; }};
    Print(*card, questions);
    const QImage page = RenderPdfPage(folder + QStringLiteral("/Greeting.pdf"), 100);
    ExpectGradientAndShadow(page, 40);
}

TEST_F(HeadlineEditorTest, ATurnedHeadlinePrintsTurned) {
    const QString folder = InstallPdfPrinter();
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    THeadlineObject& h = AddHeadline(*card, QStringLiteral("HHH"), GradientAndShadow());
    // The box is fitted again after turning, so that its height and width swap.
    h.SetTextDirection(tdDown);
    h.FitToLabel();
    // Taller than wide once turned.
    EXPECT_GT(h.GetScreenRect().Height(), h.GetScreenRect().Width());
    FakePrintQuestions questions{[] { return 0; }};
    Print(*card, questions);
    const QImage page = RenderPdfPage(folder + QStringLiteral("/Greeting.pdf"), 100);
    // The gradient runs down the page now: red above blue.
    const QImage turnedBack = page.transformed(QTransform().rotate(-90));
    ExpectGradientAndShadow(turnedBack, 40);
}

// The box is fitted to the screen's glyphs, whose widths are whole pixels; at
// the printer's resolution the same line runs wider. On paper the font shrinks
// by a pixel of the printer at a time until every line fits the box: no line
// is cut at its edges, and none shrinks by more than it has to.
TEST_F(HeadlineEditorTest, LinesPrintWholeWithinTheBoxTheScreenFittedThem) {
    const QString folder = InstallPdfPrinter();
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    THeadlineStyle style;
    style.FontName = QStringLiteral("Arial");
    style.FontSize = 10;
    style.Alignment = taCenter;
    const QStringList lines{QStringLiteral("Caferağa Mah., Moda Cad. No:12"),
                            QStringLiteral("191186 Санкт-Петербург"), QStringLiteral("Λεωφόρος Δημοκρατίας 8")};
    THeadlineObject& h = AddHeadline(*card, lines.join(QStringLiteral("\r\n")), style);
    // The box's width in points.
    const double width = h.GetScreenRect().Width() * 72.0 / 96;
    FakePrintQuestions questions{[] { return 0; }};
    Print(*card, questions);
    const QList<TPdfTextBlock> blocks = PdfTextBlocks(folder + QStringLiteral("/Greeting.pdf"));
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks.front().Lines.join(u'\n').toStdString(), lines.join(u'\n').toStdString());
    const double widest = *std::max_element(blocks.front().Widths.begin(), blocks.front().Widths.end());
    // The widest printed line may exceed the box by half a point at most; for a 144-point box it
    // must lie between 138.24 and 144.5.
    EXPECT_LE(widest, width + 0.5);
    EXPECT_GE(widest, width * 0.96) << "the font shrank more than it had to";
}

} // namespace

} // namespace brevanto
