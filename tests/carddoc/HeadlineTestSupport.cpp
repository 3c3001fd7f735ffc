/*
 * Builds headlines and paints them into images for the headline tests. MakeTestHeadline gives a
 * bold black label whose font is set to 96 pixels per inch, and RenderHeadline scales its box from
 * that base to the requested resolution and zoom, paints it on a white picture with a 10-unit
 * margin, and reports where the box landed in device pixels. IsInk and ToRgb let tests classify
 * the resulting pixels, and KeepHeadlinePicture optionally saves them. TTexturesProgramFolder
 * points ProgramDir at a temporary folder holding a real and a fake texture for as long as it
 * lives, then restores the old value.
 */
#include "HeadlineTestSupport.h"

#include "foundation/utilities/ProgramFolder.h"
#include "foundation/winutil/CanvasRoutines.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/MulDiv.h"

#include <QDir>
#include <QPainter>

std::unique_ptr<THeadlineText> MakeTestHeadline(const QStringList& lines, int32_t points) {
    auto label = std::make_unique<THeadlineText>();
    TFont font;
    // 96 pixels per inch is the base that RenderHeadline scales box sizes from.
    font.SetPixelsPerInch(96);
    font.SetName(QStringLiteral("Arial"));
    font.SetSize(points);
    font.SetStyle({fsBold});
    font.SetColor(clBlack);
    label->SetFont(font);
    label->SetLines(lines);
    return label;
}

THeadlineRender RenderHeadline(const THeadlineText& label, const THeadlineRenderOptions& options) {
    constexpr int32_t Margin = 10;
    const QSize box = options.BoxSize.isEmpty() ? label.size() : options.BoxSize;
    const int32_t dpi = options.PixelsPerInch;
    // Logical units: screen pixels at 100 % on the screen, device pixels on a
    // device of another resolution.
    const int32_t w = dpi == 96 ? box.width() : MulDiv(box.width(), dpi, 96);
    const int32_t h = dpi == 96 ? box.height() : MulDiv(box.height(), dpi, 96);
    const TRect r{Margin, Margin, Margin + w, Margin + h};
    // The picture holds the box plus a margin on each side, scaled by zoom percent: w = 400 at
    // zoom 150 gives (400 + 20) * 150 / 100 = 630 pixels.
    const int32_t deviceW = MulDiv(w + 2 * Margin, options.Zoom, 100);
    const int32_t deviceH = MulDiv(h + 2 * Margin, options.Zoom, 100);
    THeadlineRender render;
    render.Image = QImage(deviceW, deviceH, QImage::Format_RGB32);
    render.Image.fill(ToRgb(HeadlinePaper));
    {
        TCanvas canvas(render.Image, dpi);
        SetCanvasZoom(canvas, options.Zoom);
        if (options.Aliased)
            canvas.Painter().setRenderHint(QPainter::TextAntialiasing, false);
        label.DrawTo(canvas, r);
        // LPtoDP maps the logical rectangle through the canvas's resolution and zoom, so Box
        // matches where DrawTo actually painted.
        const TRect d = canvas.LPtoDP(r);
        render.Box = QRect(d.Left, d.Top, d.Right - d.Left, d.Bottom - d.Top);
    }
    return render;
}

bool IsInk(QRgb pixel) {
    // Only quite dark pixels count: black (grey 0) is ink, mid-grey (grey 128) is not, so pale
    // smoothing fringes are ignored.
    return qGray(pixel) < 64;
}

QRgb ToRgb(TColor color) {
    return ColorToQColor(color).rgb();
}

void KeepHeadlinePicture(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("BREVANTO_SCREENSHOTS");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// The previous ProgramDir is captured in the initializer before it is overwritten; the destructor
// puts it back.
TTexturesProgramFolder::TTexturesProgramFolder() : FSavedProgramDir(ProgramDir) {
    ProgramDir = FDir.Path();
    // The Textures folder must exist before the two files are written into it.
    QDir(FDir.Path()).mkdir(QStringLiteral("Textures"));
    QImage stripes(2, 1, QImage::Format_RGB32);
    stripes.setPixel(0, 0, qRgb(255, 0, 0));
    stripes.setPixel(1, 0, qRgb(0, 0, 255));
    stripes.save(FDir.File(QStringLiteral("Textures/Stripes.png")));
    FDir.WriteFile(QStringLiteral("Textures/NotAPicture.bmp"), "plain text, no picture");
}

TTexturesProgramFolder::~TTexturesProgramFolder() {
    ProgramDir = FSavedProgramDir;
}
