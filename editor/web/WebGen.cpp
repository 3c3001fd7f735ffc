/*
 * Turns a card's pages, or the panels of a folded card's current page, into a web site: one JPEG
 * picture and one HTML page per exported page. Linked objects become rectangle areas of an image
 * map. GenerateSite first renders every picture, marks failed ones as left out, and picks the
 * first written page as the home page. It then writes each page in turn, setting FImageName,
 * FImageSize, FAreas and FImageAlt before building that page's markup from them. Files of an
 * earlier export that this run does not rewrite are found by their generator mark and removed in
 * the same atomic replacement. RenderPageToJpeg also gives single panel pictures to the mail
 * command.
 */
#include "editor/web/WebGen.h"

#include "carddoc/Card.h"
#include "carddoc/CardLayout.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/objects/FieldEvaluationScope.h"
#include "carddoc/objects/Headline.h"
#include "editor/web/WebAddress.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/MulDiv.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>

namespace brevanto {

namespace {

// A panel larger than any paper (from a damaged file) is refused before a
// picture of it is allocated.
constexpr int32_t MaxPictureSide = 20000;
// With Format_RGB32 at 4 bytes per pixel, 100 million pixels is 400 MB. A 15000×15000 panel passes
// the side check but is refused here at 225 million pixels.
constexpr int64_t MaxPicturePixels = 100'000'000;

// An earlier export's page is known by what its first bytes hold.
constexpr qint64 RecognisedPageBytes = 64 * 1024;

// The mark of the pages, by which a later export knows them.
constexpr const char* GeneratorMeta = "<meta name=\"generator\" content=\"Brevanto\">";

// toHtmlEscaped turns &, <, > and " into entities, which is enough for both text and attribute
// values.
QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// A text for the title or an alternative text: one line without control
// characters.
QString PlainText(const QString& text) {
    // Control characters are dropped unless they are whitespace, then simplified folds the
    // whitespace. For example, "A\tB\nC" becomes "A B C".
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control || c.isSpace())
            plain.append(c);
    }
    return plain.simplified();
}

// The text an object shows on the page: a headline's with the merge record's
// values in place of its placeholders.
QString ShownText(const TCardObject& obj) {
    // Headlines give their substituted text. Other objects give DisplayText, and no text gives an
    // empty string.
    if (const auto* headline = dynamic_cast<const THeadlineObject*>(&obj))
        return PlainText(headline->SubstitutedText());
    const std::optional<QString> text = obj.DisplayText();
    return text ? PlainText(*text) : QString();
}

// A page of an export: its markup, or the markup the pages had before they
// were HTML5.
bool IsExportedPage(const QByteArray& head) {
    // Either the current generator mark, or the older uppercase markup with CRLF endings that used
    // the image map.
    return head.contains(GeneratorMeta) ||
           (head.startsWith("<HTML>\r\n<HEAD>\r\n") && head.contains("usemap=\"#map1\""));
}

} // namespace

bool TWebPageGenerator::SetFolder(const QString& path) {
    // The folder is kept even when mkpath fails. mkpath is also true for a folder that already
    // exists.
    FFolder = path;
    return QDir().mkpath(path);
}

QString TWebPageGenerator::HomePageName() const {
    return Format("%s.%s", {HomePageNames[FNameIndex], PageExtensions[FExtensionIndex]});
}

QString TWebPageGenerator::PageFileName(int32_t n) const {
    // For example, n 3 gives "Page3." followed by the chosen extension.
    return Format("%s%d.%s", {"Page", n, PageExtensions[FExtensionIndex]});
}

QString TWebPageGenerator::PageName(int32_t n) const {
    // Every n up to FHomePage takes the home name. A page before the home page is a left-out page
    // and is never written.
    return n <= FHomePage ? HomePageName() : PageFileName(n);
}

int32_t TWebPageGenerator::ExportedCount(const TCard& card, int32_t currentPage) const {
    // A folded layout exports the current page's panels; any other exports one picture per page.
    if (!IsFoldedLayout(card.Layout()))
        return card.Count();
    const TCardPage* page = card.GetPage(currentPage);
    return page ? page->Count() : 0;
}

