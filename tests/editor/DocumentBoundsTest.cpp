// Documents that would have the editor work without end or change at every
// save, each opened with the editor's open command, drawn, printed to PDF and
// saved: a stored text frame with a table larger than any page, one nested
// deeper than a frame lays out, objects sized by their content in a document of
// another screen resolution, and a merge table named with two drives.
#include "carddoc/Card.h"
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/controls/FocusTextControl.h"
#include "carddoc/objects/Headline.h"
#include "carddoc/objects/RichTextObject.h"
#include "editor/app/Main.h"
#include "editor/app/ObjectKinds.h"
#include "editor/document/CardWin.h"
#include "editor/document/ObjectClasses.h"
#include "editor/document/ToolMode.h"
#include "foundation/storage/ObjectFile.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/Printer.h"
#include "platform/richtext/ContentImage.h"
#include "platform/richtext/FrameDocument.h"
#include "platform/richtext/TextBounds.h"
#include "tests/carddoc/objects/RichTextObjectTestSupport.h"
#include "tests/editor/MainFormTestSupport.h"
#include "tests/editor/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTextFrame>
#include <QTextTable>

namespace brevanto {
namespace {

// The page size in pixels at 96 per inch, the screen resolution the resolution test asserts; the
// stored table's border, spacing and padding must each be saved as exactly this value.
constexpr double PagePixels = TTextBounds::PageInches * 96;

class DocumentBoundsTest : public MainFormTest {
protected:
    // Object kinds and record test classes are registered before any document opens, so the card
    // files read here can build their objects; the printer gets a print system with no queues, no
    // printer lookup and a job callback that does nothing, and writes its PDFs into a pdf folder
    // under the test directory.
    void SetUp() override {
        MainFormTest::SetUp();
        RegisterObjectKinds();
        RegisterRecordTestClasses();
        const QString folder = Dir.File(QStringLiteral("pdf"));
        // mkpath also creates missing parent folders and succeeds when the folder already exists.
        QDir().mkpath(folder);
        auto printer = std::make_unique<TPrinter>(TPrintSystem{[] { return TPrinterQueues{}; },
                                                               [](const QString&) { return nullptr; },
                                                               [](const TPrintJob&) {}});
        printer->PdfOutput().SetFolder(folder);
        SetPrinter(std::move(printer));
        // The hook answers true for every print dialog, so the print command runs without waiting
        // for input.
        TPrintDialog::SetHook([](TPrintDialog&) { return true; });
    }

    // The static dialog hook is cleared so later tests do not inherit it, and every open card is
    // marked unmodified before the base teardown, so no window is left holding unsaved changes.
    void TearDown() override {
        TPrintDialog::SetHook(nullptr);
        if (Form) {
            for (TCardForm* window : Form->CardFormList())
                window->Card()->SetModified(false);
        }
        MainFormTest::TearDown();
    }

    // Opens the document with the open command, draws its window, prints it to
    // a PDF file (whose text is returned in PrintedText) and saves it.
    TCard* OpenDrawPrintSave(const QString& path) {
        // Returns null when the document cannot be opened; each test asserts on that before going
        // on.
        TCard* card = Form->OpenDocument(path);
        if (!card)
            return nullptr;
        TCardForm* window = Form->CardFormList().back();
        // grab renders the window; a null pixmap means it could not be drawn.
        EXPECT_FALSE(window->grab().isNull());
        Form->APrint->trigger();
        // LastFileName names the PDF the print command just wrote into the folder set in SetUp.
        const QString pdf = Printer().LastFileName();
        EXPECT_TRUE(QFileInfo::exists(pdf));
        PrintedText = PdfText(pdf);
        // The first page is rendered at RenderDpi, and PaperColor reads it back at the same
        // resolution.
        PrintedPage = RenderPdfPage(pdf, RenderDpi);
        // Marking the card modified first means the check after the save shows that the save
        // itself cleared the flag.
        card->SetModified(true);
        Form->ASave->trigger();
        EXPECT_FALSE(card->Modified());
        return card;
    }

