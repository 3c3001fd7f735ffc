/*
 * Tests how icons are found in freedesktop-style icon themes and how lookups fall back when a
 * theme lacks them. The fixture writes two themes into a temporary folder, "fixture" inheriting
 * "parent", and points QIcon's theme lookup only at that folder; it restores Qt's settings
 * afterwards. The cases check that ThemeIcon offers each PNG size a theme has and draws from the
 * nearest one. They check that TIconThemeFiles takes PNGs only from the first theme holding the
 * name, and none when that theme also has an SVG. They cover style-icon and less-specific-name
 * fallbacks, WindowIcon's dropping of the largest sizes, and TPngStandardIconStyle matching Qt's
 * extension-button icons.
 */
#include "foundation/winutil/IconThemeFiles.h"
#include "foundation/winutil/PngStandardIconStyle.h"
#include "foundation/winutil/ThemeIcons.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QBuffer>
#include <QIcon>
#include <QImage>

namespace {

// Two icon themes in a folder of their own: "fixture", which inherits "parent".
// Each PNG is filled with one colour, so that a pixmap tells which file it came from.
class ThemeIconsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ThemeIcon(QStringLiteral("document-new")); // the program's own theme set-up runs first
        // The settings are saved only after that set-up, so TearDown restores what the program
        // chose and later tests still see the program's theme.
        FSearchPaths = QIcon::themeSearchPaths();
        FTheme = QIcon::themeName();
        FFallback = QIcon::fallbackThemeName();
        WriteIndex(QStringLiteral("fixture"), QStringLiteral("Inherits=parent\n"));
        WriteIndex(QStringLiteral("parent"), QString());
        // Only the temporary folder is searched and no fallback theme is set, so nothing installed
        // on the machine can answer a lookup.
        QIcon::setThemeSearchPaths({FDir.Path()});
        QIcon::setThemeName(QStringLiteral("fixture"));
        QIcon::setFallbackThemeName(QString());
    }
    void TearDown() override {
        QIcon::setThemeSearchPaths(FSearchPaths);
        QIcon::setThemeName(FTheme);
        QIcon::setFallbackThemeName(FFallback);
    }

    // The Directories line lists fixed folders for 16, 32, 48 and 512 pixels and one scalable
    // folder at nominal size 48. A non-empty inherits text must end in a newline, since it is
    // pasted directly before that line.
    void WriteIndex(const QString& theme, const QString& inherits) {
        FDir.WriteFile(theme + QStringLiteral("/index.theme"),
                       (QStringLiteral("[Icon Theme]\nName=") + theme + QLatin1Char('\n') + inherits +
                        QStringLiteral("Directories=16x16/apps,32x32/apps,48x48/apps,512x512/apps,scalable/apps\n\n"
                                       "[16x16/apps]\nSize=16\nType=Fixed\n\n"
                                       "[32x32/apps]\nSize=32\nType=Fixed\n\n"
                                       "[48x48/apps]\nSize=48\nType=Fixed\n\n"
                                       "[512x512/apps]\nSize=512\nType=Fixed\n\n"
                                       "[scalable/apps]\nSize=48\nType=Scalable\n"))
                           .toUtf8());
    }
    // The file goes to <theme>/<size>x<size>/apps/<name>.png, and one colour fills it, so the
    // centre pixel of a drawn pixmap tells which file was used. ASSERT_TRUE inside this void
    // helper ends only the helper on failure, not the calling test.
    void WritePng(const QString& theme, int size, const QString& name, QColor colour) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "PNG"));
        FDir.WriteFile(QStringLiteral("%1/%2x%2/apps/%3.png").arg(theme).arg(size).arg(name), bytes);
    }
    // The SVG is empty at 48×48 unless drawing supplies content. Calling again with new content
    // overwrites the same file.
    void WriteSvg(const QString& theme, const QString& name, const QByteArray& drawing = QByteArray()) {
        FDir.WriteFile(theme + QStringLiteral("/scalable/apps/") + name + QStringLiteral(".svg"),
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\">" + drawing +
                           "</svg>");
    }
    // Sorted so that comparisons do not depend on the order in which the files were listed.
    static QList<int> SizesOf(const QList<TIconFile>& files) {
        QList<int> sizes;
        for (const TIconFile& file : files)
            sizes.append(file.Size);
        std::sort(sizes.begin(), sizes.end());
        return sizes;
    }

    TempDir FDir;
    QStringList FSearchPaths;
    QString FTheme;
    QString FFallback;
};

