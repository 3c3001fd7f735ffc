/*
 * Tests for TPrintPreviewForm. Each test builds a card, adds probe objects that record their
 * drawing in the fixture's Draws list, and then constructs the form, which draws the page it shows
 * while it is being built. The tests then check three things: the side frames, pixels of Picture()
 * found through PreviewPoint, and the records, offsets and mirroring in Draws. Objects and merge
 * tables must therefore be in place before the form is constructed. Drawing happens again only
 * when Previous or Next changes the page.
 */
#include "editor/print/PrintPreview.h"

#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/FieldObject.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/db/Table.h"
#include "platform/gdi/MulDiv.h"
#include "tests/editor/CardFormTestSupport.h"
#include "tests/editor/PrintTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"

#include <QColor>

namespace brevanto {

namespace {

using PrintPreviewTest = CardPrintTest;

// An object whose hosted control shows until it is made inactive.
class TShownControlObject : public TTestCardObject {
public:
    // The control counts as shown while Active is unset or true, so the test can tell whether the
    // preview set Active to false and back to true.
    bool IsControlVisible() const override { return !Active.has_value() || *Active; }
};

// Converts hundredths of an inch to screen pixels. At 96 pixels per inch, 200 hundredths gives 192
// pixels.
int32_t Screen(int32_t hundredths) {
    return MulDiv(hundredths, ScreenPixelsPerInch(), 100);
}

// The preview's pixel of a point of a panel given in screen pixels, drawn a
// quarter of its size from the panel's origin in the frame; a turned panel runs
// back from the frame's far corner.
QPoint PreviewPoint(const TPrintPreviewForm& form, int32_t side, const TCardPanel& panel, TPoint p) {
    // The panel's origin plus the point is reduced to a quarter by integer division. An upright
    // panel counts from one pixel inside the frame's left and top edges.
    const TRect frame = form.SideFrame(side);
    // A turned panel counts back from the frame's last pixel, using its flipped position.
    if (panel.Turned()) {
        const TPoint o{Screen(panel.FlippedPosition().X), Screen(panel.FlippedPosition().Y)};
        return QPoint((frame.Right - 1) - (o.X + p.X) / 4, (frame.Bottom - 1) - (o.Y + p.Y) / 4);
    }
    const TPoint o{Screen(panel.Position().X), Screen(panel.Position().Y)};
    // Worked example at 96 pixels per inch: a panel at (0, 0), the point (192, 96) and a frame at
    // Left 62, Top 88 give (62 + 1 + 48, 88 + 1 + 24) = (111, 113).
    return QPoint(frame.Left + 1 + (o.X + p.X) / 4, frame.Top + 1 + (o.Y + p.Y) / 4);
}

QColor ColorAt(const TPrintPreviewForm& form, QPoint p) {
    return QColor(form.Picture().pixel(p));
}

// Some pixel of the row band y1..y2 between x1 and x2 is blue: the caption.
bool BlueTextIn(const QImage& picture, int x1, int x2, int y1, int y2) {
    for (int y = y1; y <= y2; ++y) {
        // Both row ends are included; one blue pixel anywhere in the band is enough.
        if (CountOnRow(picture, Blue, y, x1, x2) > 0)
            return true;
    }
    return false;
}

TEST_F(PrintPreviewTest, ABifoldShowsFrontAndBackWithTheTurnedPanelUpsideDown) {
    auto card = MakeCard(TCardLayout::BifoldHorizontal);
    TCardPage& page = *card->GetPage(0);
    int turned = -1;
    // Keeps the last outside panel that is turned; inside panels are skipped.
    for (int i = 0; i < page.Count(); ++i) {
        if (page.GetPanel(i)->Turned() && !page.GetPanel(i)->Inside())
            turned = i;
    }
    ASSERT_GE(turned, 0) << "a bifold prints one outside panel turned";
    // A red square near the top of the panel, a blue one near its bottom.
    AddProbe(*card, 0, turned, TRect{100, 50, 300, 150}, clRed);
    // The red probe's middle is (200, 100) and the blue one's is (200, 300), in hundredths of the
    // panel.
    AddProbe(*card, 0, turned, TRect{100, 250, 300, 350}, clBlue);

    TPrintPreviewForm form(*card, nullptr);

    ASSERT_EQ(form.SideCount(), 2);
    ASSERT_FALSE(MetricMeasure);
    // Front and back stand side by side at the same top of 88. In landscape each frame is 266 by
    // 206 pixels.
    const TRect front = card->Portrait ? TRect{62, 88, 268, 354} : TRect{25, 88, 291, 294};
    const TRect back = card->Portrait ? TRect{358, 88, 564, 354} : TRect{329, 88, 595, 294};
    EXPECT_EQ(form.SideFrame(0), front);
    EXPECT_EQ(form.SideFrame(1), back);
    // Both captions stand centred above their frames.
    EXPECT_TRUE(BlueTextIn(form.Picture(), front.Left, front.Right, 16, 50));
    EXPECT_TRUE(BlueTextIn(form.Picture(), back.Left, back.Right, 16, 50));
    // Two pixels inside the back frame nothing is drawn, so only the paper shows there.
    EXPECT_EQ(ColorAt(form, QPoint(back.Left + 2, back.Top + 2)), QColor(Qt::white)) << "the paper is white";
    const TCardPanel& panel = *page.GetPanel(turned);
    // Both points are looked up on side 0, the side that holds the turned panel.
    const QPoint red = PreviewPoint(form, 0, panel, TPoint{Screen(200), Screen(100)});
    const QPoint blue = PreviewPoint(form, 0, panel, TPoint{Screen(200), Screen(300)});
    EXPECT_EQ(ColorAt(form, red), QColor(Qt::red));
    EXPECT_EQ(ColorAt(form, blue), QColor(Qt::blue));
    // Turned: what is at the top of the panel shows below what is at its bottom.
    EXPECT_GT(red.y(), blue.y());
    // One draw for each probe; the red probe was added first, so it is Draws[0].
    EXPECT_EQ(Draws.size(), 2u);
    EXPECT_TRUE(Draws[0].Mirrored) << "turned panels draw through the same mirrored drawing as printing";
}

TEST_F(PrintPreviewTest, OneSidedLayoutsShowOnePageFrame) {
    struct Case {
        TCardLayout Layout;
        TRect Frame;
    };
    // All three frames are centred on x = 316: for the portrait certificate (213 + 419) / 2, for
    // the landscape one (183 + 449) / 2, and for the envelope (202 + 430) / 2.
    for (const Case& c : {Case{TCardLayout::CertificatePortrait, TRect{213, 88, 419, 354}},
                          Case{TCardLayout::CertificateLandscape, TRect{183, 88, 449, 294}},
                          Case{TCardLayout::Envelope, TRect{202, 172, 430, 271}}}) {
        auto card = MakeCard(c.Layout);
        TPrintPreviewForm form(*card, nullptr);
        EXPECT_EQ(form.SideCount(), 1);
        EXPECT_EQ(form.SideFrame(0), c.Frame) << int(c.Layout);
        EXPECT_TRUE(BlueTextIn(form.Picture(), c.Frame.Left, c.Frame.Right, 16, 50));
    }
}

TEST_F(PrintPreviewTest, ALabelSheetTakesOneMergeRecordPerCellWithoutMovingTheDocumentsRecord) {
    auto card = MakeLabelCard();
    TPrintProbe& probe = AddProbe(*card, 0, 0, TRect{10, 10, 100, 60}, clRed);
    ConnectMergeTable(*card, 5);
    // The document's table stands on record 3 before the preview, and the probe shows R3.
    card->Database()->SetRecNo(3);
    card->RefreshMergeFields();
    // Where the document's table stands while each label is drawn.
    QList<int> documentRecords;
    // Runs before each label is drawn and notes where the document's own table stands at that
    // moment.
    probe.BeforeDraw = [&](TPrintProbe&) { documentRecords.append(card->Database()->RecNo()); };

    TPrintPreviewForm form(*card, nullptr);

    ASSERT_EQ(Draws.size(), 5u);
    const TPoint origin = card->GetPage(0)->GetPanel(0)->Position();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Draws[i].Record, QStringLiteral("R%1").arg(i + 1));
        // Cells run three across, from a margin of 19 at a pitch of 275 across and from 50 at a
        // pitch of 100 down. For example, i = 4 is column 1, row 1: origin.X + 294 and origin.Y +
        // 150.
        EXPECT_EQ(Draws[i].Dx, Screen(origin.X + 19 + (i % 3) * 275)) << i;
        EXPECT_EQ(Draws[i].Dy, Screen(origin.Y + 50 + (i / 3) * 100)) << i;
    }
    EXPECT_EQ(documentRecords, QList<int>(5, 3)) << "the document's table never moved";
    EXPECT_EQ(card->Database()->RecNo(), 3);
    // The preview must leave the table's controls enabled and the probe bound back to the
    // document's table, showing R3 again.
    EXPECT_FALSE(card->Database()->ControlsDisabled());
    EXPECT_EQ(probe.Record, QStringLiteral("R3"));
    EXPECT_EQ(probe.BoundTable, card->Database()) << "the object reads the document's table again";
}

