/*
 * Tests the web page generator, which turns a card document's pages into a folder of JPEG pictures
 * and HTML pages, with image maps for objects that carry links. Each test builds a card through
 * the base fixture's helpers, runs GenerateSite with the index of the current page, and then reads
 * back the folder's file list, a page's markup or a decoded picture. SetUp points the generator at
 * a "site" folder before any test runs. Tests that export several times in a loop remove that
 * folder and call SetFolder again first. Link addresses are checked both directly, through
 * LinkHref and PublishedLinkAddress, and as they appear in written pages; the returned site report
 * is checked for pages and links left out.
 */
#include "editor/web/WebGen.h"

#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/web/WebAddress.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/gdi/MulDiv.h"
#include "platform/rtl/Format.h"
#include "tests/editor/PrintTestSupport.h"

#include <functional>

#include <QDir>
#include <QFile>
#include <QImage>

namespace brevanto {

namespace {

// Fixture that adds the generator and its output folder to CardPrintTest, whose Dir, MakeCard and
// AddProbe the tests use.
class WebGenTest : public CardPrintTest {
protected:
    // The base SetUp runs first because Dir comes from it. SetFolder must succeed, or the test
    // stops here, since every export writes into Site.
    void SetUp() override {
        CardPrintTest::SetUp();
        Site = Dir.File(QStringLiteral("site"));
        ASSERT_TRUE(Generator.SetFolder(Site));
    }

    // Lists plain and hidden files sorted by name, so expectations can compare whole ordered
    // lists, and a hidden file left beside the site would also show up.
    QStringList SiteFiles() const {
        QStringList files = QDir(Site).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        return files;
    }

