// The editor program as a whole, started from a program folder of its own and run
// unattended (brevanto-unattended, the same start with its start-up report): it
// reports its document windows and message boxes and ends once idle. And the
// program users run, which has no such report.
#include "carddoc/Card.h"
#include "editor/app/EditorEntry.h"
#include "editor/events/EventFile.h"
#include "editor/events/EventMsg.h"
#include "editor/events/EventTable.h"
#include "foundation/storage/ObjectFile.h"
#include "platform/rtl/DateTime.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/support/EditorProgramFolder.h"
#include "tests/support/StartupReport.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QProcess>

namespace brevanto {

namespace {

class EditorProgramTest : public CardModelTest {
protected:
    // A document with description written to path.
    static QString WriteDocument(const QString& path, const QString& description) {
        TCard card(TCardLayout::BifoldVertical, 3);
        card.SetDescription(description);
        card.LayoutPages();
        SaveObjectFile(path, &card);
        return path;
    }

    TEditorRun Run(const QStringList& arguments = {}) const {
        TEditorRun run = Program.Run(arguments);
        EXPECT_TRUE(run.Finished) << run.ErrorOutput.toStdString();
        return run;
    }

    static std::string Printed(const TEditorRun& run) { return (run.Output + run.ErrorOutput).toStdString(); }

