// Formatted text from files and the clipboard: every size larger than a page is
// brought to the page before anything is laid out, the text kept; text whose
// structure reaches further than a layout counts is refused.
#include "platform/richtext/ContentImage.h"
#include "platform/richtext/FrameDocument.h"
#include "platform/richtext/TextBounds.h"
#include "platform/richtext/TextControlErrors.h"
#include "tests/platform/richtext/TextControlTestSupport.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>

namespace {

// The page size in pixels at 96 per inch and in points at 72 per inch; the bounded sizes are
// compared against these values.
constexpr double PagePixels = TTextBounds::PageInches * 96;
constexpr double PagePoints = TTextBounds::PageInches * 72;

QByteArray Image(const QString& html) {
    TContentImage image;
    image.Html = html;
    return image.Encode();
}

// The first table of a document.
QTextTable* FirstTable(const QTextDocument& doc) {
    // Only the root frame's direct children are searched, so a nested table is not found.
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    return nullptr;
}

// The character format at a position (the one of the character after it).
QTextCharFormat CharAt(const QTextDocument& doc, int position) {
    // QTextCursor takes a non-const document; the cursor here only reads.
    QTextCursor cursor(const_cast<QTextDocument*>(&doc));
    // A cursor's charFormat is that of the character before its position, so position + 1 reads
    // the character at position.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

QString Repeated(const QString& part, int count) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

// A picture of width x height pixels carried in the text.
QString PictureAddress(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

TEST(TextBoundsTest, ReadingLaysNothingOut) {
    TFrameDocument doc;
    int layouts = 0;
    // Connected before ReadHtml so every layout change made while reading is counted.
    QObject::connect(&doc, &QTextDocument::documentLayoutChanged, [&] { ++layouts; });
    TTextBounds::ReadHtml(doc, QStringLiteral("<table border=888881><tr><td>x</td></tr></table>"));
    // The inert layout came and went; no layout of the engine's was made.
    EXPECT_EQ(layouts, 2);
}

TEST(TextBoundsTest, TableSizesAreBroughtToThePageAndTheTextKept) {
    TFrameDocument doc;
    TTextBounds::ReadHtml(doc, QStringLiteral("<table border=888881 cellspacing=700000 cellpadding=900000 "
                                              "width=5000000 height=999999><tr><td width=800000>x</td>"
                                              "<td style=\"padding: 99999px\">y</td></tr></table>"));
    QTextTable* table = FirstTable(doc);
    ASSERT_NE(table, nullptr);
    const QTextTableFormat format = table->format();
    // Border, spacing and padding far beyond the page come down exactly to the page; widths,
    // heights and cell paddings need only be no larger.
    EXPECT_EQ(format.border(), PagePixels);
    EXPECT_EQ(format.cellSpacing(), PagePixels);
    EXPECT_EQ(format.cellPadding(), PagePixels);
    EXPECT_LE(format.width().rawValue(), PagePixels);
    EXPECT_LE(format.height().rawValue(), PagePixels);
    for (const QTextLength& width : format.columnWidthConstraints())
        EXPECT_LE(width.rawValue(), PagePixels);
    const QTextTableCellFormat cell = table->cellAt(0, 1).format().toTableCellFormat();
    EXPECT_LE(cell.topPadding(), PagePixels);
    EXPECT_LE(cell.leftPadding(), PagePixels);
    // simplified joins the two cells' text with one space, giving "x y"; the text survives the
    // bounding.
    EXPECT_EQ(doc.toPlainText().simplified(), QStringLiteral("x y"));
}

TEST(TextBoundsTest, TextSizesAreBroughtToThePage) {
    TFrameDocument doc;
    TTextBounds::ReadHtml(doc, QStringLiteral("<p style=\"margin-top: 9000000px; text-indent: 9000000px; "
                                              "line-height: 9000000px\"><span style=\"font-size: 90000pt; "
                                              "letter-spacing: 90000px; word-spacing: 90000px\">a</span>"
                                              "<span style=\"font-size: 90000px\">b</span></p>"));
    const QTextBlockFormat block = doc.begin().blockFormat();
    // The margin and indent become exactly the page, and the point size becomes exactly the page
    // in points.
    EXPECT_EQ(block.topMargin(), PagePixels);
    EXPECT_EQ(block.textIndent(), PagePixels);
    EXPECT_LE(block.lineHeight(), PagePixels);
    const QTextCharFormat a = CharAt(doc, 0);
    EXPECT_EQ(a.fontPointSize(), PagePoints);
    EXPECT_LE(a.fontLetterSpacing(), PagePixels);
    EXPECT_LE(a.fontWordSpacing(), PagePixels);
    // The pixel font size is an int property, so it is compared with the page in pixels cut to an
    // integer.
    EXPECT_EQ(CharAt(doc, 1).intProperty(QTextFormat::FontPixelSize), int(PagePixels));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("ab"));
}

TEST(TextBoundsTest, PicturesLargerThanThePageKeepTheirProportions) {
    TFrameDocument doc;
    // The first picture has a given 2:1 size; the second's 1 x 6000 size comes only from the
    // picture data.
    TTextBounds::ReadHtml(doc, QStringLiteral("<p><img src=\"x\" width=900000 height=450000>"
                                              "<img src=\"%1\"></p>")
                                   .arg(PictureAddress(1, 6000)));
    const QTextImageFormat given = CharAt(doc, 0).toImageFormat();
    // The given size is brought to a page-wide width and half a page of height, keeping 2:1.
    EXPECT_EQ(given.width(), PagePixels);
    EXPECT_EQ(given.height(), PagePixels / 2);
    const QTextImageFormat natural = CharAt(doc, 1).toImageFormat();
    EXPECT_EQ(natural.height(), PagePixels);
    // The natural size brings its height to the page and scales the width by the same factor, 1 /
    // 6000.
    EXPECT_NEAR(natural.width(), PagePixels / 6000, 1e-9);
}

// Text whose structure reaches further than a layout counts is refused, before
// any of it is laid out.
TEST(TextBoundsTest, StructuresBeyondTheBoundsAreRefused) {
    // One case each for nesting one table deeper than MaxNesting, one cell more than MaxCells, and
    // 200 repeated paragraphs with a large top margin or large letters, which the test expects to
    // exceed the bounds.
    const struct {
        const char* Name;
        QString Html;
    } cases[] = {
        {"nesting", Repeated(QStringLiteral("<table><tr><td>"), TTextBounds::MaxNesting + 1) + QStringLiteral("x")},
        {"cells", QStringLiteral("<table><tr>") + Repeated(QStringLiteral("<td>x</td>"), TTextBounds::MaxCells + 1) +
                      QStringLiteral("</tr></table>")},
        {"paragraphs a page apart", Repeated(QStringLiteral("<p style=\"margin-top: 2304px\">x</p>"), 200)},
        {"large letters", Repeated(QStringLiteral("<p style=\"font-size: 1700pt\">x</p>"), 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh document for each case, so one case's refusal cannot affect the next.
        TFrameDocument doc;
        EXPECT_THROW(TTextBounds::ReadHtml(doc, c.Html), ETextControlError);
    }
}

TEST(TextBoundsTest, OrdinaryTextIsLeftAsItIs) {
    // HTML well within every bound, with a table, bold, a font size, a margin and letter spacing.
    const QString html = QStringLiteral("<table border=1 cellpadding=4><tr><td><b>Name</b></td><td>Anna</td></tr>"
                                        "</table><p style=\"font-size: 14pt; margin-top: 12px\">Hello "
                                        "<span style=\"letter-spacing: 2px\">there</span></p>");
    TFrameDocument plain;
    plain.setHtml(html);
    TFrameDocument bounded;
    TTextBounds::ReadHtml(bounded, html);
    // The whole HTML must match a plain setHtml, so ReadHtml changes nothing here.
    EXPECT_EQ(bounded.toHtml(), plain.toHtml());
}

class BoundedControlTest : public RichTextTest {};

// A stored frame with a table border of 888,881 pixels, and the same table
// pasted: both take the bounded table; the text is drawn.
TEST_F(BoundedControlTest, AStoredOrPastedHugeBorderIsBroughtToThePage) {
    const QString html = QStringLiteral("<table border=888881><tr><td>x</td></tr></table>");
    TTXTextControl* stored = AddControl(0, 0, 280, 180);
    stored->LoadFromMemory(Image(html));
    EXPECT_EQ(stored->Text().trimmed(), QStringLiteral("x"));
    const TContentImage saved = TContentImage::Decode(stored->SaveToMemory());
    // The saved HTML no longer holds the original border, so the bounded value is what gets
    // stored.
    EXPECT_FALSE(saved.Html.contains(QStringLiteral("888881")));

    Activate();
    TTXTextControl* pasted = AddControl(0, 200, 280, 180);
    pasted->setFocus();
    auto* mime = new QMimeData;
    mime->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(mime);
    // The paste goes through Ctrl+V to the focused control, the clipboard path for the same table.
    QTest::keyClick(pasted, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pasted->Text().trimmed(), QStringLiteral("x"));
    EXPECT_FALSE(TContentImage::Decode(pasted->SaveToMemory()).Html.contains(QStringLiteral("888881")));
}

TEST_F(BoundedControlTest, ContentBeyondTheBoundsIsRefusedAndTheControlKeepsItsText) {
    TTXTextControl* control = AddControl(0, 0, 280, 180);
    control->SetText(QStringLiteral("kept"));
    const QByteArray image =
        Image(Repeated(QStringLiteral("<table><tr><td>"), TTextBounds::MaxNesting + 1) + QStringLiteral("x"));
    // CheckContent refuses the bytes without any control, and LoadFromMemory refuses them as well.
    EXPECT_THROW(TTXTextControl::CheckContent(image), ETextControlError);
    EXPECT_THROW(control->LoadFromMemory(image), ETextControlError);
    // The refused load leaves the text the control had before.
    EXPECT_EQ(control->Text(), QStringLiteral("kept"));
}

} // namespace
