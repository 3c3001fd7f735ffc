// The exported web site as a browser sees it: each page read by an HTML5 parser
// (gumbo) and checked by strict HTML5 checkers (html5lib in strict mode, tidy),
// and the pages shown by a headless browser from Debian (chromium).
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/web/WebGen.h"
#include "tests/editor/PrintTestSupport.h"

#include <gumbo.h>
#include <map>
#include <memory>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace brevanto {

namespace {

using TAttributes = std::map<QString, QString>;

// One element of a parsed page: its tag and attributes, as the parser gives them.
struct TElement {
    QString Tag;
    TAttributes Attributes;
};

// Parses a page with gumbo and keeps every element in a flat list in document order, so tests can
// pick elements by tag without walking the tree.
class TParsedPage {
public:
    explicit TParsedPage(const QByteArray& html) {
        // The custom deleter frees the gumbo tree when the constructor returns. Collect has
        // already copied every tag and attribute into Qt strings by then, so nothing refers to the
        // tree afterwards.
        std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> output(
            gumbo_parse_with_options(&kGumboDefaultOptions, html.constData(), size_t(html.size())),
            [](GumboOutput* o) { gumbo_destroy_output(&kGumboDefaultOptions, o); });
        Collect(output->root);
    }

    // Returns copies of the elements with this normalized tag, in document order; tags gumbo does
    // not know match only "unknown".
    QList<TElement> Elements(const QString& tag) const {
        QList<TElement> found;
        for (const TElement& e : FElements) {
            if (e.Tag == tag)
                found.append(e);
        }
        return found;
    }

private:
    // Depth-first pre-order: each element is appended before its children, so the list follows the
    // order in which tags open in the page. Text and other non-element nodes are skipped.
    void Collect(const GumboNode* node) {
        if (node->type != GUMBO_NODE_ELEMENT)
            return;
        const GumboElement& element = node->v.element;
        TElement e;
        e.Tag = QString::fromUtf8(gumbo_normalized_tagname(element.tag));
        // gumbo_normalized_tagname gives an empty name for tags gumbo does not know, so they are
        // listed under "unknown" instead.
        if (element.tag == GUMBO_TAG_UNKNOWN)
            e.Tag = QStringLiteral("unknown");
        for (unsigned i = 0; i < element.attributes.length; ++i) {
            const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
            // If two attributes share a name, the later one replaces the earlier one in the map.
            e.Attributes[QString::fromUtf8(attribute->name)] = QString::fromUtf8(attribute->value);
        }
        FElements.append(e);
        for (unsigned i = 0; i < element.children.length; ++i)
            Collect(static_cast<const GumboNode*>(element.children.data[i]));
    }

    QList<TElement> FElements;
};

// A link put on an object, and the href and alternative text the page must
// give it.
struct TLinkCase {
    // The page number starts at 1; AddLinks turns it into the 0-based index that AddProbe takes.
    int Page;
    TLinkType Type;
    QString Target;
    // Href and Alt are empty where a test checks links only through the browser.
    QString Href;
    QString Alt;
};

// A checker's findings on the pages: empty when every page passes.
struct TCheckRun {
    // -1 also marks a checker that timed out or did not exit normally.
    int ExitCode = -1;
    QString Output;
};

// Runs a checker with stderr merged into stdout, so all its findings come back as one text, and
// waits at most 120000 ms.
TCheckRun RunChecker(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return TCheckRun{-1, QStringLiteral("%1 did not finish").arg(program)};
    // A crash reports -1 instead of whatever exitCode holds.
    return TCheckRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                     QString::fromUtf8(process.readAll())};
}

// html5lib in strict mode raises at the first parse error of a page: a
// missing or wrong DOCTYPE, misnested or unclosed markup, stray characters.
const char* const Html5libCheck = R"(
import sys
import html5lib
for name in sys.argv[1:]:
    try:
        with open(name, 'rb') as page:
            html5lib.HTMLParser(strict=True).parse(page)
    except Exception as error:
        print(name + ': ' + str(error))
)";

