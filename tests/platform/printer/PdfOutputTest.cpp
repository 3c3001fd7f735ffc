/*
 * Tests how TPdfOutput picks the folder and file name for a PDF, and the permissions a printed PDF
 * gets. Each test works in the fixture's scratch folder FDir. Environment variables and the umask
 * are changed only for the test's duration, by scoped helpers.
 */
#include "platform/printer/PdfOutput.h"

#include "tests/platform/printer/PrinterTestSupport.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScopedVariable.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using PdfOutputTest = PrinterTest;


// Sets the process's umask for the life of a test.
class ScopedUmask {
public:
    // umask returns the previous mask. Keeping it lets the destructor put it back, so files made
    // by later tests are not created with this test's mask.
    explicit ScopedUmask(mode_t mask) : FSaved(::umask(mask)) {}
    ~ScopedUmask() { ::umask(FSaved); }

private:
    mode_t FSaved;
};

TEST_F(PdfOutputTest, TheDefaultFolderIsTheDocumentsFolderWhenItExistsElseHome) {
    const QString home = FDir.File(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    // HOME is pointed into the scratch folder, so the default folder is chosen from folders the
    // test controls.
    TScopedVariable homeVariable("HOME", QFile::encodeName(home));
    // No user-dirs.dirs: the documents folder is ~/Documents.
    TScopedVariable config("XDG_CONFIG_HOME", QFile::encodeName(FDir.File(QStringLiteral("config"))));
    EXPECT_EQ(TPdfOutput().Folder(), home);
    ASSERT_TRUE(QDir(home).mkdir(QStringLiteral("Documents")));
    // The default folder is worked out again by each new TPdfOutput, so creating Documents changes
    // the answer.
    EXPECT_EQ(TPdfOutput().Folder(), home + QStringLiteral("/Documents"));
}

TEST_F(PdfOutputTest, ADocumentsPdfIsNamedAfterItInItsFolderWhenThatCanBeWritten) {
    const QString cards = FDir.File(QStringLiteral("cards"));
    ASSERT_TRUE(QDir().mkpath(cards));
    const QString folder = FDir.File(QStringLiteral("pdf"));
    const struct {
        QString Document;
        QString Expected;
    } cases[] = {
        {cards + QStringLiteral("/Spring poster.DTP"), cards + QStringLiteral("/Spring poster.pdf")},
        {cards + QStringLiteral("/Letter.v2.dtp"), cards + QStringLiteral("/Letter.v2.pdf")},
        // A folder that is gone: the folder of the printer's files.
        {FDir.File(QStringLiteral("gone/Card.DTP")), folder + QStringLiteral("/Card.pdf")},
        // An unnamed document: named after the title.
        {QString(), folder + QStringLiteral("/NONAME01.pdf")},
    };
    for (const auto& c : cases) {
        // A fresh output for each case, so no case sees state left by the one before.
        TPdfOutput output;
        // A file chosen for an earlier print is forgotten.
        output.SetChosenFileName(FDir.File(QStringLiteral("chosen/Other.pdf")));
        output.SetFolder(folder);
        output.SetDocumentFileName(c.Document);
        // The title NONAME01 names the file only when the document has no file name.
        EXPECT_EQ(output.NextFileName(QStringLiteral("NONAME01")), c.Expected) << c.Document.toStdString();
    }
}

TEST_F(PdfOutputTest, AFolderThatCannotBeWrittenLeavesTheDocumentsPdfInTheDefaultFolder) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into every folder";
    const QString cards = FDir.File(QStringLiteral("cards"));
    ASSERT_TRUE(QDir().mkpath(cards));
    // Owner read and search only, so the folder cannot be written into.
    ASSERT_TRUE(QFile::setPermissions(cards, QFile::ReadOwner | QFile::ExeOwner));
    TPdfOutput output;
    output.SetFolder(FDir.Path());
    output.SetDocumentFileName(cards + QStringLiteral("/Card.DTP"));
    EXPECT_EQ(output.NextFileName(QString()), FDir.File(QStringLiteral("Card.pdf")));
    QFile::setPermissions(cards, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(PdfOutputTest, APdfGetsThePermissionsOfANewFileOfTheUser) {
    TPrinter& printer = InstallPdfPrinter();
    const struct {
        mode_t Umask;
        mode_t Mode;
    } cases[] = {{022, 0644}, {077, 0600}, {002, 0664}, {027, 0640}};
    for (const auto& c : cases) {
        {
            ScopedUmask mask(c.Umask);
            PrintPages(printer, 1);
        }
        struct stat made {};
        ASSERT_EQ(::stat(QFile::encodeName(printer.LastFileName()).constData(), &made), 0);
        // 07777 drops the file-type bits from st_mode and keeps only the permissions.
        EXPECT_EQ(made.st_mode & 07777, c.Mode) << std::oct << c.Umask;
    }
}

} // namespace