    // Returns an empty string when the page is missing, so a later contains check fails instead of
    // the helper throwing.
    QString Page(const QString& name) const {
        QFile file(QDir(Site).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

    // Adds a red probe object and gives it a link type and target. The reference is returned so a
    // test can check afterwards that the document's link was left as it was.
    TPrintProbe& AddLinked(TCard& card, int page, int panel, const TRect& bounds, TLinkType type,
                           const QString& target) {
        TPrintProbe& probe = AddProbe(card, page, panel, bounds, clRed);
        probe.LinkType = type;
        probe.LinkTarget = target;
        return probe;
    }

    // Shared by every test; its name and extension choices persist between exports within one
    // test.
    TWebPageGenerator Generator;
    QString Site;
};

// The thresholds are loose because JPEG compression shifts colours a little from pure red or
// white.
bool Reddish(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 70 && qBlue(c) < 70;
}

bool Whitish(QRgb c) {
    return qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) > 235;
}

// With default settings the home page is index.htm, the other pages PageN.htm, and each page's
// picture ImageN.jpg, with N the 1-based page number.
TEST_F(WebGenTest, ATwoPageDocumentGivesAPictureAndAPageForEachPage) {
    auto card = MakeCard(TCardLayout::CertificatePortrait, 2);

    Generator.GenerateSite(*card, 0);

    EXPECT_EQ(SiteFiles(), (QStringList{"Image1.jpg", "Image2.jpg", "Page2.htm", "index.htm"}));
    const QString home = Page(QStringLiteral("index.htm"));
    EXPECT_TRUE(home.startsWith(QStringLiteral("<!DOCTYPE html>\r\n<html>\r\n<head>\r\n")));
    EXPECT_TRUE(home.contains(QStringLiteral("<title>Untitled</title>\r\n")));
    // The picture's width and height attributes equal the panel size, since the picture has one
    // pixel per hundredth of an inch.
    const TPoint size = card->GetPage(0)->GetPanel(0)->Size();
    EXPECT_TRUE(home.contains(Format("<img src=\"Image1.jpg\" width=\"%d\" height=\"%d\" alt=\"Untitled, page 1\">\r\n",
                                     {size.X, size.Y})))
        << home.toStdString();
    EXPECT_TRUE(home.endsWith(QStringLiteral("</body>\r\n</html>\r\n")));
    // A page with no linked object gets neither a map nor a usemap attribute.
    EXPECT_FALSE(home.contains(QStringLiteral("<map"))) << "no linked object, no map";
    EXPECT_FALSE(home.contains(QStringLiteral("usemap"))) << "no map to name";
    EXPECT_TRUE(Page(QStringLiteral("Page2.htm")).contains(QStringLiteral("src=\"Image2.jpg\"")));
}

TEST_F(WebGenTest, TheHomePageAndTheOtherPagesTakeTheChosenNames) {
    struct Case {
        uint8_t Name;
        uint8_t Extension;
        QStringList Files;
    };
    // Name index 1 gives "default" and 0 gives "index"; extension index 1 gives ".html" and 0
    // gives ".htm". The other pages follow the chosen extension, and pictures stay .jpg.
    for (const Case& c : {Case{1, 1, {"Image1.jpg", "Image2.jpg", "Page2.html", "default.html"}},
                          Case{0, 1, {"Image1.jpg", "Image2.jpg", "Page2.html", "index.html"}},
                          Case{1, 0, {"Image1.jpg", "Image2.jpg", "Page2.htm", "default.htm"}}}) {
        // The folder is emptied between cases so the previous case's files do not appear in this
        // case's list.
        QDir(Site).removeRecursively();
        ASSERT_TRUE(Generator.SetFolder(Site));
        Generator.SetNameIndex(c.Name);
        Generator.SetExtensionIndex(c.Extension);
        auto card = MakeCard(TCardLayout::CertificatePortrait, 2);
        Generator.GenerateSite(*card, 0);
        EXPECT_EQ(SiteFiles(), c.Files);
    }
}

// A folded layout exports the panels of the chosen page, one web page per panel. Page 1 here has 4
// panels, so 4 pictures and 4 pages are written.
TEST_F(WebGenTest, AFoldedDocumentExportsThePanelsOfTheCurrentPage) {
    auto card = MakeCard(TCardLayout::BifoldVertical, 2);
    ASSERT_EQ(card->GetPage(1)->Count(), 4);
    // Panel 3 is the fourth panel and becomes Page4.htm; its first-page link must lead to
    // index.htm.
    AddLinked(*card, 1, 3, TRect{100, 100, 200, 200}, ltFirstPage, QString());

    Generator.GenerateSite(*card, 1);

    EXPECT_EQ(SiteFiles(), (QStringList{"Image1.jpg", "Image2.jpg", "Image3.jpg", "Image4.jpg", "Page2.htm",
                                        "Page3.htm", "Page4.htm", "index.htm"}));
    EXPECT_TRUE(Page(QStringLiteral("Page4.htm")).contains(QStringLiteral("href=\"index.htm\"")));
}

// LinkHref takes the target, the page count and the 1-based current page N. Page links are clamped
// to the exported range: with 3 pages, target "9" gives Page3.htm and "0" gives index.htm.
// Previous from page 1 and next from the last page stay where they are. A target that is not a
// number gives index.htm in the case shown. Address links are passed through the published form,
// e.g. a file path gets a file: URL with its blank encoded.
TEST_F(WebGenTest, PageLinksAlwaysPointToAnExportedPage) {
    struct Case {
        TLinkType Type;
        QString Target;
        int32_t Count;
        int32_t N;
        QString Href;
    };
    const Case cases[] = {
        {ltPreviousPage, "", 3, 2, "index.htm"},
        {ltPreviousPage, "", 3, 3, "Page2.htm"},
        {ltPreviousPage, "", 3, 1, "index.htm"},
        {ltNextPage, "", 3, 1, "Page2.htm"},
        // The last page has no next page: the link stays on it.
        {ltNextPage, "", 3, 3, "Page3.htm"},
        {ltNextPage, "", 1, 1, "index.htm"},
        {ltFirstPage, "", 3, 3, "index.htm"},
        {ltLastPage, "", 3, 1, "Page3.htm"},
        {ltLastPage, "", 1, 1, "index.htm"},
        {ltPage, "3", 3, 1, "Page3.htm"},
        {ltPage, "1", 3, 2, "index.htm"},
        {ltPage, "9", 3, 1, "Page3.htm"},
        {ltPage, "0", 3, 2, "index.htm"},
        {ltPage, "\"><b>", 3, 2, "index.htm"},
        {ltWebAddress, "https://x", 3, 1, "https://x"},
        {ltEmail, "mailto:a@b.example", 3, 1, "mailto:a@b.example"},
        {ltFile, "/home/user/Flyer notes.pdf", 3, 1, "file:///home/user/Flyer%20notes.pdf"},
    };
    for (const Case& c : cases) {
        // The message names the type, target and page, so a failing case among the many is
        // identifiable.
        EXPECT_EQ(Generator.LinkHref(c.Target, c.Count, c.N, c.Type), c.Href)
            << int(c.Type) << " " << c.Target.toStdString() << " page " << c.N;
    }
}

// Only http, https, ftp, mailto and file addresses are linked, each a proper
// URL; a full path is a file: URL with its blanks and letters percent-encoded.
TEST_F(WebGenTest, LinksLeadOnlyToAddressesAWebPageMayCarry) {
    // Target is the stored link text; Href is the expected address for published cases, or the
    // expected refusal message for refused ones.
    struct Case {
        TLinkType Type;
        QString Target;
        QString Href;
    };
    const Case published[] = {
        {ltWebAddress, "www.example.com", "http://www.example.com"},
        {ltWebAddress, "HTTPS://Example.com/a b?q=1&r=2", "https://example.com/a%20b?q=1&r=2"},
        {ltWebAddress, "ftp://files.example.com/a.zip", "ftp://files.example.com/a.zip"},
        {ltWebAddress, "mailto:someone@example.com", "mailto:someone@example.com"},
        {ltWebAddress, "/home/user/brochure.pdf", "file:///home/user/brochure.pdf"},
        {ltEmail, "someone@example.com", "mailto:someone@example.com"},
        {ltFile, "/home/user/Caf\u00e9 #1?.pdf", "file:///home/user/Caf%C3%A9%20%231%3F.pdf"},
        {ltFile, "file:///home/user/a%20b.pdf", "file:///home/user/a%20b.pdf"},
    };
    for (const Case& c : published)
        EXPECT_EQ(PublishedLinkAddress(c.Type, c.Target), c.Href) << c.Target.toStdString();

    // Each refusal throws EWebLinkRefused with a set message. The scheme is named lowercased, even
    // after leading blanks or with another scheme later in the text. A scheme with no address
    // after it is not valid. Empty or blank targets have no address. A file link that is relative,
    // or a drive-letter path, needs a full path.
    const Case refused[] = {
        {ltWebAddress, "javascript:alert(1)", Format(SLinkSchemeNotPublished, {QStringLiteral("javascript")})},
        {ltWebAddress, " JavaScript:alert('http://x')", Format(SLinkSchemeNotPublished, {QStringLiteral("javascript")})},
        {ltWebAddress, "data:text/html,<b>x</b>", Format(SLinkSchemeNotPublished, {QStringLiteral("data")})},
        {ltWebAddress, "vbscript:msgbox(1)", Format(SLinkSchemeNotPublished, {QStringLiteral("vbscript")})},
        {ltWebAddress, "http://", QString::fromUtf8(SLinkAddressNotValid)},
        {ltWebAddress, "", QString::fromUtf8(SLinkHasNoAddress)},
        {ltEmail, "javascript:alert(1)//mailto:", Format(SLinkSchemeNotPublished, {QStringLiteral("javascript")})},
        {ltEmail, "mailto:", QString::fromUtf8(SLinkAddressNotValid)},
        {ltFile, "notes.txt", QString::fromUtf8(SLinkNeedsFullPath)},
        {ltFile, "C:\\Docs\\notes.txt", QString::fromUtf8(SLinkNeedsFullPath)},
        {ltFile, "javascript:alert(1)", Format(SLinkSchemeNotPublished, {QStringLiteral("javascript")})},
        {ltFile, "   ", QString::fromUtf8(SLinkHasNoAddress)},
    };
    // If PublishedLinkAddress returns instead of throwing, the returned address is reported as a
    // failure.
    for (const Case& c : refused) {
        try {
            const QString href = PublishedLinkAddress(c.Type, c.Target);
            ADD_FAILURE() << c.Target.toStdString() << " was linked as " << href.toStdString();
        } catch (const EWebLinkRefused& e) {
            EXPECT_EQ(e.Message(), c.Href) << c.Target.toStdString();
        }
    }
}

// A link a web page cannot carry is left out of its page and reported; the
// document keeps it.
TEST_F(WebGenTest, ALinkAWebPageCannotCarryIsLeftOutAndReported) {
    // Three links go on page 2's panel: two that are refused and one https address that is
    // published.
    auto card = MakeCard(TCardLayout::CertificatePortrait, 2);
    // The reference is kept to check after the export that the document still holds the refused
    // link unchanged.
    TPrintProbe& script = AddLinked(*card, 1, 0, TRect{10, 20, 110, 70}, ltWebAddress,
                                    QStringLiteral("javascript:alert(document.cookie)"));
    AddLinked(*card, 1, 0, TRect{10, 120, 110, 170}, ltFile, QStringLiteral("notes.txt"));
    AddLinked(*card, 1, 0, TRect{10, 220, 110, 270}, ltWebAddress, QStringLiteral("https://example.com/"));

    // The report lists the refused links in the order of their objects, each with its page, target
    // and reason, while the page itself is still written.
    const TWebSiteReport report = Generator.GenerateSite(*card, 0);

    EXPECT_EQ(report.PagesWritten, 2);
    ASSERT_EQ(report.LeftOutLinks.size(), 2u);
    EXPECT_EQ(report.LeftOutLinks[0].Page, 2);
    EXPECT_EQ(report.LeftOutLinks[0].Target, QStringLiteral("javascript:alert(document.cookie)"));
    EXPECT_EQ(report.LeftOutLinks[0].Reason, Format(SLinkSchemeNotPublished, {QStringLiteral("javascript")}));
    EXPECT_EQ(report.LeftOutLinks[1].Target, QStringLiteral("notes.txt"));
    EXPECT_EQ(report.LeftOutLinks[1].Reason, QString::fromUtf8(SLinkNeedsFullPath));
    const QString page = Page(QStringLiteral("Page2.htm"));
    // The refused targets appear nowhere in the page, not even in alt text, and only the https
    // link gets an area.
    EXPECT_FALSE(page.contains(QStringLiteral("javascript"), Qt::CaseInsensitive));
    EXPECT_FALSE(page.contains(QStringLiteral("notes.txt")));
    EXPECT_EQ(page.count(QStringLiteral("<area ")), 1);
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"https://example.com/\" alt=\"https://example.com/\"")));
    EXPECT_EQ(script.LinkTarget, QStringLiteral("javascript:alert(document.cookie)"));
    EXPECT_EQ(script.LinkType, ltWebAddress);
}