TCardPanel* TWebPageGenerator::ExportedPanel(TCard& card, int32_t currentPage, int32_t n) const {
    if (IsFoldedLayout(card.Layout()))
        return card.GetPage(currentPage)->GetPanel(n - 1);
    TCardPage* page = card.GetPage(n - 1);
    // The first panel of page n-1, or null for a missing page or a page with no panels.
    // MakePicture then raises, and the page is left out.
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
    // Reset for each export, because the left-out set and the home page steer PageName, Landing
    // and LeftOutFiles.
    FLeftOut.clear();
    FHomePage = 1;
    FTitle = DocumentTitle(card);
    // One slot per page at index n-1. std::max keeps a negative count from becoming a huge size.
    std::vector<QByteArray> pictures(size_t(std::max(count, 0)));
    for (int32_t n = 1; n <= count; ++n) {
        try {
            // Any std::exception from rendering or encoding leaves this one page out with its
            // message; the loop goes on.
            pictures[n - 1] = MakePicture(card, currentPage, n);
        } catch (const std::exception& e) {
            FLeftOut.insert(n);
            report.LeftOut.push_back(TLeftOutWebPage{n, PictureName(n), QString::fromUtf8(e.what())});
        }
    }
    report.PagesWritten = count - int32_t(FLeftOut.size());
    // With nothing to write, the report returns before any file in the folder is touched.
    if (report.PagesWritten == 0)
        return report;
    // The first page not left out. If page 1 fails, page 2 becomes the home page.
    FHomePage = Landing(1, 1, count);
    std::vector<TFileReplacement> files;
    QStringList written;
    for (int32_t n = 1; n <= count; ++n) {
        if (FLeftOut.count(n))
            continue;
        // These fields must be set before CollectAreas and PageBytes, which build this page's map
        // and markup from them.
        FImageName = PictureName(n);
        const TCardPanel& panel = *ExportedPanel(card, currentPage, n);
        FImageSize = QSize(panel.Size().X, panel.Size().Y);
        files.push_back(TFileReplacement{QDir(FFolder).filePath(FImageName), pictures[n - 1], nullptr});
        CollectAreas(panel, count, n, report);
        files.push_back(TFileReplacement{QDir(FFolder).filePath(PageName(n)), PageBytes(n), nullptr});
        // The last two entries are this page's picture and page, collected so later steps can tell
        // them apart from files to remove.
        written << files[files.size() - 2].FileName << files.back().FileName;
    }
    // Obsolete files are the left-out names, the renamed home page, and earlier export files not
    // rewritten. An earlier 5-page export republished with 3 pages loses Page4, Page5 and the
    // pictures those pages showed.
    QStringList obsolete = LeftOutFiles();
    for (const QString& file : EarlierExportFiles(FFolder)) {
        if (!written.contains(file))
            obsolete.append(file);
    }
    obsolete.removeDuplicates();
    ReplaceFilesAtomically(files, obsolete);
    return report;
}

QStringList TWebPageGenerator::EarlierExportFiles(const QString& folder) {
    // The name match is case-sensitive and takes index, default or PageN with .htm or .html. A
    // picture counts only through the page's img src.
    static const QRegularExpression pageName(QStringLiteral("^((index|default)|Page[0-9]+)\\.html?$"));
    static const QRegularExpression picture(QStringLiteral("<img src=\"(Image[0-9]+\\.jpg)\""),
                                            QRegularExpression::CaseInsensitiveOption);
    const QDir dir(folder);
    QStringList files;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        if (!pageName.match(name).hasMatch())
            continue;
        QFile page(dir.filePath(name));
        if (!page.open(QIODevice::ReadOnly))
            continue;
        // Only the first RecognisedPageBytes are read, both to recognise the page and to find its
        // picture.
        const QByteArray head = page.read(RecognisedPageBytes);
        if (!IsExportedPage(head))
            continue;
        files.append(page.fileName());
        const QRegularExpressionMatch shown = picture.match(QString::fromUtf8(head));
        // Only the first img src is taken, and only when that file exists.
        if (shown.hasMatch() && QFileInfo(dir.filePath(shown.captured(1))).isFile())
            files.append(dir.filePath(shown.captured(1)));
    }
    files.removeDuplicates();
    return files;
}

QStringList TWebPageGenerator::FilesToReplace(const QString& folder, const TCard& card,
                                              int32_t currentPage) const {
    const QDir dir(folder);
    // Page 1 is written as the home page, so PageN names start at 2. Every picture name is listed.
    QStringList names{HomePageName()};
    const int32_t count = ExportedCount(card, currentPage);
    for (int32_t n = 1; n <= count; ++n) {
        names.append(PictureName(n));
        if (n > 1)
            names.append(PageFileName(n));
    }
    QStringList files = EarlierExportFiles(folder);
    for (const QString& name : names) {
        if (QFileInfo::exists(dir.filePath(name)))
            files.append(dir.filePath(name));
    }
    // Earlier export files and the listed names can overlap, so duplicates are removed before
    // sorting.
    files.removeDuplicates();
    files.sort();
    return files;
}

