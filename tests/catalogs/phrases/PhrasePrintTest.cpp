/*
 * Checks the printing of the phrase window. WrapToWidth breaks a line at blanks, and inside a word
 * wider than the line, using a measure that counts characters. The fixture finds a phrase through
 * the locate dialog, shows it in a 28-point memo at a given window width and prints it. It then
 * reads back, as text, the PDF that the test printer wrote. The printed words must equal the
 * phrase, a wider window must give fewer lines, and a cancelled dialog must leave no file.
 */
#include "catalogs/phrases/PrintWrap.h"
#include "platform/db/controls/DBMemo.h"
#include "platform/db/controls/wwLocateDialog.h"
#include "platform/printer/PrintDialog.h"
#include "tests/catalogs/phrases/PhraseTestSupport.h"

#include <QAction>

namespace orvessa {

namespace {

// One wrap case: the line, the width in units of the measure, and the lines WrapToWidth must
// answer.
struct TWrapCase {
    const char* Line;
    int Width;
    QStringList Expected;
};

// Every character one unit wide.
int32_t CharacterCount(const QString& text) {
    return static_cast<int32_t>(text.size());
}

TEST(PrintWrap, BreaksAtBlanksAndInsideWordsWiderThanALine) {
    // Worked case: "abcdefghijkl xy" at width 5 has no blank in its first five characters, so the
    // word is cut into "abcde" and "fghij"; the remaining "kl xy" is exactly five units and stays
    // one line. An empty line answers one empty line.
    const TWrapCase cases[] = {
        {"fits as it is", 20, {"fits as it is"}},
        {"", 5, {""}},
        {"one two three four", 9, {"one two", "three", "four"}},
        {"exactly nine", 7, {"exactly", "nine"}},
        {"abcdefghijkl xy", 5, {"abcde", "fghij", "kl xy"}},
        {"a b", 1, {"a", "b"}},
    };
    for (const TWrapCase& wrap : cases) {
        // The cases share one loop, so the trace names the line that failed.
        SCOPED_TRACE(wrap.Line);
        EXPECT_EQ(WrapToWidth(QString::fromLatin1(wrap.Line), CharacterCount, wrap.Width), wrap.Expected);
    }
}

class PhrasePrint : public PhraseTest {
protected:
    // Shows the phrase that contains text, in a large font, in a window of width
    // pixels, and prints it; answers the printed lines.
    QStringList PrintPhrase(const QString& text, int width, bool wordWrap) {
        TPhraseForm& form = Form();
        // The locate dialog moves the table to the phrase, so the memo shows that record.
        form.wwLocateDialog1->SetFieldValue(text);
        EXPECT_TRUE(form.wwLocateDialog1->FindFirst());
        form.DBMemo1->setFont(QFont(QStringLiteral("Liberation Sans"), 28));
        form.DBMemo1->SetWordWrap(wordWrap);
        form.resize(width, form.height());
        form.show();
        // A hook answering true accepts the print dialog; CancelledPrintDialogPrintsNothing
        // answers false to cancel it.
        TPrintDialog::SetHook([](TPrintDialog&) { return true; });
        form.PrintPhrase1->trigger();
        // The job must be finished before its PDF is read.
        EXPECT_FALSE(Printer().Printing());
        return PdfTextLines(Printer().LastFileName());
    }

    // Joining and simplifying drops where the lines broke and the padding that pdftotext -layout
    // adds, so only the words are compared.
    static QString Words(const QStringList& lines) { return lines.join(QLatin1Char(' ')).simplified(); }
};

TEST_F(PhrasePrint, ALineWiderThanThePageIsWrappedToThePage) {
    const QString phrase = QStringLiteral("Congratulations on twenty-five wonderful years together.");
    const QStringList lines = PrintPhrase(phrase, 600, false);
    // Without word wrap the memo shows the phrase as one line, so any further printed lines come
    // from wrapping to the page.
    ASSERT_EQ(Form().DBMemo1->DisplayLines().size(), 1);
    EXPECT_GT(lines.size(), 1);
    EXPECT_EQ(Words(lines), phrase);
}

TEST_F(PhrasePrint, AWiderWindowPrintsFewerLongerLines) {
    const QString phrase = QStringLiteral("Words cannot undo what I said, but I hope these help a little.");
    const QStringList narrow = PrintPhrase(phrase, 300, true);
    // Read before the second PrintPhrase, which resizes the same form.
    const int narrowDisplayLines = static_cast<int>(Form().DBMemo1->DisplayLines().size());
    const QStringList wide = PrintPhrase(phrase, 650, true);
    EXPECT_EQ(narrow.size(), narrowDisplayLines);
    EXPECT_LT(wide.size(), narrow.size());
    EXPECT_EQ(Words(narrow), phrase);
    EXPECT_EQ(Words(wide), phrase);
}

TEST_F(PhrasePrint, CancelledPrintDialogPrintsNothing) {
    Form();
    // Answering false cancels, and then no PDF file name is recorded.
    TPrintDialog::SetHook([](TPrintDialog&) { return false; });
    Form().PrintPhrase1->trigger();
    EXPECT_TRUE(Printer().LastFileName().isEmpty());
}

} // namespace

} // namespace orvessa