// The pages are titled after the document; the picture's alternative text is
// the page's text, or names the page when it has none.
TEST_F(WebGenTest, ThePagesAreTitledAfterTheDocument) {
    // DocumentTitle is "Untitled" with neither description nor file name.
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    EXPECT_EQ(TWebPageGenerator::DocumentTitle(*card), QStringLiteral("Untitled"));
    // A tab becomes a blank and the control character \x01 is dropped, giving "Spring sale flyer".
    card->SetDescription(QStringLiteral("Spring\tsale\x01 flyer"));
    EXPECT_EQ(TWebPageGenerator::DocumentTitle(*card), QStringLiteral("Spring sale flyer"));
    // Once the card has a file name, the title is its base name without folder or extension, and
    // it wins over the description.
    card->FileName = QStringLiteral("/home/user/Documents/Caf\u00e9 <menu> & more.DTP");
    EXPECT_EQ(TWebPageGenerator::DocumentTitle(*card), QStringLiteral("Caf\u00e9 <menu> & more"));

    // The title is HTML-escaped both in the title element and in the picture's alt text, which
    // adds ", page 1".
    Generator.GenerateSite(*card, 0);

    const QString home = Page(QStringLiteral("index.htm"));
    EXPECT_TRUE(home.contains(QStringLiteral("<title>Caf\u00e9 &lt;menu&gt; &amp; more</title>")));
    EXPECT_TRUE(home.contains(QStringLiteral("alt=\"Caf\u00e9 &lt;menu&gt; &amp; more, page 1\"")));
}