// A page beside the site that shows each page in a frame and, once all are
// loaded, lists what the browser made of them: each page's title, whether each
// image was shown, and every link as the browser resolved it.
QByteArray BrowserHarness(const QStringList& pages) {
    // Frames load the pages through the relative path site/, so the harness must be written in the
    // folder that holds the site folder. The script runs on the window's load event, which fires
    // after every frame has loaded, and writes its lines into a pre element with id result that
    // the DOM dump will contain.
    QByteArray html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>harness</title></head><body>\n";
    for (const QString& page : pages)
        html += "<iframe src=\"site/" + page.toUtf8() + "\"></iframe>\n";
    html += R"(<script>
window.addEventListener('load', function () {
  var lines = [];
  for (const frame of document.querySelectorAll('iframe')) {
    var d = frame.contentDocument;
    if (!d) { lines.push('unreadable ' + frame.getAttribute('src')); continue; }
    lines.push('page ' + frame.getAttribute('src') + ' ' + d.title);
    for (const image of d.images)
      lines.push((image.complete && image.naturalWidth > 0 ? 'shown ' : 'broken ') + image.src);
    for (const link of d.querySelectorAll('[href]'))
      lines.push('link ' + link.href);
  }
  var result = document.createElement('pre');
  result.id = 'result';
  result.textContent = lines.join('\n');
  document.body.appendChild(result);
});
</script></body></html>
)";
    return html;
}

// The text of the harness's result in the browser's dump of its page.
QStringList HarnessResult(const QString& dump) {
    // The opening marker is 17 characters long, hence the offset of 17 below.
    const qsizetype start = dump.indexOf(QStringLiteral("<pre id=\"result\">"));
    // The closing tag is searched from the start marker onward, so the first closing tag after the
    // result is taken.
    const qsizetype end = dump.indexOf(QStringLiteral("</pre>"), start);
    // Either marker missing gives an empty list, which the caller asserts against.
    if (start < 0 || end < 0)
        return {};
    QString text = dump.mid(start + 17, end - start - 17);
    // The dump escapes <, > and & in text. &amp; is undone last so that "&amp;lt;" becomes "&lt;"
    // and not "<".
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text.split(u'\n');
}

class WebSiteBrowserTest : public CardPrintTest {
protected:
    void SetUp() override {
        CardPrintTest::SetUp();
        // The site is written into a site subfolder of the test folder, which the harness reaches
        // by that relative path.
        Site = Dir.File(QStringLiteral("site"));
        ASSERT_TRUE(Generator.SetFolder(Site));
    }

