#pragma once

#include "catalogs/phrases/PhraseForm.h"
#include "platform/printer/Printer.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

#include <QString>
#include <QStringList>

namespace orvessa {

// The program folder the build made, with the phrase table, its alias and the
// settings file.
QString ProgramFolder();

// The text of a PDF file as pdftotext reads it, one string per non-empty line.
QStringList PdfTextLines(const QString& fileName);

// Every test finds the table through the program folder's alias file and
// settings, with no password in the session beforehand; it prints on a PDF
// printer of its own into its temporary folder.
class PhraseTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main window, created as the program creates it.
    TPhraseForm& Form();

    TempDir FDir;

private:
    std::unique_ptr<TPhraseForm> FForm;
    std::unique_ptr<TPrinter> FSavedPrinter;
};

} // namespace orvessa