TEST_F(ThemeIconsTest, AThemedPngIconOffersEachSizeOfTheThemeAndDrawsFromTheNearestFile) {
    WritePng(QStringLiteral("fixture"), 16, QStringLiteral("brevanto-test"), Qt::red);
    WritePng(QStringLiteral("fixture"), 48, QStringLiteral("brevanto-test"), Qt::blue);

    const QIcon icon = ThemeIcon(QStringLiteral("brevanto-test"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.name(), QStringLiteral("brevanto-test"));
    QList<QSize> sizes = icon.availableSizes();
    // availableSizes has no promised order, so the sizes are sorted by width before comparing.
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(sizes, (QList<QSize>{QSize(16, 16), QSize(48, 48)}));

    // Asking for 20 picks the 16 file and asking for 96 picks the 48 file; each is drawn at the
    // file's own size, never scaled up. Asking for 40 picks the 48 file scaled down to 40.
    const struct {
        int Asked;
        int Side;
        QColor Colour;
    } cases[] = {{16, 16, Qt::red}, {20, 16, Qt::red}, {48, 48, Qt::blue},
                 {40, 40, Qt::blue}, {96, 48, Qt::blue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Asked);
        const QImage image = icon.pixmap(QSize(c.Asked, c.Asked), 1.0).toImage();
        EXPECT_EQ(image.size(), QSize(c.Side, c.Side));
        EXPECT_EQ(image.pixelColor(c.Side / 2, c.Side / 2), c.Colour);
    }
    // The disabled look comes from the style: not the normal picture.
    EXPECT_NE(icon.pixmap(QSize(16, 16), 1.0, QIcon::Disabled).toImage().pixelColor(8, 8), QColor(Qt::red));
}

TEST_F(ThemeIconsTest, TheFirstThemeWithTheNameServesItsPngFilesOrLeavesItToQt) {
    WritePng(QStringLiteral("parent"), 16, QStringLiteral("inherited"), Qt::green);
    WritePng(QStringLiteral("parent"), 32, QStringLiteral("inherited"), Qt::green);
    WritePng(QStringLiteral("parent"), 16, QStringLiteral("overridden"), Qt::green);
    WritePng(QStringLiteral("fixture"), 48, QStringLiteral("overridden"), Qt::blue);
    WritePng(QStringLiteral("fixture"), 16, QStringLiteral("mixed"), Qt::blue);
    WriteSvg(QStringLiteral("fixture"), QStringLiteral("mixed"));
    WriteSvg(QStringLiteral("fixture"), QStringLiteral("svg-only"));
    WritePng(QStringLiteral("parent"), 16, QStringLiteral("svg-only"), Qt::green);

    // inherited exists only in parent, so parent's 16 and 32 are served. overridden is found in
    // fixture first, and its 48 hides parent's 16. mixed and svg-only have an SVG in fixture, so
    // no PNGs are given, even though PNGs exist, and Qt draws them. missing has nothing.
    const struct {
        const char* Name;
        QList<int> Sizes;
    } cases[] = {{"inherited", {16, 32}}, {"overridden", {48}}, {"mixed", {}}, {"svg-only", {}}, {"missing", {}}};
    TIconThemeFiles files({FDir.Path()}, QStringLiteral("fixture"), QString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(SizesOf(files.PngFiles(QString::fromLatin1(c.Name))), c.Sizes);
    }
}

TEST_F(ThemeIconsTest, ANameTheThemeLacksFallsBackToTheStylesIconOrNone) {
    // Without a style pixmap, a name no theme has yields a null icon.
    EXPECT_TRUE(ThemeIcon(QStringLiteral("brevanto-missing")).isNull());

    const QIcon icon = ThemeIcon(QStringLiteral("brevanto-missing"), QStyle::SP_FileIcon);
    const QIcon standard = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    ASSERT_FALSE(icon.isNull());
    // The fallback must draw exactly what the style's own SP_FileIcon draws; comparing images at
    // 16 pixels checks that.
    EXPECT_EQ(icon.pixmap(QSize(16, 16), 1.0).toImage(), standard.pixmap(QSize(16, 16), 1.0).toImage());
}

// An icon the theme keeps as SVG is drawn from it; a name no theme has stands for
// its less specific name.
TEST_F(ThemeIconsTest, SvgIconsAndLessSpecificNamesAreServed) {
    WriteSvg(QStringLiteral("fixture"), QStringLiteral("drawing"));
    WritePng(QStringLiteral("fixture"), 16, QStringLiteral("app"), Qt::blue);
    const QIcon drawing = ThemeIcon(QStringLiteral("drawing"));
    ASSERT_FALSE(drawing.isNull());
    EXPECT_FALSE(drawing.pixmap(QSize(16, 16), 1.0).isNull());
    // No theme has app-editor-extra, so the icon comes from the less specific app, whose blue PNG
    // shows in the centre pixel.
    const QIcon specific = ThemeIcon(QStringLiteral("app-editor-extra"));
    ASSERT_FALSE(specific.isNull());
    EXPECT_EQ(specific.pixmap(QSize(16, 16), 1.0).toImage().pixelColor(8, 8), QColor(Qt::blue));
}

// An SVG icon reads its file when first drawn: made while a window is built and
// never shown, it reads nothing.
TEST_F(ThemeIconsTest, AnSvgIconReadsItsFileWhenFirstDrawn) {
    WriteSvg(QStringLiteral("fixture"), QStringLiteral("later"));
    const QIcon icon = ThemeIcon(QStringLiteral("later"));
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.name(), QStringLiteral("later"));
    // The SVG is rewritten after the icon is made. The red centre pixel then proves the file is
    // read at drawing time, not at creation.
    WriteSvg(QStringLiteral("fixture"), QStringLiteral("later"),
             "<rect width=\"48\" height=\"48\" fill=\"#ff0000\"/>");
    EXPECT_EQ(icon.pixmap(QSize(16, 16), 1.0).toImage().pixelColor(8, 8), QColor(Qt::red));
}

