#pragma once

#include "carddoc/CardObject.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <set>
#include <vector>

#include <QImage>
#include <QString>
#include <QStringList>

class TCard;
class TCardPanel;

namespace brevanto {

BREVANTO_EXCEPTION(EWebExportError, Exception);

inline constexpr const char* HomePageNames[2] = {"index", "default"};
inline constexpr const char* PageExtensions[2] = {"htm", "html"};
inline constexpr const char* SPictureNotWritten = "The picture %s could not be written: %s.";
inline constexpr const char* SPanelTooLarge = "The page is too large for a picture (%d x %d).";
inline constexpr const char* SNoPanelToExport = "Page %d has no panel to export.";
// The pictures have one pixel per hundredth of an inch of the panel.
inline constexpr int32_t WebPicturePixelsPerInch = 100;

// A page of an export left out because its picture could not be made.
struct TLeftOutWebPage {
    // The exported page (from 1) and the name its picture would have had.
    int32_t Page = 0;
    QString ImageName;
    // Why the picture could not be made.
    QString Reason;
};

// What an export did: how many pages it wrote and which it left out.
struct TWebSiteReport {
    int32_t PagesWritten = 0;
    std::vector<TLeftOutWebPage> LeftOut;
};

// Turns a document into a small web site: one JPEG picture per exported page and
// one HTML page per picture, whose image map has an area for each page object
// that carries a link. Folded documents export the panels of the current page,
// the others the first panel of every page.
//
// A page whose picture cannot be made (it cannot be drawn or encoded, or the
// page has no panel) is left out, and the report names it; the other pages are
// written all the same. The first page written is the home page, and a link to
// a page left out leads to the nearest page written in the link's direction
// (the next page of a page whose next one is left out is the one after). The
// files of the site are made first and then put in place together, each whole,
// and the files a left-out page had from an earlier export go: a file that
// cannot be written ends the export with an error and leaves the folder as it
// was. When no page can be made, nothing is written.
//
// The HTML is built from the document's text: every text put into it is escaped,
// so a link target cannot make markup of its own, and every link between the
// pages points to a page the export writes.
class TWebPageGenerator {
public:
    uint8_t NameIndex() const { return FNameIndex; }
    void SetNameIndex(uint8_t index) { FNameIndex = index < 2 ? index : 0; }
    uint8_t ExtensionIndex() const { return FExtensionIndex; }
    void SetExtensionIndex(uint8_t index) { FExtensionIndex = index < 2 ? index : 0; }
    const QString& Folder() const { return FFolder; }
    // Sets the folder of the export and makes it with its parents; false when it
    // cannot be made.
    bool SetFolder(const QString& path);

    // Exports card into Folder; currentPage: the page the document window shows.
    TWebSiteReport GenerateSite(TCard& card, int32_t currentPage);

    QString HomePageName() const;
    QString PageFileName(int32_t n) const;
    // The file of exported page n (from 1): the home page for the first page
    // written.
    QString PageName(int32_t n) const;
    // The image-map entry "left,top,right,bottom|target" of an object's rectangle
    // on page n of count.
    QString MakeAreaEntry(const TRect& r, const QString& target, int32_t count, int32_t n,
                          TLinkType linkType) const;
    // The lines of page n's HTML, for the current picture and areas.
    QStringList WriteHtmlPage(int32_t n) const;

    // The picture of a panel: white, one pixel per hundredth of an inch, the
    // objects drawn over it at that resolution.
    static QImage RenderPanel(TCardPanel& panel);
    // A panel's picture written to fileName as a JPEG file by Qt's writer.
    static void RenderPageToJpeg(const QString& fileName, TCardPanel& panel);
    static QByteArray EncodeJpeg(const QImage& image, const QString& fileName);
    // An object's screen rectangle in the pixels of its panel's picture.
    static TRect PictureRect(const TRect& screenRect);

private:
    TCardPanel* ExportedPanel(TCard& card, int32_t currentPage, int32_t n) const;
    int32_t ExportedCount(const TCard& card, int32_t currentPage) const;
    // The file of page n's picture, "Image%d.jpg".
    static QString PictureName(int32_t n);
    // The picture of page n as JPEG bytes; raises when it cannot be made.
    QByteArray MakePicture(TCard& card, int32_t currentPage, int32_t n) const;
    void CollectAreas(const TCardPanel& panel, int32_t count, int32_t n);
    // The text of page n's HTML file: its lines with CR LF, in UTF-8.
    QByteArray PageBytes(int32_t n) const;
    // The page a link to page (of count) lands on: the first page written from
    // it on in the direction step (1 or -1), else back the other way.
    int32_t Landing(int32_t page, int32_t step, int32_t count) const;
    // The files a left-out page had from an earlier export.
    QStringList LeftOutFiles() const;

    QStringList FAreas;
    // The pages of the export under way that are left out, and the first page
    // written, which is the home page.
    std::set<int32_t> FLeftOut;
    int32_t FHomePage = 1;
    QString FImageName;
    QString FFolder;
    uint8_t FNameIndex = 0;
    // The text of the TITLE element; nothing sets it.
    QString FTitle;
    uint8_t FExtensionIndex = 0;
};

} // namespace brevanto