    static constexpr int RenderDpi = 50;
    QString PrintedText;
    QImage PrintedPage;
};

// The first table of the frame's text as it would be saved now.
struct TSavedTable {
    double Border = 0;
    double Spacing = 0;
    double Padding = 0;
    QString Text;
};
// Decodes the frame's stored content image to HTML, loads it into a fresh frame document and takes
// its trimmed plain text; border, spacing and padding come from tables that are direct children of
// the root frame, so with several such tables the last one's values are kept, and with none all
// three stay 0.
TSavedTable SavedTableOf(const TRichTextObject& frame) {
    TFrameDocument doc;
    doc.setHtml(TContentImage::Decode(frame.ContentImage()).Html);
    TSavedTable saved;
    saved.Text = doc.toPlainText().trimmed();
    for (QTextFrame* child : doc.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            saved.Border = table->format().border();
            saved.Spacing = table->format().cellSpacing();
            saved.Padding = table->format().cellPadding();
        }
    }
    return saved;
}

// Takes the first item of the first panel on the first page and gives null when it is not a rich
// text object; the page and the panel must exist.
TRichTextObject* FrameOf(TCard& card) {
    return dynamic_cast<TRichTextObject*>(card.GetPage(0)->GetPanel(0)->GetItem(0));
}

// The stored border, spacing and padding are far beyond any page; the document must open with no
// message, keep its content readable and show its text, and the saved table must hold each of the
// three at PagePixels.
TEST_F(DocumentBoundsTest, AStoredTableLargerThanAnyPageIsBroughtToThePageWithItsText) {
    Start();
    TRichTextRecord record;
    record.Content = ContentImageOf(
        QStringLiteral("<table border=888881 cellspacing=900000 cellpadding=700000><tr><td>Hello</td></tr></table>"));
    const QString path = Dir.WriteFile(QStringLiteral("Table.DTP"), RichTextCardBytes({record}));

    TCard* card = OpenDrawPrintSave(path);
    ASSERT_NE(card, nullptr);
    // The messages are joined into the failure output so an unexpected one can be read.
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    TRichTextObject* frame = FrameOf(*card);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->KeepsUnreadableContent());
    EXPECT_EQ(frame->GetTextControl()->Text().trimmed(), QStringLiteral("Hello"));
    // The border fills the frame (two inches by one, a quarter inch from the
    // paper's corner), and nothing below it.
    EXPECT_NE(PaperColor(PrintedPage, RenderDpi, TPoint{25 + 110, 25 + 70}), QColor(Qt::white));
    EXPECT_EQ(PaperColor(PrintedPage, RenderDpi, TPoint{25 + 110, 25 + 250}), QColor(Qt::white));

    // Reading the file again without a window checks what the save wrote, not the card still open
    // in memory.
    std::unique_ptr<TCard> saved = Form->OpenDocumentWindowless(path);
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(FrameOf(*saved), nullptr);
    const TSavedTable table = SavedTableOf(*FrameOf(*saved));
    EXPECT_EQ(table.Border, PagePixels);
    EXPECT_EQ(table.Spacing, PagePixels);
    EXPECT_EQ(table.Padding, PagePixels);
    EXPECT_EQ(table.Text, QStringLiteral("Hello"));
}

TEST_F(DocumentBoundsTest, AFrameNestedDeeperThanAFrameLaysOutShowsDamagedAndIsSavedBackUnchanged) {
    Start();
    QString html;
    // The loop runs MaxNesting + 1 times, so the text sits one table deeper than the limit; with a
    // limit of 3 there would be 4 nested tables, all left unclosed.
    for (int level = 0; level <= TTextBounds::MaxNesting; ++level)
        html += QStringLiteral("<table><tr><td>");
    html += QStringLiteral("deep");
    TRichTextRecord damaged;
    damaged.Content = ContentImageOf(html);
    TRichTextRecord plain;
    // A second, plain frame shows that the rest of the document is still read and printed.
    plain.Content = ContentImageOf(QStringLiteral("<p>Still here</p>"));
    const QString path = Dir.WriteFile(QStringLiteral("Nested.DTP"), RichTextCardBytes({damaged, plain}));

    TCard* card = OpenDrawPrintSave(path);
    ASSERT_NE(card, nullptr);
    // Exactly one message is shown; it names the file, in any letter case, and speaks of tables
    // within tables.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("NESTED.DTP"), Qt::CaseInsensitive)) << Messages[0].toStdString();
    EXPECT_TRUE(Messages[0].contains(QStringLiteral("tables within tables"))) << Messages[0].toStdString();
    ASSERT_NE(FrameOf(*card), nullptr);
    EXPECT_TRUE(FrameOf(*card)->KeepsUnreadableContent());
    EXPECT_TRUE(PrintedText.contains(QStringLiteral("Still here"))) << PrintedText.toStdString();
    EXPECT_FALSE(PrintedText.contains(QStringLiteral("deep")));

    std::unique_ptr<TCard> saved = Form->OpenDocumentWindowless(path);
    ASSERT_NE(saved, nullptr);
    // The saved content image must equal the record's bytes, so the unreadable content is written
    // back as it was stored.
    EXPECT_EQ(FrameOf(*saved)->ContentImage(), damaged.Content);
}

