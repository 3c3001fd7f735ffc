#include "carddoc/CardPanel.h"
#include "editor/merge/DatabaseCommands.h"
#include "platform/db/Table.h"
#include "tests/editor/MergeTestSupport.h"
#include "tests/editor/PrintTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLocale>
#include <QProcess>
#include <QWidget>

namespace brevanto {

namespace {

// The text of a PDF file, page by page, as pdftotext reads it.
QStringList PdfPageTexts(const QString& fileName, int pages) {
    QStringList texts;
    for (int page = 1; page <= pages; ++page) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                         QString::number(page), fileName, QStringLiteral("-")});
        if (!pdftotext.waitForFinished(-1) || pdftotext.exitCode() != 0) {
            ADD_FAILURE() << "pdftotext failed on " << fileName.toStdString();
            return texts;
        }
        texts.append(QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified());
    }
    return texts;
}

struct TMergeTableCase {
    const char* FileName;
    TTableType Type;
};

// A flat document connected through the Database menu to a table of each kind and
// printed to a PDF file: one copy per record, in the table's order, through the
// print run's record walk.
class MergePrintPdfTest : public CardPdfPrintTest, public ::testing::WithParamInterface<TMergeTableCase> {};

TEST_P(MergePrintPdfTest, OneCopyPerRecordWithEachRecordsText) {
    const TMergeTableCase table = GetParam();
    const QString tables = Dir.File("tables");
    QDir().mkpath(tables);
    MakeNamesTable(tables, table.FileName, table.Type, {"Alpha", "Bravo", "Charlie"});
    auto card = MakeCard(TCardLayout::CertificatePortrait);
    auto* text = new TMergeNameText;
    text->SetBounds(TRect{100, 100, 500, 200});
    card->GetPage(0)->GetPanel(0)->AddObject(std::unique_ptr<TCardObject>(text));
    Main.Show(card.get());
    QWidget host;
    TDatabaseCommands commands(nullptr, &host);
    {
        TFileDialogAnswer answer(QDir(tables).filePath(table.FileName));
        commands.UpdateActions();
        commands.ADatabaseConnect->trigger();
    }
    ASSERT_EQ(card->Database()->TableType(), table.Type);
    commands.ADatabaseNext->trigger();
    EXPECT_EQ(text->Shown, "Bravo");

    Print(*card, Questions);

    const QString pdf = GreetingPdf();
    ASSERT_EQ(PdfPageCount(pdf), 3);
    EXPECT_EQ(PdfPageTexts(pdf, 3), (QStringList{"Alpha", "Bravo", "Charlie"}));
    // The document shows the record it showed before.
    EXPECT_EQ(CurrentName(card->Database()), "Bravo");
    EXPECT_EQ(text->Shown, "Bravo");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, MergePrintPdfTest,
                         ::testing::Values(TMergeTableCase{"names.DB", TTableType::ttParadox},
                                           TMergeTableCase{"names.DBF", TTableType::ttDBase},
                                           TMergeTableCase{"names.TXT", TTableType::ttASCII}));

} // namespace

} // namespace brevanto
