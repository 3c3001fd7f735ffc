#pragma once

#include "platform/richtext/TXTextControl.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include <QImage>
#include <QString>
#include <QWidget>

// A paragraph long enough to fill a few small frames.
QString LongParagraph();

// Tests with text controls on a shown window (the focus and resizing work as on
// the screen); the fonts resolve as in the programs.
class RichTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    // A control on the window at (x, y), width by height pixels.
    TTXTextControl* AddControl(int x, int y, int width, int height);
    // Controls side by side, each width by height, linked first to last.
    std::vector<TTXTextControl*> AddChain(int count, int width, int height);
    // The window has the focus, so that the controls can take it.
    void Activate();

    std::unique_ptr<QWidget> FWindow;
};

// The text of a chain as one: where a control's last paragraph goes on in the
// next control (what its content image says) the parts join directly, else with
// a paragraph break.
QString ChainText(const std::vector<TTXTextControl*>& chain);
bool ContinuesInNext(const TTXTextControl& control);

// Drawing: a white picture at a resolution, the bounding box of its ink, and
// the ink of rows (the text lines as bands of rows with ink: their top, bottom
// and the right end of their ink).
QImage WhitePicture(int width, int height, int pixelsPerInch);
QRect InkBounds(const QImage& image, const QRect& area);
struct TInkLine {
    int Top = 0;
    int Bottom = 0;
    int Right = 0;
};
std::vector<TInkLine> InkLines(const QImage& image);
// Saves a picture for a person to look at when BREVANTO_SCREENSHOTS names a folder.
void SavePicture(const QImage& image, const QString& name);