    QByteArray Read(const QString& name) const {
        QFile file(QDir(Site).filePath(name));
        // A page that cannot be opened reads as empty, so it fails the checks that follow instead
        // of stopping the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Puts each link on an object of its page, one below the other; gives the
    // links of each page in their order.
    std::map<int, QList<TLinkCase>> AddLinks(TCard& card, const QList<TLinkCase>& links) {
        std::map<int, QList<TLinkCase>> byPage;
        for (const TLinkCase& link : links) {
            // Row counts the links already placed on this page. The third link on a page (row 2)
            // gets the rectangle 50,170,250,220, 60 units below the one before, so the areas never
            // overlap.
            const int row = int(byPage[link.Page].size());
            TPrintProbe& probe =
                AddProbe(card, link.Page - 1, 0, TRect{50, 50 + row * 60, 250, 100 + row * 60}, clRed);
            probe.LinkType = link.Type;
            probe.LinkTarget = link.Target;
            byPage[link.Page].append(link);
        }
        return byPage;
    }

    TWebPageGenerator Generator;
    QString Site;
};

// Generates a three-page site and checks each page. A page has no script element and exactly one
// image with its map. It has one area for each link, in the order the links were added, and each
// area carries only shape, coords, alt and href. Hrefs percent-encode quotes, angle brackets,
// spaces and non-ASCII letters, and file paths become file URLs, while alt keeps the target as
// typed. A next-page link on page 3, and page "12" of a 3-page site, both lead to Page3.htm.
TEST_F(WebSiteBrowserTest, EveryAreaOfEveryPageLinksWhereItsObjectSays) {
    auto card = MakeCard(TCardLayout::CertificatePortrait, 3);
    const QList<TLinkCase> links{
        {1, ltWebAddress, "https://x", "https://x", "https://x"},
        {1, ltEmail, "mailto:someone@example.com", "mailto:someone@example.com", "mailto:someone@example.com"},
        {1, ltFile, "/home/user/Price list.pdf", "file:///home/user/Price%20list.pdf", "/home/user/Price list.pdf"},
        {1, ltWebAddress, "http://x/\"><script>alert(1)</script>", "http://x/%22%3E%3Cscript%3Ealert(1)%3C/script%3E",
         "http://x/\"><script>alert(1)</script>"},
        {1, ltFile, "/tmp/a'b&c<d>.txt", "file:///tmp/a'b&c%3Cd%3E.txt", "/tmp/a'b&c<d>.txt"},
        {1, ltFile, "/home/user/Caf\u00e9 menu.pdf", "file:///home/user/Caf%C3%A9%20menu.pdf",
         "/home/user/Caf\u00e9 menu.pdf"},
        {1, ltPreviousPage, "", "index.htm", "Page 1"},
        {1, ltNextPage, "", "Page2.htm", "Page 2"},
        {2, ltPreviousPage, "", "index.htm", "Page 1"},
        {2, ltLastPage, "", "Page3.htm", "Page 3"},
        {2, ltPage, "3", "Page3.htm", "Page 3"},
        {3, ltPreviousPage, "", "Page2.htm", "Page 2"},
        {3, ltNextPage, "", "Page3.htm", "Page 3"},
        {3, ltFirstPage, "", "index.htm", "Page 1"},
        {3, ltPage, "12", "Page3.htm", "Page 3"},
    };
    std::map<int, QList<TLinkCase>> byPage = AddLinks(*card, links);

    Generator.GenerateSite(*card, 0);

    // The first page is written as index.htm and later pages as PageN.htm.
    const QStringList pages{"index.htm", "Page2.htm", "Page3.htm"};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(pages[n - 1].toStdString());
        const TParsedPage page(Read(pages[n - 1]));
        EXPECT_TRUE(page.Elements(QStringLiteral("script")).isEmpty());
        const QList<TElement> images = page.Elements(QStringLiteral("img"));
        ASSERT_EQ(images.size(), 1);
        // Pictures are numbered like their pages, starting at Image1.jpg.
        EXPECT_EQ(images[0].Attributes.at("src"), QStringLiteral("Image%1.jpg").arg(n));
        EXPECT_EQ(images[0].Attributes.at("usemap"), QStringLiteral("#map1"));
        EXPECT_EQ(images[0].Attributes.at("alt"), QStringLiteral("Untitled, page %1").arg(n));
        EXPECT_TRUE(QFileInfo::exists(QDir(Site).filePath(images[0].Attributes.at("src"))));
        const QList<TElement> maps = page.Elements(QStringLiteral("map"));
        ASSERT_EQ(maps.size(), 1);
        EXPECT_EQ(maps[0].Attributes.at("name"), QStringLiteral("map1"));
        const QList<TElement> areas = page.Elements(QStringLiteral("area"));
        const QList<TLinkCase>& expected = byPage[n];
        ASSERT_EQ(areas.size(), expected.size());
        for (int i = 0; i < areas.size(); ++i) {
            const TAttributes& a = areas[i].Attributes;
            EXPECT_EQ(a.size(), 4u) << "shape, coords, alt and href only";
            EXPECT_EQ(a.at("shape"), QStringLiteral("rect"));
            // The expected coordinates come from item i of panel 0, which holds only if the areas
            // are written in the order their objects were added.
            const TRect r = TWebPageGenerator::PictureRect(
                card->GetPage(n - 1)->GetPanel(0)->GetItem(i)->GetScreenRect());
            EXPECT_EQ(a.at("coords"),
                      QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom));
            EXPECT_EQ(a.at("href"), expected[i].Href);
            EXPECT_EQ(a.at("alt"), expected[i].Alt);
            // Every link to a page of the site names a page that was written.
            if (expected[i].Type >= ltPreviousPage)
                EXPECT_TRUE(QFileInfo::exists(QDir(Site).filePath(a.at("href"))))
                    << a.at("href").toStdString();
            else
                EXPECT_FALSE(a.at("href").startsWith(QStringLiteral("http://http")));
            // Parsing in strict mode and encoding fully must give back the same text, so the href
            // is already a complete, fully encoded URL.
            EXPECT_EQ(a.at("href"), QUrl(a.at("href"), QUrl::StrictMode).toString(QUrl::FullyEncoded))
                << "a proper URL";
        }
    }
}

