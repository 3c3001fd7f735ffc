#pragma once

#include "carddoc/HeadlineText.h"
#include "tests/support/TempDir.h"

#include <memory>

#include <QImage>
#include <QRect>
#include <QStringList>

// Headlines and their pictures for the headline tests.

inline constexpr TColor HeadlinePaper = clWhite;

// A headline in bold Arial of the given size, black, left-aligned, fitted to lines.
std::unique_ptr<THeadlineText> MakeTestHeadline(const QStringList& lines, int32_t points = 36);

// A headline painted with DrawTo on a white picture: its box (the fitted size in
// screen pixels, turned for tdDown and tdUp) lies 10 units from the picture's
// corner, on a canvas of the given resolution and zoom.
struct THeadlineRender {
    QImage Image;
    // The box in device pixels.
    QRect Box;
};
struct THeadlineRenderOptions {
    int32_t PixelsPerInch = 96;
    int32_t Zoom = 100;
    // Text drawn without smoothing on the picture's own canvas, so that every
    // glyph pixel is exactly the colour it is drawn in.
    bool Aliased = true;
    // The box in screen pixels; empty: the label's size.
    QSize BoxSize;
};
THeadlineRender RenderHeadline(const THeadlineText& label, const THeadlineRenderOptions& options = {});

// A dark pixel of a glyph.
bool IsInk(QRgb pixel);
QRgb ToRgb(TColor color);
// When BREVANTO_SCREENSHOTS names a folder, the picture is saved there as
// name.png for a person to look at.
void KeepHeadlinePicture(const QImage& image, const QString& name);

// A program folder of its own for a test, made ProgramDir while the object lives:
// its "Textures" folder holds "Stripes.png" (2 x 1 pixels, red then blue) and
// "NotAPicture.bmp" (text).
class TTexturesProgramFolder {
public:
    TTexturesProgramFolder();
    ~TTexturesProgramFolder();
    TTexturesProgramFolder(const TTexturesProgramFolder&) = delete;
    TTexturesProgramFolder& operator=(const TTexturesProgramFolder&) = delete;

    const TempDir& Dir() const { return FDir; }

private:
    TempDir FDir;
    QString FSavedProgramDir;
};