// An area's alt names the page it leads to ("Page 3"), and the image and its map are tied by the
// name map1.
TEST_F(WebGenTest, AnAreaNamesItsPageInAltAndHref) {
    auto card = MakeCard(TCardLayout::CertificatePortrait, 3);
    // (10, 20, 110, 70) in the picture's pixels, one per hundredth of an inch.
    AddLinked(*card, 0, 0, TRect{10, 20, 110, 70}, ltPage, QStringLiteral("3"));

    Generator.GenerateSite(*card, 0);

    const QString home = Page(QStringLiteral("index.htm"));
    // The area's coords equal the probe's rectangle unchanged, as both are in hundredths of an
    // inch.
    EXPECT_TRUE(home.contains(QStringLiteral("usemap=\"#map1\">\r\n<map name=\"map1\">\r\n"
                                             "<area shape=\"rect\" coords=\"10,20,110,70\" href=\"Page3.htm\" "
                                             "alt=\"Page 3\">\r\n</map>\r\n")))
        << home.toStdString();
}

// Targets carrying quotes or angle brackets must not close the attribute or open a tag in the
// page.
TEST_F(WebGenTest, LinkTargetsCannotMakeMarkup) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    AddLinked(*card, 0, 0, TRect{10, 20, 110, 70}, ltWebAddress,
              QStringLiteral("http://x/\" onmouseover=\"alert(1)"));
    AddLinked(*card, 0, 0, TRect{10, 120, 110, 170}, ltFile, QStringLiteral("/tmp/a<script>b&c.pdf"));

    Generator.GenerateSite(*card, 0);

    // The quote and blank become %22 and %20 in the web address; < and > become %3C and %3E in the
    // file URL, and & is written as &amp; inside the attribute.
    const QString home = Page(QStringLiteral("index.htm"));
    EXPECT_FALSE(home.contains(QStringLiteral("<script")));
    EXPECT_FALSE(home.contains(QStringLiteral("\" onmouseover")));
    EXPECT_TRUE(home.contains(QStringLiteral("href=\"http://x/%22%20onmouseover=%22alert(1)\"")))
        << home.toStdString();
    EXPECT_TRUE(home.contains(QStringLiteral("href=\"file:///tmp/a%3Cscript%3Eb&amp;c.pdf\"")))
        << home.toStdString();
}

