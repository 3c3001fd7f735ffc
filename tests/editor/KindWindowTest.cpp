// Lines, shapes and fields in the document window: drawn on the screen, drawn
// with their add tools and hit where they are.
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/dialogs/PropertyLine.h"
#include "carddoc/objects/FieldObject.h"
#include "carddoc/objects/Line.h"
#include "carddoc/objects/RectangleObject.h"
#include "editor/app/ObjectKinds.h"
#include "editor/document/ObjectClasses.h"
#include "editor/document/ToolMode.h"
#include "foundation/dialogs/StdBtns.h"
#include "tests/editor/CardFormTestSupport.h"
#include "tests/foundation/database/DatabaseTestSupport.h"

namespace brevanto {

namespace {

using L = TCardLayout;

class KindWindowTest : public CardFormTest, protected TPageMouse {
protected:
    void TearDown() override {
        for (int tool = tmHeadline; tool <= tmField; ++tool)
            UnregisterObjectClass(tool);
        CardFormTest::TearDown();
    }

    // A window at 100 % showing the front panel, with the mouse over its page view.
    TCardForm& PageWindow() {
        TCardForm& form = NewWindow(L::BifoldVertical);
        form.SetZoomIndex(5);
        form.SetShownPanels(1);
        Enter(form);
        return form;
    }

    template <class T>
    T& Add(TCardForm& form, std::unique_ptr<T> obj, const TRect& bounds) {
        T& placed = *obj;
        placed.SetBounds(bounds);
        form.Card()->GetPage(0)->GetPanel(0)->AddObject(std::move(obj));
        return placed;
    }

    // The page-view point of a point of the front panel in hundredths.
    static TPoint At100(int32_t x, int32_t y) { return TPoint{49 + x * 96 / 100, 49 + y * 96 / 100}; }
};

TEST_F(KindWindowTest, ShapesAndFieldAreasShowOnTheScreen) {
    TCardForm& form = PageWindow();
    Add(form, std::make_unique<TRectangleObject>(false, false, 9, false, uint16_t(2 << 8 | 12)),
        TRect{100, 100, 200, 200});
    TFieldObject::TTextSettings text{0, "Arial", 12, clBlack, {}, 0};
    Add(form, std::make_unique<TFieldObject>(false, false, 15, true, 0, text, false, QString(), "A"),
        TRect{100, 300, 300, 330});
    const QImage view = RenderPageView(form, QStringLiteral("kinds"));
    const TPoint inside = At100(150, 150);
    EXPECT_EQ(PixelAt(view, inside.X, inside.Y), Red);
    const TPoint border = At100(100, 150);
    EXPECT_EQ(PixelAt(view, border.X, border.Y), Blue);
    // The field's area is outlined in fuchsia on the screen.
    const TPoint area = At100(100, 315);
    EXPECT_GT(CountOnColumn(view, qRgb(255, 0, 255), area.X, area.Y - 10, area.Y + 10), 0);
}

// The line tool draws a line between the points of the drag, asks for its
// properties, and the line is hit along itself only.
TEST_F(KindWindowTest, TheLineToolDrawsALineHitAlongItself) {
    RegisterObjectKinds();
    Main.ObjectDefaults.Line.Size = 3;
    TCardForm& form = PageWindow();
    Host.Tool = tmLine;
    int asked = 0;
    WhenShown<TLineForm>([&](TLineForm& dialog) {
        ++asked;
        dialog.OK->click();
    });
    Drag(At100(300, 300), At100(100, 100));
    ASSERT_EQ(form.Card()->GetPage(0)->GetPanel(0)->Count(), 1);
    auto* line = dynamic_cast<TLineObject*>(form.Card()->GetPage(0)->GetPanel(0)->GetItem(0));
    ASSERT_TRUE(line);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(line->Width(), 3);
    EXPECT_GT(line->Bounds().Left, line->Bounds().Right);
    EXPECT_EQ(form.ObjectAt(At100(200, 200)), line);
    EXPECT_EQ(form.ObjectAt(At100(280, 120)), nullptr);
}

} // namespace

} // namespace brevanto