    TEditorProgramFolder Program{QString::fromUtf8(BREVANTO_PROGRAM_FILE),
                                 QString::fromUtf8(BREVANTO_UNATTENDED_FILE)};
};

TEST_F(EditorProgramTest, ADocumentNamedWithoutFolderOrExtensionOpens) {
    const QString path =
        WriteDocument(Program.File(QStringLiteral("Party.DTP")), QStringLiteral("Spring party"));
    ASSERT_FALSE(QFileInfo::exists(Program.UserConfigFile(QStringLiteral("brevanto.INI"))));

    const TEditorRun run = Run({QStringLiteral("Party")});

    EXPECT_EQ(run.ExitCode, 0) << Printed(run);
    EXPECT_EQ(run.Windows, QStringList{QStringLiteral("Party\t") + path}) << Printed(run);
    EXPECT_TRUE(run.Messages.isEmpty()) << Printed(run);
    EXPECT_GT(run.StartupMs.value(QStringLiteral("total")), 0) << Printed(run);
    // The shut-down ran: it writes the settings and the calendar, into the user's
    // folders; the program folder is only read.
    EXPECT_TRUE(QFileInfo::exists(Program.UserConfigFile(QStringLiteral("brevanto.INI"))));
    EXPECT_TRUE(QFileInfo::exists(Program.UserDataFile(QStringLiteral("Event.dat"))));
    EXPECT_FALSE(QFileInfo::exists(Program.File(QStringLiteral("brevanto.INI"))));
    EXPECT_FALSE(QFileInfo::exists(Program.File(QStringLiteral("Event.dat"))));
}

TEST_F(EditorProgramTest, TwoDocumentsOpenInTheirOrder) {
    // The second one by its full name, outside the program folder.
    const QString first =
        WriteDocument(Program.File(QStringLiteral("Party.DTP")), QStringLiteral("Spring party"));
    const QString second = WriteDocument(Dir.File(QStringLiteral("Picnic.DTP")), QStringLiteral("Picnic"));

    const TEditorRun run = Run({QStringLiteral("Party"), second});

    EXPECT_EQ(run.ExitCode, 0) << Printed(run);
    EXPECT_EQ(run.Windows,
              (QStringList{QStringLiteral("Party\t") + first, QStringLiteral("Picnic\t") + second}))
        << Printed(run);
    EXPECT_TRUE(run.Messages.isEmpty()) << Printed(run);
}

TEST_F(EditorProgramTest, AFileThatIsNoDocumentShowsOneErrorAndNoWindow) {
    QFile good(WriteDocument(Dir.File(QStringLiteral("good.DTP")), QStringLiteral("Spring party")));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray document = good.readAll();
    struct TDamage {
        const char* Name;
        QByteArray Bytes;
        const char* Reason;
    };
    for (const TDamage& damage :
         {TDamage{"Letter.DTP", "Dear friends", "It is not a document of this program."},
          TDamage{"Cut.DTP", document.left(document.size() / 2), "It is damaged: it ends too early."}}) {
        SCOPED_TRACE(damage.Name);
        const QString path = Program.File(QString::fromUtf8(damage.Name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damage.Bytes);
        file.close();

        const TEditorRun run = Run({path});

        EXPECT_EQ(run.ExitCode, 0) << Printed(run);
        // The report writes a message on one line.
        EXPECT_EQ(
            run.Messages,
            QStringList{
                QStringLiteral("Error opening the file %1. %2").arg(path, QString::fromUtf8(damage.Reason))})
            << Printed(run);
        EXPECT_TRUE(run.Windows.isEmpty()) << Printed(run);
    }
}

TEST_F(EditorProgramTest, AMissingLabelTableEndsTheProgramBeforeItsWindow) {
    ASSERT_TRUE(QFile::remove(Program.File(QStringLiteral("LABLIST.DB"))));

    const TEditorRun run = Run({QStringLiteral("Party")});

    EXPECT_EQ(run.ExitCode, 1) << Printed(run);
    EXPECT_EQ(run.Messages,
              QStringList{QStringLiteral("The file \"LABLIST.DB\" is required to run the program Brevanto.")})
        << Printed(run);
    EXPECT_TRUE(run.Windows.isEmpty()) << Printed(run);
    // It never came to its event loop.
    EXPECT_TRUE(run.StartupMs.isEmpty()) << Printed(run);
}

// Nobody answers the reminders' dialog of an unattended start: it is noted and
// rejected, and the program comes to rest all the same.
TEST_F(EditorProgramTest, AReminderDueAtTheFirstActivationIsNotedAndClosed) {
    RegisterEventClasses();
    TEventTable calendar;
    AddEvent(calendar, QStringLiteral("Anniversary"), 3, QDateToDateTime(QDate::currentDate()));
    ASSERT_TRUE(SaveEventFile(Program.File(QString::fromUtf8(EventFileBaseName)), calendar));

    const TEditorRun run = Run();

    EXPECT_EQ(run.ExitCode, 0) << Printed(run);
    EXPECT_TRUE(
        run.ErrorOutput.contains(QStringLiteral("dialog: ") + QString::fromUtf8(SEventMessagesCaption)))
        << Printed(run);
    EXPECT_TRUE(run.Messages.isEmpty()) << Printed(run);
    EXPECT_FALSE(run.StartupMs.isEmpty()) << Printed(run);
}

// Sets the permissions of every file and folder under folder: writable or not.
void SetTreeWritable(const QString& folder, bool writable) {
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                         QDirIterator::Subdirectories);
    QStringList paths{folder};
    while (entries.hasNext())
        paths.append(entries.next());
    for (const QString& path : paths) {
        if (QFileInfo(path).isSymLink())
            continue;
        const QFileDevice::Permissions write = QFileDevice::WriteOwner | QFileDevice::WriteGroup |
                                               QFileDevice::WriteOther | QFileDevice::WriteUser;
        QFile::setPermissions(path, writable ? QFile::permissions(path) | QFileDevice::WriteOwner
                                             : QFile::permissions(path) & ~write);
    }
}

// Installed with `cmake --install` into a folder the user cannot write, the editor
// keeps what the user changes in the user's own folders: an event added in one run
// is there at the next, and nothing goes wrong writing the settings. (The
// installed program is replaced by the unattended copy, as in every program test.)
TEST_F(EditorProgramTest, InstalledWhereTheUserCannotWriteItKeepsTheUsersFiles) {
    // Inside the program's throwaway folder, which holds the user's folders too: the
    // unprivileged run is given that folder.
    const QString prefix = Program.File(QStringLiteral("prefix"));
    QProcess install;
    install.start(QString::fromUtf8(CMAKE_COMMAND_FILE),
                  {QStringLiteral("--install"), QString::fromUtf8(BREVANTO_BUILD_DIR),
                   QStringLiteral("--prefix"), prefix});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();
    const QString installed = prefix + QStringLiteral("/lib/brevanto");
    for (const char* program : {"brevanto", "Ombrix32", "qlafont", "ORVESSA3"}) {
        const QFileInfo link(prefix + QStringLiteral("/bin/") + QString::fromUtf8(program));
        EXPECT_TRUE(link.isSymLink()) << program;
        EXPECT_EQ(link.canonicalFilePath(),
                  QFileInfo(installed + u'/' + QString::fromUtf8(program)).canonicalFilePath());
        EXPECT_TRUE(link.isExecutable()) << program;
    }
    for (const QString& name : TEditorProgramFolder::DataFiles)
        EXPECT_TRUE(QFileInfo::exists(installed + u'/' + name)) << name.toStdString();
    // The plug-in libraries the programs load when a command first needs them.
    for (const char* plugin : {"libbrevanto_gio.so", "libbrevanto_muparser.so", "libbrevanto_scan.so",
                               "libbrevanto_speech.so", "libbrevanto_spell.so"})
        EXPECT_TRUE(QFileInfo::exists(installed + u'/' + QString::fromUtf8(plugin))) << plugin;
    ASSERT_TRUE(QFile::remove(installed + QStringLiteral("/brevanto")));
    ASSERT_TRUE(
        QFile::copy(QString::fromUtf8(BREVANTO_UNATTENDED_FILE), installed + QStringLiteral("/brevanto")));
    QFile::setPermissions(installed + QStringLiteral("/brevanto"),
                          QFile::permissions(QString::fromUtf8(BREVANTO_UNATTENDED_FILE)));
    Program.SetProgramFile(installed + QStringLiteral("/brevanto"));

    RunUnprivileged(Program.Path(), [&] {
        SetTreeWritable(installed, false);
        Program.SetVariable(QString::fromLatin1(AddEventVariable), QStringLiteral("Garden party"));
        const TEditorRun first = Run();
        Program.SetVariable(QString::fromLatin1(AddEventVariable), QString());
        const TEditorRun second = Run();
        SetTreeWritable(installed, true);

        EXPECT_EQ(first.ExitCode, 0) << Printed(first);
        EXPECT_TRUE(first.Messages.isEmpty()) << Printed(first);
        EXPECT_EQ(second.ExitCode, 0) << Printed(second);
        EXPECT_TRUE(second.Messages.isEmpty()) << Printed(second);
        EXPECT_EQ(second.Events, QStringList{QStringLiteral("Garden party")}) << Printed(second);
        EXPECT_TRUE(QFileInfo::exists(Program.UserConfigFile(QStringLiteral("brevanto.INI"))));
        EXPECT_TRUE(QFileInfo::exists(Program.UserDataFile(QStringLiteral("Event.dat"))));
    });
}

QByteArray ProgramFileBytes(const char* path) {
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << path;
    return file.readAll();
}

// Whether text is in bytes as the compiler stores a string: in UTF-8, or in UTF-16
// (a QStringLiteral).
bool HoldsText(const QByteArray& bytes, const QString& text) {
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()),
                           text.size() * qsizetype(sizeof(char16_t)));
    return bytes.contains(text.toUtf8()) || bytes.contains(utf16);
}