QString TWebPageGenerator::DocumentTitle(const TCard& card) {
    // completeBaseName drops only the last suffix, so "Card.v2.bcd" gives "Card.v2". The
    // description, then SUntitledWebSite, are used when it is empty.
    QString title = PlainText(QFileInfo(card.FileName).completeBaseName());
    if (title.isEmpty())
        title = PlainText(card.Description());
    return title.isEmpty() ? QString::fromUtf8(SUntitledWebSite) : title;
}

QStringList TWebPageGenerator::LeftOutFiles() const {
    QStringList files;
    // A left-out page's picture, and its page file beyond page 1, would otherwise stay from an
    // earlier export.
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

// Walks from page in step's direction to the first page not left out. With count 5, page 3 left
// out and step 1, Landing(3,1,5) gives 4.
int32_t TWebPageGenerator::Landing(int32_t page, int32_t step, int32_t count) const {
    for (int32_t p = page; p >= 1 && p <= count; p += step) {
        if (!FLeftOut.count(p))
            return p;
    }
    // Nothing was found that way, so it searches back the other way. Landing(5,1,5) with 5 left
    // out gives 4.
    for (int32_t p = page - step; p >= 1 && p <= count; p -= step) {
        if (!FLeftOut.count(p))
            return p;
    }
    // Reached only when every page in range is left out; GenerateSite has already returned in that
    // case.
    return page;
}

void TWebPageGenerator::CollectAreas(const TCardPanel& panel, int32_t count, int32_t n,
                                     TWebSiteReport& report) {
    // Areas are reset for each page. Every object's text goes into the picture's alternative text,
    // linked or not.
    FAreas.clear();
    QStringList texts;
    for (int32_t i = 0; i < panel.Count(); ++i) {
        const TCardObject* obj = panel.GetItem(i);
        if (!obj)
            continue;
        texts.append(ShownText(*obj));
        if (obj->LinkType == ltNone)
            continue;
        try {
            const QString href = LinkHref(obj->LinkTarget, count, n, obj->LinkType);
            // The object's screen rectangle is scaled to picture pixels so the area lies over the
            // object in the JPEG.
            FAreas.push_back(TWebArea{PictureRect(obj->GetScreenRect()), href,
                                      AreaAlt(*obj, href, LinkedPage(obj->LinkTarget, count, n, obj->LinkType))});
        } catch (const EWebLinkRefused& e) {
            report.LeftOutLinks.push_back(TLeftOutWebLink{n, obj->LinkTarget, e.Message()});
        }
    }
    // All objects' texts joined with spaces, or "page n of title" when none shows text.
    FImageAlt = texts.join(u' ').simplified();
    if (FImageAlt.isEmpty())
        FImageAlt = Format(SWebPageAlt, {FTitle, n});
}

QString TWebPageGenerator::AreaAlt(const TCardObject& obj, const QString& href, int32_t landing) const {
    // Shown text first, then "page N" for a link inside the site, then the plain target, and
    // finally the href itself.
    const QString text = ShownText(obj);
    if (!text.isEmpty())
        return text;
    if (landing > 0)
        return Format(SWebPageLinkAlt, {landing});
    const QString target = PlainText(obj.LinkTarget);
    return target.isEmpty() ? href : target;
}

// Links between the pages always land on a page the export writes: the
// previous page of the first is itself, the next page of the last is itself, a
// page number outside the export is taken as the nearest page there is, and a
// page left out is passed over in the link's direction.
int32_t TWebPageGenerator::LinkedPage(const QString& target, int32_t count, int32_t n,
                                      TLinkType linkType) const {
    switch (linkType) {
    case ltPreviousPage:
        // From page 1 this is Landing(1,-1,count). If page 1 is left out, the backward pass finds
        // the next written page.
        return Landing(std::max(n - 1, 1), -1, count);
    case ltNextPage:
        return Landing(std::min(n + 1, count), 1, count);
    case ltFirstPage:
        return FHomePage;
    case ltLastPage:
        return Landing(count, -1, count);
    case ltPage: {
        bool ok = false;
        const int number = target.trimmed().toInt(&ok);
        // Text that is not a number lands on page 1. "9" with count 5 lands on 5 and "0" on 1.
        // std::max keeps the clamp's bounds ordered when count is 0.
        return Landing(ok ? std::clamp(number, 1, std::max(count, 1)) : 1, 1, count);
    }
    default:
        // 0 marks a link that is not to a page, and LinkHref then publishes its address.
        return 0;
    }
}

QString TWebPageGenerator::LinkHref(const QString& target, int32_t count, int32_t n, TLinkType linkType) const {
    const int32_t page = LinkedPage(target, count, n, linkType);
    // PublishedLinkAddress can raise EWebLinkRefused, which CollectAreas catches for this one
    // area.
    return page > 0 ? PageName(page) : PublishedLinkAddress(linkType, target);
}

// The page number is not used; all content comes from the fields GenerateSite set for the current
// page.
QStringList TWebPageGenerator::WriteHtmlPage(int32_t) const {
    QStringList lines{QStringLiteral("<!DOCTYPE html>"),
                      QStringLiteral("<html>"),
                      QStringLiteral("<head>"),
                      QStringLiteral("<meta charset=\"utf-8\">"),
                      QString::fromUtf8(GeneratorMeta),
                      Format("<title>%s</title>", {Escaped(FTitle)}),
                      QStringLiteral("</head>"),
                      QStringLiteral("<body>")};
    // An image map is named only when there is one.
    lines.append(Format("<img src=\"%s\" width=\"%d\" height=\"%d\" alt=\"%s\"%s>",
                        {Escaped(FImageName), FImageSize.width(), FImageSize.height(), Escaped(FImageAlt),
                         FAreas.empty() ? QString() : QStringLiteral(" usemap=\"#map1\"")}));
    if (!FAreas.empty()) {
        lines.append(QStringLiteral("<map name=\"map1\">"));
        for (const TWebArea& area : FAreas)
            lines.append(Format("<area shape=\"rect\" coords=\"%d,%d,%d,%d\" href=\"%s\" alt=\"%s\">",
                                {area.Rect.Left, area.Rect.Top, area.Rect.Right, area.Rect.Bottom,
                                 Escaped(area.Href), Escaped(area.Alt)}));
        lines.append(QStringLiteral("</map>"));
    }
    lines.append(QStringLiteral("</body>"));
    lines.append(QStringLiteral("</html>"));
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
    // MulDiv rescales screen pixels to WebPicturePixelsPerInch; at twice the screen's resolution,
    // a left of 50 becomes 100.
    auto scale = [screen](int32_t v) { return MulDiv(v, WebPicturePixelsPerInch, screen); };
    return TRect{scale(r.Left), scale(r.Top), scale(r.Right), scale(r.Bottom)};
}

// The objects draw themselves as they print (the print run's drawing: no field
// areas, no marks of refusal), on a canvas of the picture's resolution as on a
// printer of that resolution, so they fill the picture whatever the screen's.
QImage TWebPageGenerator::RenderPanel(TCardPanel& panel) {
    const TPoint size = panel.Size();
    if (size.X <= 0 || size.Y <= 0 || size.X > MaxPictureSide || size.Y > MaxPictureSide ||
        int64_t{size.X} * size.Y > MaxPicturePixels)
        throw EWebExportError(Format(SPanelTooLarge, {size.X, size.Y}));
    QImage image(size.X, size.Y, QImage::Format_RGB32);
    // A null image means the allocation failed, which is reported in the same way as a size that
    // is too large.
    if (image.isNull())
        throw EWebExportError(Format(SPanelTooLarge, {size.X, size.Y}));
    image.fill(Qt::white);
    {
        // The canvas block ends before the image's resolution is set and the image is returned.
        TCanvas canvas(image, WebPicturePixelsPerInch);
        const TFieldEvaluationScope fields;
        for (int32_t i = 0; i < panel.Count(); ++i) {
            if (TCardObject* obj = panel.GetItem(i))
                obj->DrawTo(canvas, 0, 0, TRenderMode::Export);
        }
    }
    // A metre is 1/0.0254 inches. For example, 96 pixels per inch gives qRound(3779.5...) = 3780.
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
    // A failure names the file the picture was meant for, together with the writer's error.
    if (!writer.write(image))
        throw EWebExportError(Format(SPictureNotWritten, {fileName, writer.errorString()}));
    return bytes;
}

void TWebPageGenerator::RenderPageToJpeg(const QString& fileName, TCardPanel& panel) {
    // Encoded in memory first, so the file on disk is written only when encoding succeeds.
    SaveFileAtomically(fileName, EncodeJpeg(RenderPanel(panel), fileName));
}

} // namespace brevanto