// The preview shows what prints: each label clipped to its own label.
TEST_F(PrintPreviewTest, EachMergedLabelIsClippedToItsOwnLabel) {
    auto card = MakeLabelCard();
    TPrintProbe& probe = AddProbe(*card, 0, 0, OversizedLabelBounds, clBlack);
    // The probe's bounds are bigger than a label, and its colour depends on the record, so a pixel
    // shows which label drew it.
    probe.BeforeDraw = [](TPrintProbe& p) { p.Color = OversizedLabelColor(p.Record); };
    ConnectMergeTable(*card, 4);

    TPrintPreviewForm form(*card, nullptr);

    const TCardPanel& panel = *card->GetPage(0)->GetPanel(0);
    // Each of the 12 points gives the colour printing puts there once every label is clipped to
    // its own cell.
    for (const TSheetPoint& p : ClippedLabelPoints(12)) {
        const QPoint at = PreviewPoint(form, 0, panel, TPoint{Screen(p.At.X), Screen(p.At.Y)});
        EXPECT_EQ(ColorAt(form, at), ColorToQColor(p.Color)) << p.At.X << ", " << p.At.Y;
    }
}

// The preview places each NCR form's turned cover over its own half of the
// sheet, as printing does.
TEST_F(PrintPreviewTest, EachNcrFormShowsItsTurnedCoverOnItsOwnHalf) {
    auto card = MakeCard(TCardLayout::NcrQuarterFoldHorizontal);
    // R1 draws red and every other record blue, so the colour tells which form drew the pixel.
    const auto byRecord = [](TPrintProbe& p) { p.Color = p.Record == QStringLiteral("R1") ? clRed : clBlue; };
    AddProbe(*card, 0, 0, TRect{100, 100, 300, 200}, clBlack).BeforeDraw = byRecord;
    ConnectMergeTable(*card, 2);

    TPrintPreviewForm form(*card, nullptr);

    const TCardPanel& panel = *card->GetPage(0)->GetPanel(0);
    const QPoint first = PreviewPoint(form, 0, panel, TPoint{Screen(200), Screen(150)});
    // The second form's cover stands 550 hundredths further right. At 96 pixels per inch that is
    // 528 / 4 = 132 preview pixels.
    const QPoint second = first + QPoint(Screen(550) / 4, 0);
    const TRect frame = form.SideFrame(0);
    EXPECT_LT(first.x(), (frame.Left + frame.Right) / 2) << "the first form is the left half";
    EXPECT_EQ(ColorAt(form, first), QColor(Qt::red));
    EXPECT_EQ(ColorAt(form, second), QColor(Qt::blue));
}

