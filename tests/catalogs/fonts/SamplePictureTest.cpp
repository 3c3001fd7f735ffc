// The sample pictures the catalog's table is made with.
#include "catalogs/fonts/tools/SamplePicture.h"

#include "catalogs/fonts/tools/CatalogFontList.h"

#include <gtest/gtest.h>

#include <QFontMetrics>

namespace qlafont {

namespace {

// The smallest rectangle holding every pixel of image that is not white.
QRect InkOf(const QImage& image) {
    // An empty QRect united with a one-pixel rect gives that pixel's rect, so the result grows
    // from the first non-white pixel. It stays empty when the image is all white.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                ink = ink.united(QRect(x, y, 1, 1));
            }
        }
    }
    return ink;
}

// The text is all there, and nothing of it touches the picture's edges: what
// reaches an edge may go on beyond it.
void ExpectWholeText(const QFont& font, const QString& text) {
    const QStringList lines = SampleLines(font, text);
    // Joining the lines with single blanks must give the simplified text, so wrapping neither
    // drops nor adds words, and runs of blanks and tabs count as one.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), text.simplified());
    const QImage picture = DrawSample(font, text);
    EXPECT_GE(picture.width(), SampleWidth);
    const QRect ink = InkOf(picture);
    ASSERT_FALSE(ink.isEmpty());
    // Shrinking the picture's rectangle by one pixel on each side means the ink must leave a white
    // border at least one pixel wide.
    EXPECT_TRUE(picture.rect().adjusted(1, 1, -1, -1).contains(ink))
        << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " in "
        << picture.width() << "x" << picture.height();
    // Each line's own bounding box fits the picture too.
    const QFontMetrics metrics(font);
    for (const QString& line : lines) {
        EXPECT_LE(metrics.boundingRect(line).width(), picture.width() - 2) << line.toStdString();
    }
    // n lines need n line spacings less the leading after the last line. For example, 3 lines with
    // spacing 20 and leading 2 need at least 58 pixels.
    EXPECT_GE(picture.height(), static_cast<int>(lines.size()) * metrics.lineSpacing() - metrics.leading());
}

TEST(SamplePicture, EveryCatalogFontShowsItsWholeSample) {
    // Each font in the catalog's font list, whose path is given at build time, is checked with the
    // sample text for its category.
    for (const TCatalogFont& entry : ReadCatalogFontList(QStringLiteral(QLAFONT_FONT_LIST))) {
        SCOPED_TRACE(entry.Name.toStdString());
        const QFont font = CatalogFont(entry);
        ExpectWholeText(font, SampleText(font, entry.Category));
    }
}

struct TSampleCase {
    const char* Name;
    QString Text;
    int MinimumLines;
};

TEST(SamplePicture, LongTextWrapsAndALongWordWidensThePicture) {
    const QFont font = CatalogFont({QStringLiteral("Nimbus Sans"),
                                    QStringLiteral("Nimbus Sans"),
                                    QStringLiteral("Regular"),
                                    {},
                                    {},
                                    {}});
    const QString sentence = QStringLiteral("The quick brown fox jumps over the lazy dog");
    // MinimumLines are lower bounds: a sentence wraps at least once and three sentences take at
    // least four lines. The "blanks" case collapses tabs and repeated blanks, and a single
    // 40-letter word stays on one line.
    const std::vector<TSampleCase> cases{
        {"one line", QStringLiteral("Quick fox"), 1},
        {"sentence", sentence, 2},
        {"three sentences", sentence + QLatin1Char(' ') + sentence + QLatin1Char(' ') + sentence, 4},
        {"blanks", QStringLiteral("  The   quick\tfox  "), 1},
        {"one long word", QString(40, QLatin1Char('W')), 1},
    };
    for (const TSampleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_GE(SampleLines(font, c.Text).size(), c.MinimumLines);
        ExpectWholeText(font, c.Text);
    }
    // A word longer than the standard width cannot wrap, so the picture grows wider than
    // SampleWidth instead.
    EXPECT_GT(DrawSample(font, QString(40, QLatin1Char('W'))).width(), SampleWidth);
    // Text that needs more lines makes a taller picture.
    EXPECT_GT(DrawSample(font, sentence + QLatin1Char(' ') + sentence).height(),
              DrawSample(font, QStringLiteral("Quick fox")).height());
}

} // namespace

} // namespace qlafont