// A window's icon leaves out the theme's very large pictures, unless it has no other.
TEST_F(ThemeIconsTest, AWindowIconLeavesOutTheLargestSizes) {
    for (const int size : {16, 48, 512})
        WritePng(QStringLiteral("fixture"), size, QStringLiteral("app"), Qt::blue);
    WritePng(QStringLiteral("fixture"), 512, QStringLiteral("large-only"), Qt::blue);
    // app has 16, 48 and 512, and its window icon keeps only 16 and 48. large-only has just 512,
    // which is kept rather than leaving the icon empty.
    const struct {
        const char* Name;
        QList<int> Sizes;
    } cases[] = {{"app", {16, 48}}, {"large-only", {512}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QIcon icon = WindowIcon(QString::fromLatin1(c.Name));
        QList<int> sizes;
        for (const QSize size : icon.availableSizes())
            sizes.append(size.width());
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ(sizes, c.Sizes);
        EXPECT_EQ(icon.pixmap(QSize(16, 16), 1.0).toImage().pixelColor(8, 8), QColor(Qt::blue));
    }
    // A name no theme has still gives an icon when a style pixmap is named.
    EXPECT_FALSE(WindowIcon(QStringLiteral("brevanto-missing"), QStyle::SP_DesktopIcon).isNull());
}

// The extension buttons' icons read as PNG are Qt's own: the same sizes, the same pictures.
TEST(PngStandardIconStyle, ExtensionButtonIconsAreTheStylesOwn) {
    const TPngStandardIconStyle style(QApplication::style()->name());
    const QStyle* own = QApplication::style();
    for (const QStyle::StandardPixmap kind :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        SCOPED_TRACE(int(kind));
        const QIcon icon = style.standardIcon(kind);
        const QIcon expected = own->standardIcon(kind);
        ASSERT_FALSE(icon.isNull());
        QList<QSize> sizes = icon.availableSizes();
        ASSERT_FALSE(sizes.isEmpty());
        // Each size the icon offers must draw the same image as Qt's own icon at that size.
        for (const QSize size : sizes)
            EXPECT_EQ(icon.pixmap(size, 1.0).toImage(), expected.pixmap(size, 1.0).toImage());
    }
}

} // namespace