// A dashed line shows its dashes on the reduced paper as on the screen.
TEST_F(PrintPreviewTest, ADashedLineShowsAsManyDashesAsOnTheScreen) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    const int onScreen = ScreenDashes(AddStyledLine(*card, psDash));

    TPrintPreviewForm form(*card, nullptr);

    const TCardPanel& panel = *card->GetPage(0)->GetPanel(0);
    const TRect line = StyledLineBounds;
    const QPoint from = PreviewPoint(form, 0, panel, TPoint{Screen(line.Left), Screen(line.Top)});
    const QPoint to = PreviewPoint(form, 0, panel, TPoint{Screen(line.Right), Screen(line.Top)});
    // At least 16 dashes, so that a lost or merged dash changes the count by more than the
    // tolerance of one.
    EXPECT_GE(onScreen, 16);
    EXPECT_NEAR(DarkRuns(form.Picture(), from.y(), from.x(), to.x()), onScreen, 1);
}

TEST_F(PrintPreviewTest, EachPageOfASheetStartsWithTheRecordPrintingGivesIt) {
    auto card = MakeLabelCard(2);
    // The probe is on the second page only, so building the form on the first page draws nothing.
    AddProbe(*card, 1, 0, TRect{10, 10, 100, 60}, clRed);
    ConnectMergeTable(*card, 35);
    TPrintPreviewForm form(*card, nullptr);
    EXPECT_TRUE(Draws.empty());

    form.Next->click();

    // A sheet holds 30 cells, so with 35 records the second page starts at R31 and draws 35 - 30 =
    // 5 labels.
    ASSERT_EQ(Draws.size(), 5u);
    EXPECT_EQ(Draws.front().Record, QStringLiteral("R31"));
    EXPECT_EQ(Draws.back().Record, QStringLiteral("R35"));
}

