/*
 * Gives the rich-text tests a shown window to put text controls on, and a way to link controls
 * into a chain and read the chain's text back as one string. It also provides helpers that find
 * the ink drawn on a white picture. Font substitutes are installed once per suite, before any
 * control is made. Each test gets a fresh 900 by 500 window that is the Qt parent of every control
 * added to it, so the controls are deleted along with the window.
 */
#include "tests/platform/richtext/TextControlTestSupport.h"

#include "platform/gdi/FontSubstitutes.h"
#include "platform/richtext/ContentImage.h"

#include <QApplication>
#include <QDir>
#include <QTest>

QString LongParagraph() {
    return QStringLiteral(
        "Autumn evenings at the harbour were quiet, and the lamps along the pier came on one after another "
        "while the boats rocked at their moorings. Every visitor who walked to the end of the breakwater "
        "could see the lighthouse turn its slow beam across the water, over the fishing sheds and the small "
        "church with its green copper roof. Children raced along the sand and their parents followed with "
        "baskets, blankets and a thermos of sweet tea for the long walk home.");
}

void RichTextTest::SetUpTestSuite() {
    InstallFontSubstitutes();
}

void RichTextTest::SetUp() {
    FWindow = std::make_unique<QWidget>();
    FWindow->resize(900, 500);
    FWindow->show();
}

TTXTextControl* RichTextTest::AddControl(int x, int y, int width, int height) {
    auto* control = new TTXTextControl(FWindow.get());
    control->setGeometry(x, y, width, height);
    control->show();
    return control;
}

std::vector<TTXTextControl*> RichTextTest::AddChain(int count, int width, int height) {
    std::vector<TTXTextControl*> chain;
    for (int i = 0; i < count; ++i)
        chain.push_back(AddControl(10 + i * (width + 10), 10, width, height));
    // Each control is linked to the one after it, working from the last pair back to the first.
    for (int i = count - 1; i > 0; --i)
        chain[i - 1]->SetNextWindow(chain[i]);
    return chain;
}

void RichTextTest::Activate() {
    FWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
}

bool ContinuesInNext(const TTXTextControl& control) {
    // The flag is read from the control's saved content image, not asked of the control.
    return TContentImage::Decode(control.SaveToMemory()).ContinuesInNext;
}

QString ChainText(const std::vector<TTXTextControl*>& chain) {
    QString text;
    for (size_t i = 0; i < chain.size(); ++i) {
        // An empty control after the first adds nothing, not even a break.
        if (i > 0 && chain[i]->TextLength() == 0)
            continue;
        // A break goes between parts unless the previous control's last paragraph continues into
        // this one.
        if (i > 0 && !ContinuesInNext(*chain[i - 1]))
            text += u'\n';
        text += chain[i]->Text();
    }
    return text;
}

QImage WhitePicture(int width, int height, int pixelsPerInch) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // An inch is 0.0254 metres, so 96 pixels per inch gives qRound(3779.5...) = 3780 dots per
    // metre.
    const int dotsPerMetre = qRound(pixelsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

namespace {

bool IsInk(const QImage& image, int x, int y) {
    // A pixel counts as ink when its grey level is below 160 of 255, so light anti-aliased edges
    // are ignored.
    return qGray(image.pixel(x, y)) < 160;
}

} // namespace

QRect InkBounds(const QImage& image, const QRect& area) {
    QRect bounds;
    // Clipping to the image keeps pixel() inside it; an empty result means there was no ink in the
    // area.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (IsInk(image, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

std::vector<TInkLine> InkLines(const QImage& image) {
    std::vector<TInkLine> lines;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        int right = -1;
        for (int x = 0; x < image.width(); ++x)
            if (IsInk(image, x, y))
                right = x;
        // A row with ink after a row without ink starts a new line; each following ink row moves
        // that line's bottom down and widens its right end.
        if (right >= 0 && !inLine)
            lines.push_back({y, y, right});
        if (right >= 0) {
            lines.back().Bottom = y;
            lines.back().Right = std::max(lines.back().Right, right);
        }
        inLine = right >= 0;
    }
    return lines;
}

void SavePicture(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("BREVANTO_SCREENSHOTS");
    // Nothing is saved unless the environment variable names a folder.
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
