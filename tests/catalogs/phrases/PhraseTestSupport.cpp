/*
 * Provides the fixture shared by the phrase tests. SetUp clears the session's passwords, points
 * the session and the phrase settings at the program folder's files, and swaps in a PDF printer
 * that writes into the test's folder. TearDown destroys the form first and then restores each of
 * these. The form is created on the first Form() call.
 */
#include "tests/catalogs/phrases/PhraseTestSupport.h"

#include "catalogs/phrases/PhraseSettings.h"
#include "platform/db/Session.h"
#include "platform/printer/PrintDialog.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>

namespace orvessa {

QString ProgramFolder() {
    return QStringLiteral(BREVANTO_PROGRAM_DIR);
}

// Runs pdftotext with -layout, writing to standard output ("-"), and waits with no time limit.
// Each non-blank line is kept trimmed; a failed run records a failure and answers no lines.
QStringList PdfTextLines(const QString& fileName) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(-1) || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << fileName.toStdString();
        return {};
    }
    QStringList lines;
    for (const QString& line :
         QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    return lines;
}

void PhraseTest::SetUp() {
    Session().RemoveAllPasswords();
    Session().SetConfigFile(QDir(ProgramFolder()).filePath(QStringLiteral("Aliases.ini")));
    SetPhraseSettingsFileName(QDir(ProgramFolder()).filePath(QString::fromLatin1(SPhraseSettingsName)));
    // A printer without queues: the PDF printer, writing into the test's folder.
    auto printer = std::make_unique<TPrinter>(TPrintSystem{
        [] { return TPrinterQueues{}; }, [](const QString&) { return nullptr; }, [](const TPrintJob&) {}});
    printer->PdfOutput().SetFolder(FDir.Path());
    // SetPrinter answers the printer it replaces, which is kept so TearDown can put it back.
    FSavedPrinter = SetPrinter(std::move(printer));
}

void PhraseTest::TearDown() {
    // The form goes first, before the printer, settings and session it was made with are reset.
    FForm.reset();
    TPrintDialog::SetHook(nullptr);
    SetPrinter(std::move(FSavedPrinter));
    SetPhraseSettingsFileName(QString());
    Session().SetConfigFile(QString());
    Session().RemoveAllPasswords();
}

// Created on first use, so a test that never calls it makes no form.
TPhraseForm& PhraseTest::Form() {
    if (!FForm)
        FForm = std::make_unique<TPhraseForm>();
    return *FForm;
}

} // namespace orvessa