TEST_F(PrintPreviewTest, BothSidesOfATwoSidedSheetShowTheSameRecords) {
    auto card = MakeCard(TCardLayout::NcrQuarterFoldVertical);
    TCardPage& page = *card->GetPage(0);
    for (int i = 0; i < page.Count(); ++i)
        AddProbe(*card, 0, i, TRect{10, 10, 100, 60}, clRed, page.GetPanel(i)->Inside() ? 1 : 0);
    ConnectMergeTable(*card, 3);

    TPrintPreviewForm form(*card, nullptr);

    QStringList front;
    QStringList back;
    for (const TProbeDraw& draw : Draws)
        (draw.Tag == 0 ? front : back).append(draw.Record);
    ASSERT_FALSE(front.isEmpty());
    EXPECT_EQ(front, back);
    EXPECT_EQ(front.first(), QStringLiteral("R1"));
    // Showing both sides leaves the document's table on its first record.
    EXPECT_EQ(card->Database()->RecNo(), 1);
}

TEST_F(PrintPreviewTest, WithoutAMergeTableEveryCellShowsTheSameContent) {
    auto card = MakeLabelCard();
    AddProbe(*card, 0, 0, TRect{10, 10, 100, 60}, clRed);
    TPrintPreviewForm form(*card, nullptr);
    // Without records, each of the sheet's 30 cells draws the same content once.
    EXPECT_EQ(Draws.size(), 30u);
}

TEST_F(PrintPreviewTest, ASheetClaimingCountlessCellsIsShownWithoutEndlessDrawing) {
    auto card = MakeLabelCard();
    // The counts of 32767 with pitches of zero describe an impossible sheet. The test asks only
    // that drawing stays within 100 by 100 cells and still draws something.
    card->Sheet.Across = 32767;
    card->Sheet.Down = 32767;
    card->Sheet.HorizontalPitch = 0;
    card->Sheet.VerticalPitch = 0;
    AddProbe(*card, 0, 0, TRect{10, 10, 100, 60}, clRed);
    TPrintPreviewForm form(*card, nullptr);
    EXPECT_LE(Draws.size(), 100u * 100u);
    EXPECT_FALSE(Draws.empty());
}

