#include "editor/WebGen.h"

#include "carddoc/Card.h"
#include "carddoc/CardLayout.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/FieldEvaluationScope.h"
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
    return n <= FHomePage ? HomePageName() : PageFileName(n);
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

QString TWebPageGenerator::PictureName(int32_t n) {
    return Format("Image%d.jpg", {n});
}

QByteArray TWebPageGenerator::MakePicture(TCard& card, int32_t currentPage, int32_t n) const {
    TCardPanel* panel = ExportedPanel(card, currentPage, n);
    if (!panel)
        throw EWebExportError(Format(SNoPanelToExport, {n}));
    return EncodeJpeg(RenderPanel(*panel), PictureName(n));
}

// The pictures are made first: a page whose picture cannot be made is left out
// before any page is written, so that the others link past it. The files of the
// site are then put in place together, so a failure to write any of them leaves
// the folder as it was.
TWebSiteReport TWebPageGenerator::GenerateSite(TCard& card, int32_t currentPage) {
    const int32_t count = ExportedCount(card, currentPage);
    TWebSiteReport report;
    FLeftOut.clear();
    FHomePage = 1;
    std::vector<QByteArray> pictures(size_t(std::max(count, 0)));
    for (int32_t n = 1; n <= count; ++n) {
        try {
            pictures[n - 1] = MakePicture(card, currentPage, n);
        } catch (const std::exception& e) {
            FLeftOut.insert(n);
            report.LeftOut.push_back(TLeftOutWebPage{n, PictureName(n), QString::fromUtf8(e.what())});
        }
    }
    report.PagesWritten = count - int32_t(FLeftOut.size());
    if (report.PagesWritten == 0)
        return report;
    FHomePage = Landing(1, 1, count);
    std::vector<TFileReplacement> files;
    for (int32_t n = 1; n <= count; ++n) {
        if (FLeftOut.count(n))
            continue;
        FImageName = PictureName(n);
        files.push_back(TFileReplacement{QDir(FFolder).filePath(FImageName), pictures[n - 1], nullptr});
        CollectAreas(*ExportedPanel(card, currentPage, n), count, n);
        files.push_back(TFileReplacement{QDir(FFolder).filePath(PageName(n)), PageBytes(n), nullptr});
    }
    ReplaceFilesAtomically(files, LeftOutFiles());
    return report;
}

QStringList TWebPageGenerator::LeftOutFiles() const {
    QStringList files;
    for (int32_t n : FLeftOut) {
        files.append(QDir(FFolder).filePath(PictureName(n)));
        if (n > 1)
            files.append(QDir(FFolder).filePath(PageFileName(n)));
    }
    // The page that became the home page.
    if (FHomePage > 1)
        files.append(QDir(FFolder).filePath(PageFileName(FHomePage)));
    return files;
}

int32_t TWebPageGenerator::Landing(int32_t page, int32_t step, int32_t count) const {
    for (int32_t p = page; p >= 1 && p <= count; p += step) {
        if (!FLeftOut.count(p))
            return p;
    }
    for (int32_t p = page - step; p >= 1 && p <= count; p -= step) {
        if (!FLeftOut.count(p))
            return p;
    }
    return page;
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

// Links between the pages always land on a page the export writes: the
// previous page of the first is itself, the next page of the last is itself, a
// page number outside the export is taken as the nearest page there is, and a
// page left out is passed over in the link's direction.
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
        href = PageName(Landing(std::max(n - 1, 1), -1, count));
        break;
    case ltNextPage:
        href = PageName(Landing(std::min(n + 1, count), 1, count));
        break;
    case ltFirstPage:
        href = HomePageName();
        break;
    case ltLastPage:
        href = PageName(Landing(count, -1, count));
        break;
    case ltPage: {
        bool ok = false;
        const int number = target.trimmed().toInt(&ok);
        href = PageName(Landing(ok ? std::clamp(number, 1, std::max(count, 1)) : 1, 1, count));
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
        const TFieldEvaluationScope fields;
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