// A headline, a table grid and a bar code, sized by their content, saved on a
// screen of 120 pixels per inch.
QString WriteDocumentOfAnotherResolution(const QString& path) {
    TCard card(TCardLayout::CertificatePortrait, 0);
    card.LayoutPages();
    TCardPanel* panel = card.GetPage(0)->GetPanel(0);
    int32_t top = 100;
    for (int tool : {tmHeadline, tmGrid, tmBarCode}) {
        std::unique_ptr<TCardObject> obj = CreateObjectOfTool(tool);
        if (auto* headline = dynamic_cast<THeadlineObject*>(obj.get())) {
            headline->SetText(QStringLiteral("Happy Birthday"));
            headline->ParseReplacements();
            headline->RefreshText();
        }
        // The reference is taken before the move, which empties obj; the object itself stays at
        // the same address once the panel owns it.
        TCardObject& placed = *obj;
        panel->AddObject(std::move(obj));
        placed.SetBounds(TRect{150, top, 250, top + 100});
        placed.Realign();
        top += 250;
    }
    card.SavedPixelsPerInch = 120;
    SaveObjectFile(path, &card);
    return path;
}

// Collects the bounds of every item on the first panel in panel order, so comparing two results
// also compares the order.
std::vector<TRect> RectanglesOf(const TCard& card) {
    std::vector<TRect> rectangles;
    const TCardPanel* panel = card.GetPage(0)->GetPanel(0);
    for (int32_t i = 0; i < panel->Count(); ++i)
        rectangles.push_back(panel->GetItem(i)->Bounds());
    return rectangles;
}

TEST_F(DocumentBoundsTest, ObjectsSizedByTheirContentFitItAgainAfterTheResolutionScaling) {
    // The expected left edges assume a 96 pixels per inch screen, as PagePixels does.
    ASSERT_EQ(ScreenPixelsPerInch(), 96);
    Start();
    const QString path = WriteDocumentOfAnotherResolution(Dir.File(QStringLiteral("Resolution.DTP")));

    TCard* first = OpenDrawPrintSave(path);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(PrintedText.contains(QStringLiteral("Happy Birthday"))) << PrintedText.toStdString();
    const std::vector<TRect> opened = RectanglesOf(*first);
    ASSERT_EQ(opened.size(), 3u);
    const TCardPanel* panel = first->GetPage(0)->GetPanel(0);
    for (int32_t i = 0; i < panel->Count(); ++i) {
        const TCardObject& obj = *panel->GetItem(i);
        SCOPED_TRACE(obj.GetTypeName().toStdString());
        EXPECT_TRUE(obj.IsAutoSized());
        // Where the scaling put it, as large as its content.
        const TRect fitted = obj.AdjustBounds(obj.GetScreenRect());
        EXPECT_EQ(obj.GetScreenRect().Width(), fitted.Width());
        EXPECT_EQ(obj.GetScreenRect().Height(), fitted.Height());
        // 150 * 96 / 120 is 120 in integer arithmetic; the tolerance of 1 allows for rounding in
        // the scaling.
        EXPECT_NEAR(obj.Bounds().Left, 150 * 96 / 120, 1);
    }
    Form->AClose->trigger();

    // A second round: read, drawn, printed and saved, the same rectangles.
    TCard* second = OpenDrawPrintSave(path);
    ASSERT_NE(second, nullptr);
    // The first save wrote 96 pixels per inch, so this open needs no scaling and must give the
    // same rectangles as the first.
    EXPECT_EQ(second->SavedPixelsPerInch, 96);
    EXPECT_EQ(RectanglesOf(*second), opened);
    std::unique_ptr<TCard> third = Form->OpenDocumentWindowless(path);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(RectanglesOf(*third), opened);
}

TEST_F(DocumentBoundsTest, ATableNamedWithTwoDrivesKeepsItsNameOverSavesAndReopenings) {
    Start();
    TCardSpec spec = RichTextCardSpec({});
    // The table name carries a drive twice; once opened it must read as /rds/List.DBF.
    spec.DatabaseFile = "C:C:/rds/List.DBF";
    const QString path = Dir.WriteFile(QStringLiteral("Merge.DTP"), CardFileBytes(spec));

    TCard* first = OpenDrawPrintSave(path);
    ASSERT_NE(first, nullptr);
    const QString name = first->DatabaseFile();
    EXPECT_EQ(name, QStringLiteral("/rds/List.DBF"));
    // The bytes written by the first save; the second open and save must leave the file byte for
    // byte the same.
    const QByteArray saved = Dir.ReadFile(QStringLiteral("Merge.DTP"));
    Form->AClose->trigger();

    TCard* second = OpenDrawPrintSave(path);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->DatabaseFile(), name);
    EXPECT_EQ(Dir.ReadFile(QStringLiteral("Merge.DTP")), saved);
}

} // namespace
} // namespace brevanto