TEST_F(PrintPreviewTest, ABannerIsShownAtOneSheetPerSheetAcross) {
    struct Case {
        int16_t Width;
        uint16_t Sheets;
    };
    // A wider banner needs more sheets: a width of 4000 takes 7 sheets, while 2000 and 600 take 4
    // each.
    for (const Case& c : {Case{4000, 7}, Case{2000, 4}, Case{600, 4}}) {
        auto card = MakeCard(TCardLayout::Banner);
        card->Sheet.LabelWidth = c.Width;
        TPrintPreviewForm form(*card, nullptr);
        EXPECT_EQ(form.BannerSheets(), c.Sheets) << c.Width;
        if (card->Portrait) {
            const TPoint size = card->GetPage(0)->GetPanel(0)->Size();
            // Half the screen width of one sheet's share of the panel. The frame spans it on
            // either side of x = 316, from 315 - hx to 317 + hx.
            const int32_t hx = MulDiv(size.X / c.Sheets, ScreenPixelsPerInch(), 100) / 2;
            EXPECT_EQ(form.SideFrame(0).Left, 315 - hx);
            EXPECT_EQ(form.SideFrame(0).Right, 317 + hx);
        }
    }
}

TEST_F(PrintPreviewTest, PreviousAndNextFollowThePages) {
    auto one = MakeCard(TCardLayout::CertificatePortrait);
    TPrintPreviewForm single(*one, nullptr);
    // A one-page document leaves both page buttons disabled.
    EXPECT_FALSE(single.Previous->isEnabled());
    EXPECT_FALSE(single.Next->isEnabled());

    auto card = MakeCard(TCardLayout::CertificatePortrait, 3);
    AddProbe(*card, 2, 0, TRect{10, 10, 100, 60}, clRed);
    TPrintPreviewForm form(*card, nullptr);
    EXPECT_EQ(form.PreviewPage(), 0);
    EXPECT_FALSE(form.Previous->isEnabled());
    EXPECT_TRUE(form.Next->isEnabled());
    form.Next->click();
    EXPECT_TRUE(form.Previous->isEnabled());
    EXPECT_TRUE(form.Next->isEnabled());
    form.Next->click();
    EXPECT_EQ(form.PreviewPage(), 2);
    EXPECT_FALSE(form.Next->isEnabled());
    // The probe on the third page is drawn once, when that page is shown.
    EXPECT_EQ(Draws.size(), 1u) << "the third page's object is drawn";
    form.Previous->click();
    EXPECT_EQ(form.PreviewPage(), 1);
}

TEST_F(PrintPreviewTest, APaintShowsThePictureWithoutDrawingTheObjects) {
    auto card = MakeLabelCard();
    AddProbe(*card, 0, 0, TRect{10, 10, 100, 60}, clRed);
    ConnectMergeTable(*card, 5);
    TPrintPreviewForm form(*card, nullptr);
    const size_t drawn = Draws.size();

    // Grabbing makes the widget paint itself.
    const QImage shown = form.grab().toImage();

    // Painting shows the picture already drawn, so no object draws again.
    EXPECT_EQ(Draws.size(), drawn);
    const TRect frame = form.SideFrame(0);
    // The frame's left edge shows black 20 pixels below its top.
    EXPECT_EQ(QColor(shown.pixel(frame.Left, frame.Top + 20)), QColor(Qt::black));
}