// The left half of the panel has no object, so it shows the page's white; the right half is a red
// probe reaching to the panel's right and bottom edges.
TEST_F(WebGenTest, ThePictureIsWhiteUnderItsObjectsAndFilledToItsEdges) {
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    TCardPanel& panel = *card->GetPage(0)->GetPanel(0);
    const TPoint size = panel.Size();
    // The right half of the panel is red, to its very edges.
    AddProbe(*card, 0, 0, TRect{size.X / 2, 0, size.X, size.Y}, clRed);

    Generator.GenerateSite(*card, 0);

    QImage picture(QDir(Site).filePath(QStringLiteral("Image1.jpg")));
    ASSERT_FALSE(picture.isNull());
    // 3937 dots per metre is 100 dots per inch (100 / 0.0254 ≈ 3937), matching one pixel per
    // hundredth of an inch.
    EXPECT_EQ(picture.size(), QSize(size.X, size.Y)) << "one pixel per hundredth of an inch";
    EXPECT_NEAR(picture.dotsPerMeterX(), 3937, 1);
    EXPECT_TRUE(Whitish(picture.pixel(10, 10)));
    EXPECT_TRUE(Whitish(picture.pixel(size.X / 4, size.Y - 3)));
    EXPECT_TRUE(Reddish(picture.pixel(size.X * 3 / 4, size.Y / 2)));
    // No strip is left blank at the right or the bottom.
    EXPECT_TRUE(Reddish(picture.pixel(size.X - 2, size.Y - 2)));
    EXPECT_TRUE(Reddish(picture.pixel(size.X - 2, 1)));
}

// The page's picture shows a dashed line with the dashes of the screen.
TEST_F(WebGenTest, ADashedLineHasTheScreensDashesInThePicture) {
    // ScreenDashes counts the dashes of the psDash line as drawn on the screen.
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    const int onScreen = ScreenDashes(AddStyledLine(*card, psDash));

    // RenderPanel makes the picture in memory without writing any file.
    const QImage picture = TWebPageGenerator::RenderPanel(*card->GetPage(0)->GetPanel(0));

    // At least 16 dashes on screen, so that matching the count is a meaningful check.
    EXPECT_GE(onScreen, 16);
    // One pixel per hundredth of an inch.
    const TRect line = StyledLineBounds;
    // DarkRuns counts the dark stretches along the line's row between its ends; one dash more or
    // fewer is allowed, for a dash cut at an end.
    EXPECT_NEAR(DarkRuns(picture, line.Top, line.Left, line.Right), onScreen, 1);
}

TEST_F(WebGenTest, AnAreaCoversItsObjectInThePicture) {
    // PictureRect scales screen pixels to hundredths of an inch with MulDiv(v, 100,
    // ScreenPixelsPerInch()); at 96 pixels per inch, (96, 48, 192, 144) becomes (100, 50, 200,
    // 150).
    const TRect screen{96, 48, 192, 144};
    EXPECT_EQ(TWebPageGenerator::PictureRect(screen),
              (TRect{MulDiv(96, 100, ScreenPixelsPerInch()), MulDiv(48, 100, ScreenPixelsPerInch()),
                     MulDiv(192, 100, ScreenPixelsPerInch()), MulDiv(144, 100, ScreenPixelsPerInch())}));
}

