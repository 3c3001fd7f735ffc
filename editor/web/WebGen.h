#pragma once

#include "carddoc/CardObject.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Types.h"

#include <cstdint>
#include <set>
#include <vector>

#include <QImage>
#include <QSize>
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
inline constexpr const char* SUntitledWebSite = "Untitled";
inline constexpr const char* SWebPageAlt = "%s, page %d";
inline constexpr const char* SWebPageLinkAlt = "Page %d";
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

// A link of an exported page left out because a web page cannot carry it.
struct TLeftOutWebLink {
    // The exported page (from 1) and the link's target as the document holds it.
    int32_t Page = 0;
    QString Target;
    // Why the link was left out.
    QString Reason;
};

// What an export did: how many pages it wrote and which pages and links it left
// out.
struct TWebSiteReport {
    int32_t PagesWritten = 0;
    std::vector<TLeftOutWebPage> LeftOut;
    std::vector<TLeftOutWebLink> LeftOutLinks;
};

// An area of a page's image map: an object's rectangle in the picture's pixels,
// the address it links to and the text that stands for it.
struct TWebArea {
    TRect Rect;
    QString Href;
    QString Alt;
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
// The pages are HTML5: titled after the document, the picture's alternative
// text the page's own text, an area's the text of its object or else its link.
// Every text put into a page is escaped, so a link target cannot make markup of
// its own; every link between the pages points to a page the export writes, and
// the other links only to http, https, ftp, mailto and file addresses (a link to
// anything else is left out and reported). The pictures are drawn as on paper.
//
// Exporting into a folder replaces the pages and pictures an earlier export
// wrote there: those the new export does not write go. A page is known as one
// an export wrote by its name and its markup, its picture by the page naming it;
// the folder's other files are left alone.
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
    // The address a link of linkType with target on page n of count leads to;
    // raises EWebLinkRefused for one a web page cannot carry.
    QString LinkHref(const QString& target, int32_t count, int32_t n, TLinkType linkType) const;
    // The lines of page n's HTML, for the current picture and areas.
    QStringList WriteHtmlPage(int32_t n) const;

    // The files in folder that an earlier export wrote: its pages (named as the
    // export names them, with the export's markup) and the pictures they show.
    static QStringList EarlierExportFiles(const QString& folder);
    // The files in folder that exporting card (currentPage: the page the
    // document window shows) would replace or remove, with these page names:
    // those of the names it writes that are there, and the earlier export's.
    QStringList FilesToReplace(const QString& folder, const TCard& card, int32_t currentPage) const;
    // The title of the pages: the document's file name without its extension,
    // else its description, else "Untitled".
    static QString DocumentTitle(const TCard& card);

    // The picture of a panel: white, one pixel per hundredth of an inch, the
    // objects drawn over it at that resolution as they print (no screen-only
    // marks; an object that cannot print raises, as it does on paper).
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
    // The areas of the panel of page n (of count) and its alternative text; the
    // links a web page cannot carry go into report.
    void CollectAreas(const TCardPanel& panel, int32_t count, int32_t n, TWebSiteReport& report);
    // The text an area stands for: its object's, else its link's (landing: the
    // page a page link leads to, else 0).
    QString AreaAlt(const TCardObject& obj, const QString& href, int32_t landing) const;
    // The page a page link of linkType with target on page n of count leads to;
    // 0 for the other links.
    int32_t LinkedPage(const QString& target, int32_t count, int32_t n, TLinkType linkType) const;
    // The text of page n's HTML file: its lines with CR LF, in UTF-8.
    QByteArray PageBytes(int32_t n) const;
    // The page a link to page (of count) lands on: the first page written from
    // it on in the direction step (1 or -1), else back the other way.
    int32_t Landing(int32_t page, int32_t step, int32_t count) const;
    // The files a left-out page had from an earlier export.
    QStringList LeftOutFiles() const;

    std::vector<TWebArea> FAreas;
    // The alternative text of the current picture.
    QString FImageAlt;
    QSize FImageSize;
    // The pages of the export under way that are left out, and the first page
    // written, which is the home page.
    std::set<int32_t> FLeftOut;
    int32_t FHomePage = 1;
    QString FImageName;
    QString FFolder;
    uint8_t FNameIndex = 0;
    // The text of the title element: the document's title.
    QString FTitle;
    uint8_t FExtensionIndex = 0;
};

} // namespace brevanto