// The browser draws the home page's picture where the page puts it (the body's
// margin of 8 pixels from the top-left), pixel for pixel what was exported.
TEST_F(WebSiteBrowserTest, AHeadlessBrowserShowsTheExportedPicture) {
    const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    ASSERT_FALSE(browser.isEmpty()) << "chromium is installed by scripts/install-deps.sh";
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    const TPoint size = card->GetPage(0)->GetPanel(0)->Size();
    // A red quarter at the top left, a blue quarter at the bottom right and a lime square near the
    // bottom left, so the sample grid crosses colour edges.
    AddProbe(*card, 0, 0, TRect{0, 0, size.X / 2, size.Y / 2}, clRed);
    AddProbe(*card, 0, 0, TRect{size.X / 2, size.Y / 2, size.X, size.Y}, clBlue);
    AddProbe(*card, 0, 0, TRect{100, size.Y - 300, 300, size.Y - 100}, clLime);
    Generator.GenerateSite(*card, 0);
    const QImage picture(QDir(Site).filePath(QStringLiteral("Image1.jpg")));
    ASSERT_FALSE(picture.isNull());

    const QString shot = Dir.File(QStringLiteral("shot.png"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Scale factor 1 keeps one picture pixel per screen pixel, and hidden scrollbars cover none of
    // them. The window is 40 larger than the panel each way, which leaves room for the 8-pixel
    // margin and white beyond the picture. A separate user data folder keeps the browser profile
    // inside the test folder.
    process.start(browser,
                  {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                   QStringLiteral("--disable-gpu"), QStringLiteral("--hide-scrollbars"),
                   QStringLiteral("--force-device-scale-factor=1"),
                   QStringLiteral("--user-data-dir=") + Dir.File(QStringLiteral("browser")),
                   QStringLiteral("--window-size=%1,%2").arg(size.X + 40).arg(size.Y + 40),
                   QStringLiteral("--screenshot=") + shot,
                   QUrl::fromLocalFile(QDir(Site).filePath(QStringLiteral("index.htm"))).toString()});
    ASSERT_TRUE(process.waitForFinished(120000)) << "the browser did not finish";
    const QImage screen(shot);
    ASSERT_FALSE(screen.isNull()) << process.readAll().toStdString();

    int compared = 0;
    // Samples every 25th pixel starting at 5, shifted by the body's 8-pixel margin. A tolerance of
    // 24 per channel allows small differences in how the browser decodes and draws the JPEG.
    for (int y = 5; y < picture.height(); y += 25) {
        for (int x = 5; x < picture.width(); x += 25) {
            const QColor want(picture.pixel(x, y));
            const QColor got(screen.pixel(x + 8, y + 8));
            ASSERT_NEAR(got.red(), want.red(), 24) << x << "," << y;
            ASSERT_NEAR(got.green(), want.green(), 24) << x << "," << y;
            ASSERT_NEAR(got.blue(), want.blue(), 24) << x << "," << y;
            ++compared;
        }
    }
    // More than 1000 samples shows that the grid covered a picture of real size.
    EXPECT_GT(compared, 1000);
    // Beyond the picture the page is the browser's white.
    EXPECT_EQ(QColor(screen.pixel(size.X + 20, 20)), QColor(Qt::white));
}

// Every page of a site holding every kind of link passes strict HTML5 checks,
// and a browser shows each page with its picture, resolves every link to a page
// of the site, an existing file or a web or mail address, and finds no script.
TEST_F(WebSiteBrowserTest, ThePagesAreStrictHtml5AndEveryLinkResolvesInABrowser) {
    // python3 is looked up only in /usr/bin, so the system interpreter is used rather than one
    // found earlier on PATH.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    const QString browser = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    ASSERT_FALSE(python.isEmpty() || tidy.isEmpty() || browser.isEmpty())
        << "python3-html5lib, tidy and chromium are installed by scripts/install-deps.sh";
    auto card = MakeCard(TCardLayout::CertificatePortrait, 3);
    // The page titles come from the card's file name: each title must be this name without its
    // extension, ampersand included.
    card->FileName = Dir.File(QStringLiteral("Spring sale & more.DTP"));
    // A space, a non-ASCII letter and # in the linked file's name exercise URL encoding, since an
    // unencoded # would start a fragment.
    const QString linkedFile = Dir.WriteFile(QStringLiteral("files/Price list \u00fc #2.pdf"), QByteArray("%PDF"));
    // Href and Alt are left empty because these links are judged by what the browser resolves.
    const QList<TLinkCase> links{
        {1, ltWebAddress, "https://example.com/a b?x=1&y=2", "", ""},
        {1, ltEmail, "someone@example.com", "", ""},
        {1, ltFile, linkedFile, "", ""},
        {1, ltWebAddress, linkedFile, "", ""},
        {1, ltWebAddress, "javascript:alert(document.cookie)", "", ""},
        {1, ltNextPage, "", "", ""},
        {2, ltPage, "3", "", ""},
        {2, ltEmail, "javascript:alert(1)//mailto:", "", ""},
        {2, ltPreviousPage, "", "", ""},
        {3, ltFirstPage, "", "", ""},
        {3, ltFile, QUrl::fromLocalFile(linkedFile).toString(), "", ""},
        {3, ltWebAddress, "data:text/html,<script>alert(1)</script>", "", ""},
    };
    AddLinks(*card, links);

    const TWebSiteReport report = Generator.GenerateSite(*card, 0);

    EXPECT_EQ(report.PagesWritten, 3);
    // The javascript: web address, the e-mail holding javascript: and the data: address are the
    // three left out.
    EXPECT_EQ(report.LeftOutLinks.size(), 3u);
    const QStringList pages{"index.htm", "Page2.htm", "Page3.htm"};
    QStringList files;
    for (const QString& page : pages) {
        files.append(QDir(Site).filePath(page));
        // A left-out link must not reach the page text in any letter case.
        EXPECT_FALSE(Read(page).toLower().contains("javascript:")) << page.toStdString();
        EXPECT_FALSE(Read(page).toLower().contains("data:")) << page.toStdString();
    }

    // One interpreter run checks every page, printing a line for each failing page, so exit code 0
    // with empty output means all of them parsed.
    const TCheckRun html5lib = RunChecker(python, QStringList{QStringLiteral("-c"), QString::fromUtf8(Html5libCheck)} + files);
    EXPECT_EQ(html5lib.ExitCode, 0) << html5lib.Output.toStdString();
    EXPECT_TRUE(html5lib.Output.trimmed().isEmpty()) << html5lib.Output.toStdString();
    for (const QString& file : files) {
        // -q leaves out non-essential output and -e prints only errors and warnings. Tidy exits
        // with 0 only when it finds neither.
        const TCheckRun checked = RunChecker(tidy, {QStringLiteral("-q"), QStringLiteral("-e"),
                                                    QStringLiteral("-utf8"), file});
        EXPECT_EQ(checked.ExitCode, 0) << file.toStdString() << "\n" << checked.Output.toStdString();
        EXPECT_TRUE(checked.Output.trimmed().isEmpty()) << file.toStdString() << "\n" << checked.Output.toStdString();
    }

    const QString harness = Dir.WriteFile(QStringLiteral("harness.htm"), BrowserHarness(pages));
    // --allow-file-access-from-files lets the harness script read the frames' documents over file
    // URLs; without it a frame has no readable document and is listed as unreadable. --dump-dom
    // prints the DOM after load, which includes the result element.
    const TCheckRun shown = RunChecker(
        browser, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                  QStringLiteral("--allow-file-access-from-files"),
                  QStringLiteral("--user-data-dir=") + Dir.File(QStringLiteral("browser")),
                  QStringLiteral("--dump-dom"), QUrl::fromLocalFile(harness).toString()});
    const QStringList seen = HarnessResult(shown.Output);
    ASSERT_FALSE(seen.isEmpty()) << shown.Output.toStdString();
    int shownImages = 0;
    int resolved = 0;
    QStringList schemes;
    for (const QString& line : seen) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_FALSE(line.startsWith(QStringLiteral("unreadable")));
        EXPECT_FALSE(line.startsWith(QStringLiteral("broken")));
        EXPECT_FALSE(line.contains(QStringLiteral("javascript:"), Qt::CaseInsensitive));
        if (line.startsWith(QStringLiteral("page "))) {
            // Each title is the card's file name without its extension.
            EXPECT_TRUE(line.endsWith(QStringLiteral(" Spring sale & more")));
        }
        if (line.startsWith(QStringLiteral("shown ")))
            ++shownImages;
        if (!line.startsWith(QStringLiteral("link ")))
            continue;
        // mid(5) drops "link ", and strict parsing rejects anything that is not a valid URL.
        const QUrl url(line.mid(5), QUrl::StrictMode);
        ASSERT_TRUE(url.isValid());
        schemes.append(url.scheme());
        // File links, including the links between pages, must name a file that exists.
        if (url.isLocalFile()) {
            EXPECT_TRUE(QFileInfo(url.toLocalFile()).isFile()) << "the link leads to a file that is there";
            ++resolved;
        } else {
            // Any other link must be https with a host, or mailto.
            EXPECT_TRUE(url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("mailto"));
            EXPECT_FALSE(url.scheme() == QLatin1String("https") && url.host().isEmpty());
        }
    }
    EXPECT_EQ(shownImages, 3);
    // The three links to the file and the four links between the pages.
    EXPECT_EQ(resolved, 7);
    schemes.removeDuplicates();
    schemes.sort();
    // The sorted, unique schemes must be exactly file, https and mailto, so no other scheme
    // reached the browser.
    EXPECT_EQ(schemes, (QStringList{"file", "https", "mailto"}));
}

} // namespace

} // namespace brevanto
