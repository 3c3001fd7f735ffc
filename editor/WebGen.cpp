#include "editor/WebGen.h"

#include "carddoc/Card.h"
#include "carddoc/CardLayout.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/MulDiv.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QImageWriter>

namespace brevanto {

namespace {

// A panel larger than any paper (from a damaged file) is refused before a
// picture of it is allocated.
constexpr int32_t MaxPictureSide = 20000;
constexpr int64_t MaxPicturePixels = 100'000'000;

QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace

bool TWebPageGenerator::SetFolder(const QString& path) {
    FFolder = path;
    return QDir().mkpath(path);
}

QString TWebPageGenerator::HomePageName() const {
    return Format("%s.%s", {HomePageNames[FNameIndex], PageExtensions[FExtensionIndex]});
}

QString TWebPageGenerator::PageFileName(int32_t n) const {
    return Format("%s%d.%s", {"Page", n, PageExtensions[FExtensionIndex]});
}

QString TWebPageGenerator::PageName(int32_t n) const {
    return n <= 1 ? HomePageName() : PageFileName(n);
}

int32_t TWebPageGenerator::ExportedCount(const TCard& card, int32_t currentPage) const {
    if (!IsFoldedLayout(card.Layout()))
        return card.Count();
    const TCardPage* page = card.GetPage(currentPage);
    return page ? page->Count() : 0;
}

TCardPanel* TWebPageGenerator::ExportedPanel(TCard& card, int32_t currentPage, int32_t n) const {
    if (IsFoldedLayout(card.Layout()))
        return card.GetPage(currentPage)->GetPanel(n - 1);
    TCardPage* page = card.GetPage(n - 1);
    return page && page->Count() > 0 ? page->GetPanel(0) : nullptr;
}

// The files of the site are made first and put in place together, so a failure
// on any page leaves the folder as it was.
void TWebPageGenerator::GenerateSite(TCard& card, int32_t currentPage) {
    const int32_t count = ExportedCount(card, currentPage);
    std::vector<TFileReplacement> files;
    for (int32_t n = 1; n <= count; ++n) {
        TCardPanel* panel = ExportedPanel(card, currentPage, n);
        if (!panel)
            throw EWebExportError(Format(SNoPanelToExport, {n}));
        FImageName = Format("Image%d.jpg", {n});
        const QString pictureFile = QDir(FFolder).filePath(FImageName);
        files.push_back(TFileReplacement{pictureFile, EncodeJpeg(RenderPanel(*panel), pictureFile), nullptr});
        CollectAreas(*panel, count, n);
        files.push_back(TFileReplacement{QDir(FFolder).filePath(PageName(n)), PageBytes(n), nullptr});
    }
    ReplaceFilesAtomically(files);
}

void TWebPageGenerator::CollectAreas(const TCardPanel& panel, int32_t count, int32_t n) {
    FAreas.clear();
    for (int32_t i = 0; i < panel.Count(); ++i) {
        const TCardObject* obj = panel.GetItem(i);
        if (obj && obj->LinkType != ltNone)
            FAreas.append(
                MakeAreaEntry(PictureRect(obj->GetScreenRect()), obj->LinkTarget, count, n, obj->LinkType));
    }
}

// Links between the pages always land on a page of the export: the previous
// page of the first is itself, the next page of the last is itself, and a page
// number outside the export is taken as the nearest page there is.
QString TWebPageGenerator::MakeAreaEntry(const TRect& r, const QString& target, int32_t count, int32_t n,
                                         TLinkType linkType) const {
    QString href;
    switch (linkType) {
    case ltWebAddress:
    case ltEmail:
    case ltFile:
        href = target;
        break;
    case ltPreviousPage:
        href = PageName(std::max(n - 1, 1));
        break;
    case ltNextPage:
        href = PageName(std::min(n + 1, count));
        break;
    case ltFirstPage:
        href = HomePageName();
        break;
    case ltLastPage:
        href = PageName(count);
        break;
    case ltPage: {
        bool ok = false;
        const int number = target.trimmed().toInt(&ok);
        href = PageName(ok ? std::clamp(number, 1, std::max(count, 1)) : 1);
        break;
    }
    default:
        break;
    }
    return Format("%d,%d,%d,%d|%s", {r.Left, r.Top, r.Right, r.Bottom, href});
}

QStringList TWebPageGenerator::WriteHtmlPage(int32_t) const {
    QStringList lines{QStringLiteral("<HTML>"),
                      QStringLiteral("<HEAD>"),
                      QStringLiteral("<META charset=\"utf-8\">"),
                      Format("<TITLE>%s</TITLE>", {Escaped(FTitle)}),
                      QStringLiteral("</HEAD>"),
                      QStringLiteral("<BODY>")};
    lines.append(Format("<IMG src=\"%s\" usemap=\"#map1\" alt=\"%s\" border=0>",
                        {Escaped(FImageName), Escaped(FImageName)}));
    if (!FAreas.isEmpty()) {
        lines.append(QStringLiteral("<MAP name=\"map1\">"));
        for (const QString& entry : FAreas) {
            const qsizetype bar = entry.indexOf(QLatin1Char('|'));
            const QString coords = entry.left(bar);
            const QString target = Escaped(entry.mid(bar + 1));
            lines.append(Format("<AREA shape=\"rect\" coords=\"%s\" alt=\"%s\" href=\"%s\">",
                                {coords, target, target}));
        }
        lines.append(QStringLiteral("</MAP>"));
    }
    lines.append(QStringLiteral("</BODY>"));
    lines.append(QStringLiteral("</HTML>"));
    return lines;
}

QByteArray TWebPageGenerator::PageBytes(int32_t n) const {
    QByteArray bytes;
    for (const QString& line : WriteHtmlPage(n))
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

TRect TWebPageGenerator::PictureRect(const TRect& r) {
    const int32_t screen = ScreenPixelsPerInch();
    auto scale = [screen](int32_t v) { return MulDiv(v, WebPicturePixelsPerInch, screen); };
    return TRect{scale(r.Left), scale(r.Top), scale(r.Right), scale(r.Bottom)};
}

// The objects draw in screen pixels, as on the screen; the canvas's mapping takes
// them to the picture's pixels, so they fill the picture whatever the screen's
// resolution. The canvas tells the objects the screen's resolution, so that
// hosted controls do not scale themselves a second time.
QImage TWebPageGenerator::RenderPanel(TCardPanel& panel) {
    const TPoint size = panel.Size();
    if (size.X <= 0 || size.Y <= 0 || size.X > MaxPictureSide || size.Y > MaxPictureSide ||
        int64_t{size.X} * size.Y > MaxPicturePixels)
        throw EWebExportError(Format(SPanelTooLarge, {size.X, size.Y}));
    QImage image(size.X, size.Y, QImage::Format_RGB32);
    if (image.isNull())
        throw EWebExportError(Format(SPanelTooLarge, {size.X, size.Y}));
    image.fill(Qt::white);
    const int32_t screen = ScreenPixelsPerInch();
    {
        TCanvas canvas(image, screen);
        canvas.SetMapMode(MM_ANISOTROPIC);
        canvas.SetWindowExt(screen, screen);
        canvas.SetViewportExt(WebPicturePixelsPerInch, WebPicturePixelsPerInch);
        for (int32_t i = 0; i < panel.Count(); ++i) {
            if (TCardObject* obj = panel.GetItem(i))
                obj->Draw(canvas, 0, 0, false);
        }
    }
    const int dotsPerMetre = qRound(WebPicturePixelsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

QByteArray TWebPageGenerator::EncodeJpeg(const QImage& image, const QString& fileName) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    if (!writer.write(image))
        throw EWebExportError(Format(SPictureNotWritten, {fileName, writer.errorString()}));
    return bytes;
}

void TWebPageGenerator::RenderPageToJpeg(const QString& fileName, TCardPanel& panel) {
    SaveFileAtomically(fileName, EncodeJpeg(RenderPanel(panel), fileName));
}

} // namespace brevanto