// The preview shows the paper: a form field without border shows its value but
// not the outline of its area, which only the screen shows.
TEST_F(PrintPreviewTest, FormFieldsShowTheirValuesWithoutTheirAreas) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    TFieldObject::TTextSettings text;
    text.FontName = QStringLiteral("Arial");
    text.FontSize = 36;
    auto owned = std::make_unique<TFieldObject>(false, false, 15, true, 0, text, false, QString(),
                                                QStringLiteral("Name"));
    TFieldObject& field = *owned;
    field.SetValue(QStringLiteral("WWWW"));
    field.SetBounds(TRect{100, 100, 700, 170});
    TCardPanel& panel = *card->GetPage(0)->GetPanel(0);
    panel.AddObject(std::move(owned));

    TPrintPreviewForm form(*card, nullptr);

    const QImage& picture = form.Picture();
    const QPoint topLeft = PreviewPoint(form, 0, panel, TPoint{Screen(100), Screen(100)});
    const QPoint bottomRight = PreviewPoint(form, 0, panel, TPoint{Screen(700), Screen(170)});
    int fieldAreaPixels = 0;
    int textPixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // Magenta pixels are counted as the field area's outline, which must not appear. Dark
            // pixels are counted only inside the field's bounds.
            if (pixel == qRgb(255, 0, 255))
                ++fieldAreaPixels;
            else if (qGray(pixel) < 128 && QRect(topLeft, bottomRight).contains(x, y))
                ++textPixels;
        }
    }
    EXPECT_EQ(fieldAreaPixels, 0);
    EXPECT_GT(textPixels, 0) << "the value is shown";
}

TEST_F(PrintPreviewTest, TheSelectedObjectsControlIsHiddenWhileThePreviewIsOpen) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    auto obj = std::make_unique<TShownControlObject>();
    TShownControlObject& selected = *obj;
    card->GetPage(0)->GetPanel(0)->AddObject(std::move(obj));
    {
        // While the form exists, the selected object's control is hidden and its Active is false;
        // destroying the form sets it back to true.
        TPrintPreviewForm form(*card, &selected);
        EXPECT_TRUE(form.ControlHidden());
        EXPECT_EQ(selected.Active, false);
    }
    EXPECT_EQ(selected.Active, true);

    TTestCardObject plain;
    // An object whose IsControlVisible is not overridden is not hidden, and its Active is never
    // set.
    TPrintPreviewForm form(*card, &plain);
    EXPECT_FALSE(form.ControlHidden());
    EXPECT_FALSE(plain.Active.has_value());
}

TEST_F(PrintPreviewTest, PrintRunsThePrintCommandAndClosesCloseOnlyCloses) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    struct Case {
        bool ClickPrint;
        int Prints;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        TPrintPreviewForm form(*card, nullptr);
        int prints = 0;
        form.OnPrint = [&] { ++prints; };
        // Once the modal form is shown, the second callback clicks either Print or Close.
        WhenFormShown<TPrintPreviewForm>(
            [](TPrintPreviewForm&) {},
            [&](TPrintPreviewForm& shown) { (c.ClickPrint ? shown.Print : shown.Close)->click(); });
        // Both buttons end the modal loop with mrOk; only Print calls OnPrint.
        EXPECT_EQ(form.ShowModal(), int(mrOk));
        EXPECT_EQ(prints, c.Prints);
    }
}

// A picture with see-through pixels shows what lies below it, or the paper.
TEST_F(PrintPreviewTest, ASeeThroughPictureShowsWhatLiesBelowIt) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    AddProbe(*card, 0, 0, TRect{100, 100, 500, 500}, clRed);
    // The first see-through picture covers the red probe exactly, and the second lies over bare
    // paper.
    AddSeeThroughPicture(*card, 0, 0, TRect{100, 100, 500, 500}, qRgb(0, 0, 255));
    AddSeeThroughPicture(*card, 0, 0, TRect{100, 600, 500, 1000}, qRgb(0, 0, 255));

    TPrintPreviewForm form(*card, nullptr);

    const TCardPanel& panel = *card->GetPage(0)->GetPanel(0);
    // On the left the picture's blue shows. On the right, the red below shows through under the
    // first picture and the white paper under the second.
    EXPECT_EQ(ColorAt(form, PreviewPoint(form, 0, panel, TPoint{Screen(200), Screen(300)})), QColor(Qt::blue));
    EXPECT_EQ(ColorAt(form, PreviewPoint(form, 0, panel, TPoint{Screen(400), Screen(300)})), QColor(Qt::red));
    EXPECT_EQ(ColorAt(form, PreviewPoint(form, 0, panel, TPoint{Screen(400), Screen(800)})), QColor(Qt::white));
}

} // namespace

} // namespace brevanto
