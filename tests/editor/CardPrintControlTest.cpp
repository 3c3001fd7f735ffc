#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "tests/carddoc/objects/ControlTestSupport.h"
#include "tests/editor/PrintTestSupport.h"

#include <QFile>

namespace brevanto {

namespace {

constexpr int ControlPrintDpi = 100;

// A text-control object on the turned front cover of a folded card is printed
// turned like the panel: drawn on the paper through the printer's canvas, with
// neither its control nor a picture of it.
TEST_F(CardPrintTest, ATextControlObjectOnATurnedPanelPrintsTurnedWithoutControlOrPicture) {
    auto card = MakeCard(TCardLayout::BifoldHorizontal);
    ASSERT_TRUE(card->GetPage(0)->GetPanel(0)->Turned());
    auto obj = std::make_unique<TTestTextControlObject>(TRect{100, 100, 300, 200});
    obj->Text = QStringLiteral("Ab");
    TTestTextControlObject& placed = *obj;
    card->GetPage(0)->GetPanel(0)->AddObject(std::move(obj));

    Print(*card);

    ASSERT_EQ(System->Jobs.size(), 2);
    EXPECT_EQ(placed.DrawCount, 1);
    EXPECT_FALSE(placed.ControlMade);
    EXPECT_EQ(placed.Control(), nullptr);
    // The panel's point (x, y) lies on the paper at (850 - x, 550 - y).
    const QImage outside = RenderPdfPage(System->Jobs[0], ControlPrintDpi);
    const auto at = [&outside](int32_t x, int32_t y) {
        return PaperColor(outside, ControlPrintDpi, TPoint{850 - x, 550 - y});
    };
    EXPECT_EQ(at(110, 110), QColor(Qt::red));
    EXPECT_EQ(at(150, 150), QColor(247, 247, 247));
    EXPECT_EQ(at(200, 150), QColor(Qt::white));
    EXPECT_EQ(at(270, 180), QColor(Qt::green));
    EXPECT_TRUE(DarkNear(outside, ControlPrintDpi, TPoint{850 - 245, 550 - 115}) ||
                DarkNear(outside, ControlPrintDpi, TPoint{850 - 250, 550 - 120}));
    QFile pdf(System->Jobs[0]);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // No picture in the file: the object is drawn as shapes and text.
    EXPECT_FALSE(pdf.readAll().contains("/Subtype /Image"));
}

} // namespace

} // namespace brevanto
