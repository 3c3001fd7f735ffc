// The exported web site as a browser sees it: each page read by an HTML5 parser
// (gumbo), and the home page shown by a headless browser from Debian (chromium).
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "editor/WebGen.h"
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

class TParsedPage {
public:
    explicit TParsedPage(const QByteArray& html) {
        std::unique_ptr<GumboOutput, void (*)(GumboOutput*)> output(
            gumbo_parse_with_options(&kGumboDefaultOptions, html.constData(), size_t(html.size())),
            [](GumboOutput* o) { gumbo_destroy_output(&kGumboDefaultOptions, o); });
        Collect(output->root);
    }

    QList<TElement> Elements(const QString& tag) const {
        QList<TElement> found;
        for (const TElement& e : FElements) {
            if (e.Tag == tag)
                found.append(e);
        }
        return found;
    }

private:
    void Collect(const GumboNode* node) {
        if (node->type != GUMBO_NODE_ELEMENT)
            return;
        const GumboElement& element = node->v.element;
        TElement e;
        e.Tag = QString::fromUtf8(gumbo_normalized_tagname(element.tag));
        if (element.tag == GUMBO_TAG_UNKNOWN)
            e.Tag = QStringLiteral("unknown");
        for (unsigned i = 0; i < element.attributes.length; ++i) {
            const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
            e.Attributes[QString::fromUtf8(attribute->name)] = QString::fromUtf8(attribute->value);
        }
        FElements.append(e);
        for (unsigned i = 0; i < element.children.length; ++i)
            Collect(static_cast<const GumboNode*>(element.children.data[i]));
    }

    QList<TElement> FElements;
};

// A link put on an object, and the href the page must give it.
struct TLinkCase {
    int Page;
    TLinkType Type;
    QString Target;
    QString Href;
};

class WebSiteBrowserTest : public CardPrintTest {
protected:
    void SetUp() override {
        CardPrintTest::SetUp();
        Site = Dir.File(QStringLiteral("site"));
        ASSERT_TRUE(Generator.SetFolder(Site));
    }

    QByteArray Read(const QString& name) const {
        QFile file(QDir(Site).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TWebPageGenerator Generator;
    QString Site;
};

TEST_F(WebSiteBrowserTest, EveryAreaOfEveryPageLinksWhereItsObjectSays) {
    auto card = MakeCard(TCardLayout::CertificatePortrait, 3);
    const QList<TLinkCase> links{
        {1, ltWebAddress, "https://x", "https://x"},
        {1, ltEmail, "mailto:someone@example.com", "mailto:someone@example.com"},
        {1, ltFile, "/home/user/Price list.pdf", "/home/user/Price list.pdf"},
        {1, ltWebAddress, "http://x/\"><script>alert(1)</script>", "http://x/\"><script>alert(1)</script>"},
        {1, ltFile, "a'b&c<d>.txt", "a'b&c<d>.txt"},
        {1, ltFile, "/home/user/Caf\u00e9 menu.pdf", "/home/user/Caf\u00e9 menu.pdf"},
        {1, ltPreviousPage, "", "index.htm"},
        {1, ltNextPage, "", "Page2.htm"},
        {2, ltPreviousPage, "", "index.htm"},
        {2, ltLastPage, "", "Page3.htm"},
        {2, ltPage, "3", "Page3.htm"},
        {3, ltPreviousPage, "", "Page2.htm"},
        {3, ltNextPage, "", "Page3.htm"},
        {3, ltFirstPage, "", "index.htm"},
        {3, ltPage, "12", "Page3.htm"},
    };
    std::map<int, QList<TLinkCase>> byPage;
    for (const TLinkCase& link : links) {
        const int row = int(byPage[link.Page].size());
        TPrintProbe& probe =
            AddProbe(*card, link.Page - 1, 0, TRect{50, 50 + row * 60, 250, 100 + row * 60}, clRed);
        probe.LinkType = link.Type;
        probe.LinkTarget = link.Target;
        byPage[link.Page].append(link);
    }

    Generator.GenerateSite(*card, 0);

    const QStringList pages{"index.htm", "Page2.htm", "Page3.htm"};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(pages[n - 1].toStdString());
        const TParsedPage page(Read(pages[n - 1]));
        EXPECT_TRUE(page.Elements(QStringLiteral("script")).isEmpty());
        const QList<TElement> images = page.Elements(QStringLiteral("img"));
        ASSERT_EQ(images.size(), 1);
        EXPECT_EQ(images[0].Attributes.at("src"), QStringLiteral("Image%1.jpg").arg(n));
        EXPECT_EQ(images[0].Attributes.at("usemap"), QStringLiteral("#map1"));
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
            const TRect r = TWebPageGenerator::PictureRect(
                card->GetPage(n - 1)->GetPanel(0)->GetItem(i)->GetScreenRect());
            EXPECT_EQ(a.at("coords"),
                      QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom));
            EXPECT_EQ(a.at("href"), expected[i].Href);
            EXPECT_EQ(a.at("alt"), expected[i].Href);
            // Every link to a page of the site names a page that was written.
            if (expected[i].Type >= ltPreviousPage)
                EXPECT_TRUE(QFileInfo::exists(QDir(Site).filePath(a.at("href"))))
                    << a.at("href").toStdString();
            else
                EXPECT_FALSE(a.at("href").startsWith(QStringLiteral("http://http")));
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
    AddProbe(*card, 0, 0, TRect{0, 0, size.X / 2, size.Y / 2}, clRed);
    AddProbe(*card, 0, 0, TRect{size.X / 2, size.Y / 2, size.X, size.Y}, clBlue);
    AddProbe(*card, 0, 0, TRect{100, size.Y - 300, 300, size.Y - 100}, clLime);
    Generator.GenerateSite(*card, 0);
    const QImage picture(QDir(Site).filePath(QStringLiteral("Image1.jpg")));
    ASSERT_FALSE(picture.isNull());

    const QString shot = Dir.File(QStringLiteral("shot.png"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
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
    EXPECT_GT(compared, 1000);
    // Beyond the picture the page is the browser's white.
    EXPECT_EQ(QColor(screen.pixel(size.X + 20, 20)), QColor(Qt::white));
}

} // namespace

} // namespace brevanto
