/*
 * Tests the mapping from cursor numbers to screen cursors. Numbers 101 through 115 give named 32 x
 * 32 bitmap cursors, each with its own picture and a hot spot inside it; the add tools among them
 * are crosshairs centred on the hot spot. Every other number tried gives a platform shape and no
 * name. A final test counts CursorChange events on a card form's canvas surface to show that
 * setting the same number twice is skipped.
 */
#include "editor/document/Cursors.h"

#include "foundation/canvas/DTPWin.h"
#include "tests/editor/CardFormTestSupport.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPixmap>

namespace brevanto {

namespace {

struct CustomCursorCase {
    TCursor Number;
    // The name CustomCursorName must return for Number.
    const char* Name;
    // An add tool's cursor: a crosshair centred on the hot spot.
    bool Crosshair;
};

// The custom numbers run without gaps from 101 to 115; 100 and 116 are checked below as outside
// this range.
const CustomCursorCase CustomCursorCases[] = {
    {101, "HAND", false},   {102, "DRAGHAND", false}, {103, "HEADLINE", true},  {104, "TEXT", true},
    {105, "PICTURE", true}, {106, "LINE", true},      {107, "RECTANGLE", true}, {108, "RRECTANGLE", true},
    {109, "ELLIPSE", true}, {110, "BARCODE", true},   {111, "COMB", true},      {112, "GRID", true},
    {113, "FIELD", true},   {114, "LINKFROM", false}, {115, "LINKTO", false},
};

// Whether the cursor's pixel at the logical point is an opaque dark one.
bool IsBlackAt(const QCursor& cursor, QPoint p) {
    const QPixmap pixmap = cursor.pixmap();
    // The logical point is scaled by the pixmap's device pixel ratio, so the physical pixel under
    // it is sampled on a high-density screen too.
    const QColor c = pixmap.toImage().pixelColor(p * pixmap.devicePixelRatio());
    // The thresholds accept only nearly opaque, dark pixels, so an antialiased edge does not count
    // as the crosshair.
    return c.alpha() > 200 && c.lightness() < 64;
}

// Counts the pixels with any alpha at all. It is used to require that a cursor has more than a
// trace of drawing.
int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

// Counts the cursor changes a widget is told of.
class CursorChangeCounter : public QObject {
public:
    // The filter is installed at construction. Returning false lets every event still reach the
    // widget, so counting does not change its behaviour.
    explicit CursorChangeCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        Count += event->type() == QEvent::CursorChange ? 1 : 0;
        return false;
    }
    int Count = 0;
};

} // namespace

TEST(CursorsTest, CustomCursorsAreDrawnWithTheirNamesAndHotSpots) {
    for (const CustomCursorCase& c : CustomCursorCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CustomCursorName(c.Number), QString::fromLatin1(c.Name));
        const QCursor cursor = ScreenCursor(c.Number);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        const QPixmap pixmap = cursor.pixmap();
        ASSERT_FALSE(pixmap.isNull());
        // The device-independent size keeps the test valid at any screen scale.
        EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(32, 32));
        EXPECT_GT(OpaquePixels(pixmap.toImage()), 40);
        const QPoint hot = cursor.hotSpot();
        EXPECT_TRUE(QRect(0, 0, 32, 32).contains(hot)) << hot.x() << "," << hot.y();
        if (c.Crosshair) {
            // With the hot spot at (10, 10), the arms must be dark at (5, 10), (15, 10), (10, 5)
            // and (10, 15).
            EXPECT_EQ(hot, QPoint(10, 10));
            // The four arms reach out evenly from the hot spot.
            for (QPoint arm : {QPoint(-5, 0), QPoint(5, 0), QPoint(0, -5), QPoint(0, 5)})
                EXPECT_TRUE(IsBlackAt(cursor, hot + arm)) << arm.x() << "," << arm.y();
        }
    }
}

TEST(CursorsTest, EveryCustomCursorLooksDifferent) {
    for (const CustomCursorCase& a : CustomCursorCases) {
        for (const CustomCursorCase& b : CustomCursorCases) {
            // Each unordered pair is compared once: 15 cursors give 105 comparisons.
            if (a.Number < b.Number) {
                EXPECT_NE(ScreenCursor(a.Number).pixmap().toImage(),
                          ScreenCursor(b.Number).pixmap().toImage())
                    << a.Name << " " << b.Name;
            }
        }
    }
}

TEST(CursorsTest, ACustomCursorIsTheSameCursorEachTime) {
    // The same number must give equal cursors on repeated calls. That equality is what lets a
    // repeated SetCursorFor be recognised as no change.
    EXPECT_EQ(ScreenCursor(101), ScreenCursor(101));
    EXPECT_NE(ScreenCursor(101), ScreenCursor(102));
}

TEST(CursorsTest, OtherNumbersGiveThePlatformCursors) {
    const struct {
        TCursor Number;
        Qt::CursorShape Shape;
    } cases[] = {
        {crDefault, Qt::ArrowCursor},  {crSizeNESW, Qt::SizeBDiagCursor},
        {crSizeNS, Qt::SizeVerCursor}, {crSizeNWSE, Qt::SizeFDiagCursor},
        {crSizeWE, Qt::SizeHorCursor}, {crSizeAll, Qt::SizeAllCursor},
        {1, Qt::ArrowCursor},          {100, Qt::ArrowCursor},
        {116, Qt::ArrowCursor},        {-1, Qt::ArrowCursor},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScreenCursor(c.Number).shape(), c.Shape) << c.Number;
        EXPECT_TRUE(CustomCursorName(c.Number).isEmpty()) << c.Number;
    }
}

TEST_F(CardFormTest, SetCursorForShowsACustomCursorAndSkipsTheSameNumber) {
    TCardForm& form = NewWindow(TCardLayout::BifoldVertical);
    TDTPWindow& window = *form.DTPWindow();
    CursorChangeCounter changes(window.Canvas()->Surface());
    // The first custom cursor on the canvas produces one change event.
    form.SetCursorFor(103);
    EXPECT_EQ(window.GetCanvasCursor(), ScreenCursor(103));
    EXPECT_EQ(changes.Count, 1);
    // Setting the same number again produces no further event.
    form.SetCursorFor(103);
    EXPECT_EQ(changes.Count, 1);
    form.SetCursorFor(104);
    EXPECT_EQ(window.GetCanvasCursor(), ScreenCursor(104));
    EXPECT_EQ(changes.Count, 2);
    // crHand also goes through ScreenCursor; no event count is checked for it.
    form.SetCursorFor(crHand);
    EXPECT_EQ(window.GetCanvasCursor(), ScreenCursor(crHand));
}

} // namespace brevanto
