/*
 * Shared helpers for the barcode tests: building a configured component, rendering its computed
 * patterns into a white image, decoding that image with the external zbarimg tool, and measuring
 * the bars along one image row. Rendering computes both the main and add-on patterns at one
 * resolution before drawing, so the image is sized to hold both.
 */
#include "tests/platform/barcode/BarcodeImages.h"

#include "platform/gdi/Canvas.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

namespace {

bool IsInk(const QImage& image, int x, int y) {
    // Pixels darker than mid-grey count as ink, so anti-aliased edges split at the halfway point.
    return qGray(image.pixel(x, y)) < 128;
}

} // namespace

TZintBarcode MakeBarcode(TBarCodeType type, const QString& data, double barWidth, bool showText) {
    TZintBarcode barcode;
    barcode.SetBarCodeType(type);
    barcode.SetBarWidth(barWidth);
    barcode.SetPrintHumanReadable(showText);
    barcode.SetData(data);
    return barcode;
}

QImage RenderBarcode(TZintBarcode& barcode, int32_t pixelsPerInch, int32_t margin) {
    // Both patterns are computed before their bounds are read; the add-on's bounds count because
    // it sits to the right of the main symbol.
    barcode.ComputeBarPattern(pixelsPerInch);
    barcode.ComputeAddOnPattern(pixelsPerInch);
    const TRect bounds = barcode.BarPattern().Bounds;
    const TRect addOn = barcode.AddOnPattern().Bounds;
    const int width = std::max(bounds.Right, addOn.Right) + 2 * margin;
    const int height = std::max(bounds.Bottom, addOn.Bottom) + 2 * margin;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TCanvas canvas(image, pixelsPerInch);
        // The canvas lives in its own block, so it is destroyed before the image is returned.
        barcode.DrawTo(canvas, margin, margin, pixelsPerInch);
    }
    return image;
}

QString ScanWithZbar(const QImage& image) {
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbarimg.isEmpty()) {
        ADD_FAILURE() << "zbarimg is not installed (package zbar-tools)";
        return {};
    }
    TempDir dir;
    const QString file = dir.File(QStringLiteral("barcode.png"));
    if (!image.save(file, "PNG")) {
        ADD_FAILURE() << "cannot save " << file.toStdString();
        return {};
    }
    QProcess process;
    // The -S options switch on the symbologies the tests use, including the 2- and 5-digit
    // add-ons.
    process.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Supca.enable"),
                            QStringLiteral("-Si25.enable"), QStringLiteral("-Sean2.enable"),
                            QStringLiteral("-Sean5.enable"), file});
    // Failures are recorded with ADD_FAILURE and an empty string is returned, so the calling test
    // fails instead of hanging.
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << "zbarimg did not finish";
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

std::vector<TFoundBar> FindBars(const QImage& image, int y) {
    std::vector<TFoundBar> bars;
    for (int x = 0; x < image.width();) {
        if (!IsInk(image, x, y)) {
            ++x;
            continue;
        }
        // Top and Bottom are grown only along the bar's first column, x, so a bar is taken to be a
        // rectangle whose height is the ink in that column.
        TFoundBar bar{x, x, y, y + 1};
        while (bar.Right < image.width() && IsInk(image, bar.Right, y))
            ++bar.Right;
        while (bar.Top > 0 && IsInk(image, x, bar.Top - 1))
            --bar.Top;
        while (bar.Bottom < image.height() && IsInk(image, x, bar.Bottom))
            ++bar.Bottom;
        bars.push_back(bar);
        // Continuing from the bar's exclusive right edge means each bar is counted once. For
        // example, ink in columns 10 to 12 gives Left 10 and Right 13, and the scan resumes at
        // column 13.
        x = bar.Right;
    }
    return bars;
}