// A plain file named as the output folder means nothing can be written into it.
TEST_F(WebGenTest, APictureThatCannotBeWrittenIsAnErrorAndLeavesNoPage) {
    auto card = MakeCard(TCardLayout::CertificatePortrait, 2);
    // A file where the folder should be: nothing can be written into it.
    const QString blocked = Dir.File(QStringLiteral("blocked"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The result of SetFolder is not asserted here; the failure is expected from GenerateSite
    // instead.
    Generator.SetFolder(blocked);

    // Failing to write a picture throws, and no home page is left behind.
    EXPECT_THROW(Generator.GenerateSite(*card, 0), Exception);
    EXPECT_FALSE(QFileInfo::exists(blocked + QStringLiteral("/index.htm")));
}

// A panel no paper has gets no picture: its page is left out, and as it is the
// only page, nothing is written.
TEST_F(WebGenTest, APanelNoPaperHasIsLeftOutBeforeItsPictureIsMade) {
    // Each size is one no picture can be made for: far too large, zero width or negative height.
    // The reason is SPanelTooLarge formatted with the width and height, and the single page being
    // left out means no file is written.
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    TCardPanel& panel = *card->GetPage(0)->GetPanel(0);
    for (const TPoint size : {TPoint{32767, 32767}, TPoint{0, 1100}, TPoint{850, -5}}) {
        SCOPED_TRACE(testing::Message() << size.X << " x " << size.Y);
        TPanelGeometry geometry = panel.Geometry();
        geometry.Size = size;
        panel.SetGeometry(geometry);
        const TWebSiteReport report = Generator.GenerateSite(*card, 0);
        EXPECT_EQ(report.PagesWritten, 0);
        ASSERT_EQ(report.LeftOut.size(), 1u);
        EXPECT_EQ(report.LeftOut[0].Page, 1);
        EXPECT_EQ(report.LeftOut[0].ImageName, QStringLiteral("Image1.jpg"));
        EXPECT_EQ(report.LeftOut[0].Reason, Format(SPanelTooLarge, {size.X, size.Y}));
    }
    EXPECT_TRUE(SiteFiles().isEmpty());
}

// An object that fails to draw itself.
class TUndrawable : public TTestCardObject {
public:
    // The exception's message becomes the report's reason for leaving the page out.
    void Draw(TCanvas&, int32_t, int32_t, TRenderMode) override { throw Exception(QStringLiteral("Cannot draw.")); }
};

// A page whose picture cannot be made (a panel too large for a picture, an
// object that cannot be drawn) is left out and named; the other pages are
// written, and their links pass over it in their direction.
TEST_F(WebGenTest, APageWhosePictureCannotBeMadeIsLeftOutAndTheRestIsWritten) {
    // Each cause spoils one panel; Reason is the message the report must give for it.
    struct TCause {
        const char* Name;
        std::function<void(TCardPanel&)> Spoil;
        QString Reason;
    };
    const TCause causes[] = {
        {"a panel too large",
         [](TCardPanel& panel) {
             TPanelGeometry geometry = panel.Geometry();
             geometry.Size = TPoint{32767, 32767};
             panel.SetGeometry(geometry);
         },
         Format(SPanelTooLarge, {32767, 32767})},
        {"an object that cannot be drawn",
         [](TCardPanel& panel) { panel.AddObject(std::make_unique<TUndrawable>()); },
         QStringLiteral("Cannot draw.")},
    };
    for (const TCause& cause : causes) {
        SCOPED_TRACE(cause.Name);
        QDir(Site).removeRecursively();
        ASSERT_TRUE(Generator.SetFolder(Site));
        // Four pages with the second one spoiled. The links on page 1 (next page, page "2") pass
        // forward over it to Page3.htm, and the previous-page link on page 3 passes back to
        // index.htm.
        auto card = MakeCard(TCardLayout::CertificatePortrait, 4);
        cause.Spoil(*card->GetPage(1)->GetPanel(0));
        AddLinked(*card, 0, 0, TRect{0, 0, 10, 10}, ltNextPage, QString());
        AddLinked(*card, 0, 0, TRect{0, 20, 10, 30}, ltPage, QStringLiteral("2"));
        AddLinked(*card, 2, 0, TRect{0, 0, 10, 10}, ltPreviousPage, QString());

        const TWebSiteReport report = Generator.GenerateSite(*card, 0);

        // Three pages are written and page 2 is reported with the picture name it would have had;
        // neither Image2.jpg nor Page2.htm is written.
        EXPECT_EQ(report.PagesWritten, 3);
        ASSERT_EQ(report.LeftOut.size(), 1u);
        EXPECT_EQ(report.LeftOut[0].Page, 2);
        EXPECT_EQ(report.LeftOut[0].ImageName, QStringLiteral("Image2.jpg"));
        EXPECT_EQ(report.LeftOut[0].Reason, cause.Reason);
        EXPECT_EQ(SiteFiles(), (QStringList{"Image1.jpg", "Image3.jpg", "Image4.jpg", "Page3.htm",
                                            "Page4.htm", "index.htm"}));
        const QString home = Page(QStringLiteral("index.htm"));
        EXPECT_TRUE(home.contains(QStringLiteral("coords=\"0,0,10,10\" href=\"Page3.htm\" alt=\"Page 3\"")));
        EXPECT_TRUE(home.contains(QStringLiteral("coords=\"0,20,10,30\" href=\"Page3.htm\" alt=\"Page 3\"")));
        EXPECT_TRUE(Page(QStringLiteral("Page3.htm")).contains(QStringLiteral("href=\"index.htm\"")));
    }
}

// With the first page left out, the first page written is the home page; the
// files an earlier export made for the pages left out go.
TEST_F(WebGenTest, WithTheFirstPageLeftOutTheFirstPageWrittenIsTheHomePage) {
    // A first, clean export writes all three pages, so its files are on disk before the second
    // export.
    auto card = MakeCard(TCardLayout::CertificatePortrait, 3);
    Generator.GenerateSite(*card, 0);
    ASSERT_EQ(SiteFiles(),
              (QStringList{"Image1.jpg", "Image2.jpg", "Image3.jpg", "Page2.htm", "Page3.htm", "index.htm"}));
    // Page 1 now cannot be drawn, so page 2 becomes the home page and is written as index.htm with
    // Image2.jpg.
    card->GetPage(0)->GetPanel(0)->AddObject(std::make_unique<TUndrawable>());
    AddLinked(*card, 2, 0, TRect{0, 0, 10, 10}, ltFirstPage, QString());
    AddLinked(*card, 2, 0, TRect{0, 20, 10, 30}, ltPreviousPage, QString());

    const TWebSiteReport report = Generator.GenerateSite(*card, 0);

    EXPECT_EQ(report.PagesWritten, 2);
    ASSERT_EQ(report.LeftOut.size(), 1u);
    EXPECT_EQ(report.LeftOut[0].ImageName, QStringLiteral("Image1.jpg"));
    // Image1.jpg and Page2.htm from the first export are removed, since their pages are no longer
    // written under those names.
    EXPECT_EQ(SiteFiles(), (QStringList{"Image2.jpg", "Image3.jpg", "Page3.htm", "index.htm"}));
    EXPECT_TRUE(Page(QStringLiteral("index.htm")).contains(QStringLiteral("src=\"Image2.jpg\"")));
    const QString last = Page(QStringLiteral("Page3.htm"));
    // First-page and previous-page links on page 3 both lead to index.htm, while the alt keeps the
    // document's page number, "Page 2".
    EXPECT_TRUE(last.contains(QStringLiteral("coords=\"0,0,10,10\" href=\"index.htm\" alt=\"Page 2\"")));
    EXPECT_TRUE(last.contains(QStringLiteral("coords=\"0,20,10,30\" href=\"index.htm\" alt=\"Page 2\"")));
}

// Exporting the same card twice, the second time with a link added, must leave exactly the site's
// files, with Page2.htm rewritten to hold the link.
TEST_F(WebGenTest, PublishingAgainReplacesEveryFileWhole) {
    auto card = MakeCard(TCardLayout::CertificatePortrait, 2);
    Generator.GenerateSite(*card, 0);
    AddLinked(*card, 1, 0, TRect{10, 20, 110, 70}, ltFirstPage, QString());

    Generator.GenerateSite(*card, 0);

    // No file of the writing is left beside the site's own.
    EXPECT_EQ(SiteFiles(), (QStringList{"Image1.jpg", "Image2.jpg", "Page2.htm", "index.htm"}));
    EXPECT_TRUE(Page(QStringLiteral("Page2.htm")).contains(QStringLiteral("href=\"index.htm\"")));
}

// Exporting over an earlier, longer export removes the pages and pictures it
// wrote (known by their names and markup, whatever names it chose) and keeps
// the folder's other files, among them files named like the export's.
TEST_F(WebGenTest, ExportingOverALongerExportRemovesItsFilesAndKeepsTheOthers) {
    // The first export uses default.html names, so the second export, with index.htm names, must
    // recognise the first one's files by their other names.
    Generator.SetNameIndex(1);
    Generator.SetExtensionIndex(1);
    auto longer = MakeCard(TCardLayout::CertificatePortrait, 4);
    Generator.GenerateSite(*longer, 0);
    ASSERT_EQ(SiteFiles(), (QStringList{"Image1.jpg", "Image2.jpg", "Image3.jpg", "Image4.jpg", "Page2.html",
                                        "Page3.html", "Page4.html", "default.html"}));
    // A page of the export's former markup, and the user's own files.
    Dir.WriteFile(QStringLiteral("site/Page6.htm"),
                  QByteArray("<HTML>\r\n<HEAD>\r\n<TITLE></TITLE>\r\n</HEAD>\r\n<BODY>\r\n"
                             "<IMG src=\"Image6.jpg\" usemap=\"#map1\" alt=\"Image6.jpg\" border=0>\r\n"
                             "</BODY>\r\n</HTML>\r\n"));
    // Page6.htm above, in the export's former upper-case markup, and Image6.jpg are both counted
    // as the export's and replaced. Image7.jpg, Page9.htm with its own markup, and Page2.html.bak
    // are kept.
    Dir.WriteFile(QStringLiteral("site/Image6.jpg"), QByteArray("picture"));
    Dir.WriteFile(QStringLiteral("site/notes.txt"), QByteArray("mine"));
    Dir.WriteFile(QStringLiteral("site/Page9.htm"), QByteArray("<!DOCTYPE html><title>mine</title>"));
    Dir.WriteFile(QStringLiteral("site/Image7.jpg"), QByteArray("mine"));
    Dir.WriteFile(QStringLiteral("site/Page2.html.bak"), QByteArray("mine"));

    Generator.SetNameIndex(0);
    Generator.SetExtensionIndex(0);
    auto shorter = MakeCard(TCardLayout::CertificatePortrait, 2);
    // FilesToReplace is called before generating and returns full paths sorted by name. It
    // includes the old export's files and the pictures the new export overwrites.
    const QStringList replaced = Generator.FilesToReplace(Site, *shorter, 0);
    Generator.GenerateSite(*shorter, 0);

    QStringList expected;
    for (const char* name : {"Image1.jpg", "Image2.jpg", "Image3.jpg", "Image4.jpg", "Image6.jpg", "Page2.html",
                             "Page3.html", "Page4.html", "Page6.htm", "default.html"})
        expected.append(QDir(Site).filePath(QString::fromLatin1(name)));
    EXPECT_EQ(replaced, expected);
    EXPECT_EQ(SiteFiles(), (QStringList{"Image1.jpg", "Image2.jpg", "Image7.jpg", "Page2.htm", "Page2.html.bak",
                                        "Page9.htm", "index.htm", "notes.txt"}));
    // A folder that holds nothing of an export gives an empty list.
    EXPECT_TRUE(Generator.FilesToReplace(Dir.File(QStringLiteral("elsewhere")), *shorter, 0).isEmpty());
}

// A picture with see-through pixels shows what lies below it, or the page's
// white, in the page's picture.
TEST_F(WebGenTest, ASeeThroughPictureShowsWhatLiesBelowIt) {
    // The first see-through picture lies over a red probe; the second lies over bare page.
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    AddProbe(*card, 0, 0, TRect{100, 100, 500, 500}, clRed);
    AddSeeThroughPicture(*card, 0, 0, TRect{100, 100, 500, 500}, qRgb(0, 0, 255));
    AddSeeThroughPicture(*card, 0, 0, TRect{100, 600, 500, 1000}, qRgb(0, 0, 255));

    Generator.GenerateSite(*card, 0);

    // One pixel a hundredth of an inch.
    QImage picture(QDir(Site).filePath(QStringLiteral("Image1.jpg")));
    ASSERT_FALSE(picture.isNull());
    // At (200, 300) the picture shows its blue pixels; at (400, 300) its see-through pixels show
    // the red probe below; at (400, 800) they show the page's white.
    const QRgb blue = picture.pixel(200, 300);
    EXPECT_TRUE(qBlue(blue) > 200 && qRed(blue) < 70 && qGreen(blue) < 70);
    EXPECT_TRUE(Reddish(picture.pixel(400, 300)));
    EXPECT_TRUE(Whitish(picture.pixel(400, 800)));
}

} // namespace

} // namespace brevanto