// The program users run has no unattended start: neither the variable that
// switched its report on once nor the report's own line is in its file, so no
// setting of the environment can make it answer its message boxes or close itself.
// The unattended program, which has the report, shows that the search finds it.
TEST(EditorProgramFileTest, OnlyTheUnattendedProgramHoldsTheStartupReport) {
    struct TProgram {
        const char* Path;
        bool HasReport;
    };
    for (const TProgram& program :
         {TProgram{BREVANTO_PROGRAM_FILE, false}, TProgram{BREVANTO_UNATTENDED_FILE, true}}) {
        SCOPED_TRACE(program.Path);
        const QByteArray bytes = ProgramFileBytes(program.Path);
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_FALSE(HoldsText(bytes, QStringLiteral("BREVANTO_REPORT_WHEN_IDLE")));
        EXPECT_EQ(HoldsText(bytes, QStringLiteral("startup-ms: ")), program.HasReport);
    }
}

// The platform adds the application's display name to every window title when
// one is set apart from its name ("Brevanto - [a] — Brevanto"); the editor sets
// none, so the display name stays the name and follows it. Its windows carry
// the program's icon.
TEST(EditorApplicationIdentity, NoDisplayNameOfItsOwnAndTheProgramsIcon) {
    const QString savedName = QCoreApplication::applicationName();
    const QIcon savedIcon = QApplication::windowIcon();
    IdentifyEditorApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Brevanto"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Brevanto"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    QCoreApplication::setApplicationName(QStringLiteral("Other"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Other"));
    QCoreApplication::setApplicationName(savedName);
    QApplication::setWindowIcon(savedIcon);
}

} // namespace

} // namespace brevanto
