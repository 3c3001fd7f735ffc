/*
 * Tests TMailProgram and MailtoWithAttachments against a fake desktop in a temporary folder, whose
 * entries point at scripts there. The cases cover the mailto address with attach parameters, how
 * an entry's Exec field codes are filled in, the option forms some programs get instead of the
 * address, choosing the desktop's mail program, and the EMailError messages given when none fits
 * or its command cannot be used.
 */
#include "platform/mail/MailProgram.h"

#include "platform/mail/Mailer.h"
#include "platform/rtl/Format.h"
#include "tests/support/FakeDesktop.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QUrl>

namespace {

// Mail programs of the test's own desktop, each a script in the test's folder.
class MailProgramTest : public ::testing::Test {
protected:
    // An installed entry named name whose command line is exec ("@" standing for
    // the folder of the test's programs).
    TDesktopEntry Entry(const QByteArray& exec, const QByteArray& lines = "Name=Fast Mail") const {
        QByteArray line = exec;
        line.replace("@", QFile::encodeName(FDir.Path()));
        return TDesktopEntry::Read(FDesktop.AddApplication(QStringLiteral("mail.desktop"),
                                                           "Exec=" + line + "\n" + lines + "\nIcon=mail-icon"));
    }
    // A script whose body is "exit 0", so an Exec line has an installed program to point at.
    QString Program(const QString& name) const { return FDesktop.AddScript(name, "exit 0"); }
    // Runs find and returns the message of the EMailError it throws, or "found" when it throws
    // nothing, so both outcomes compare as one string.
    QString MessageOf(const std::function<void()>& find) const {
        try {
            find();
        } catch (const EMailError& e) {
            return e.Message();
        }
        return QStringLiteral("found");
    }

    TempDir FDir;
    TFakeDesktop FDesktop{FDir.Path()};
    QString FFirst = FDir.File(QStringLiteral("send/Image1.jpg"));
    // A name with a blank, comma, apostrophe, ampersand, equals sign, question mark and percent
    // sign, used to check how each address form encodes them.
    QString FOdd = FDir.File(QStringLiteral("send/a b,c'd&e=f?%.jpg"));
};

TEST_F(MailProgramTest, MailtoAddressCarriesEachFileEncoded) {
    EXPECT_EQ(MailtoWithAttachments({}), "mailto:");
    // The folder is percent-encoded with "/" kept, and each file gets its own attach parameter. In
    // FOdd's name the blank becomes %20, the comma %2C, the apostrophe %27, "&" %26, "=" %3D, "?"
    // %3F and "%" %25.
    const QString encodedFolder = QString::fromLatin1(QUrl::toPercentEncoding(FDir.File("send"), "/"));
    EXPECT_EQ(MailtoWithAttachments({FFirst, FOdd}),
              "mailto:?attach=" + encodedFolder + "/Image1.jpg&attach=" + encodedFolder +
                  "/a%20b%2Cc%27d%26e%3Df%3F%25.jpg");
}

TEST_F(MailProgramTest, CommandLineOfAnEntryWithTheMailtoAddress) {
    Program(QStringLiteral("mail"));
    const QString mailto = MailtoWithAttachments({FFirst, FOdd});
    const QString program = FDir.File(QStringLiteral("mail"));
    const QString entryFile = FDesktop.DataFolder() + "/applications/mail.desktop";
    const struct {
        QByteArray Exec;
        QStringList Arguments;
    } cases[] = {
        {"@/mail %u", {mailto}},
        {"@/mail --new %U --", {"--new", mailto, "--"}},
        {"@/mail", {mailto}},
        {"@/mail %f", {mailto}},
        {"@/mail %i --title=%c %k 100%% %d %u", {"--icon", "mail-icon", "--title=Fast Mail", entryFile, "100%", mailto}},
    };
    // %u and %U become the mailto address and stand where they are. Without them the address goes
    // last ("@/mail" gives just the address). %f and %d give nothing, %i gives "--icon" and the
    // Icon value, %c the entry's Name, %k the entry file's path, and %% a single "%".
    for (const auto& c : cases) {
        const TMailCommand command = TMailProgram(Entry(c.Exec)).ComposeCommand({FFirst, FOdd});
        EXPECT_EQ(command.Program, program) << c.Exec.toStdString();
        EXPECT_EQ(command.Arguments, c.Arguments) << c.Exec.toStdString();
    }
}

TEST_F(MailProgramTest, MailProgramsThatTakeFilesByOptionsGetThem) {
    const QString encodedFolder = QUrl::fromLocalFile(FDir.File("send")).toString(QUrl::FullyEncoded);
    // These two names get "-compose" and one attachment='...' option of file URLs joined by
    // commas; here the comma in FOdd's name is %2C, while "&" and "=" stay as they are.
    for (const char* name : {"thunderbird", "icedove"}) {
        Program(QString::fromLatin1(name));
        const TMailCommand command =
            TMailProgram(Entry("@/" + QByteArray(name) + " %u")).ComposeCommand({FFirst, FOdd});
        EXPECT_EQ(command.Program, FDir.File(QString::fromLatin1(name)));
        EXPECT_EQ(command.Arguments,
                  QStringList({"-compose", "attachment='" + encodedFolder + "/Image1.jpg," + encodedFolder +
                                               "/a%20b%2Cc%27d&e=f%3F%25.jpg'"}));
    }
    Program(QStringLiteral("claws-mail"));
    // This name gets "--compose --attach" and the plain paths after the entry's own options, with
    // no address.
    EXPECT_EQ(TMailProgram(Entry("@/claws-mail --alternate %u")).ComposeCommand({FFirst, FOdd}).Arguments,
              QStringList({"--alternate", "--compose", "--attach", FFirst, FOdd}));
    // After env and its variables.
    EXPECT_EQ(TMailProgram(Entry("env LANG=C @/claws-mail %u")).ComposeCommand({FFirst}).Arguments,
              QStringList({"LANG=C", FDir.File("claws-mail"), "--compose", "--attach", FFirst}));
}

TEST_F(MailProgramTest, NoMailProgramOnTheDesktop) {
    // With no entry at all, OfDesktop throws with SNoMailProgram.
    EXPECT_EQ(MessageOf([] { TMailProgram::OfDesktop(); }), SNoMailProgram);
    // A program for other things only.
    FDesktop.AddApplication(QStringLiteral("viewer.desktop"), "Exec=sh %f\nMimeType=image/png;");
    EXPECT_EQ(MessageOf([] { TMailProgram::OfDesktop(); }), SNoMailProgram);
}

TEST_F(MailProgramTest, ABrowserThatAnswersMailtoIsNoMailProgram) {
    Program(QStringLiteral("browser"));
    const QString program = FDir.File(QStringLiteral("browser"));
    // The message is filled with the browser entry's Name.
    const QString expected = Format(SMailProgramIsBrowser, {QStringLiteral("Web Browser")});
    // Chosen as the default, or the only one that declares it.
    FDesktop.AddApplication(QStringLiteral("browser.desktop"),
                            "Name=Web Browser\nExec=" + QFile::encodeName(program) +
                                " %u\nCategories=Network;WebBrowser;\n"
                                "MimeType=text/html;x-scheme-handler/http;x-scheme-handler/mailto;");
    EXPECT_EQ(MessageOf([] { TMailProgram::OfDesktop(); }), expected);
    FDesktop.SetDefault(QStringLiteral("x-scheme-handler/mailto"), QStringLiteral("browser.desktop"));
    EXPECT_EQ(MessageOf([] { TMailProgram::OfDesktop(); }), expected);
}

TEST_F(MailProgramTest, ADefaultMailProgramIsFound) {
    Program(QStringLiteral("mail"));
    Entry("@/mail %u", "Name=Fast Mail\nCategories=Network;Email;");
    FDesktop.SetDefault(QStringLiteral("x-scheme-handler/mailto"), QStringLiteral("mail.desktop"));
    // The default entry for mailto is taken, and its Name becomes the program's.
    const TMailProgram program = TMailProgram::OfDesktop();
    EXPECT_EQ(program.Name(), "Fast Mail");
    // With no files, the only argument is the bare "mailto:".
    EXPECT_EQ(program.ComposeCommand({}).Arguments, QStringList{"mailto:"});
}

TEST_F(MailProgramTest, AMailProgramThatIsNotInstalledOrCannotBeReadIsNamed) {
    // PATH is set to the test's folder, where no-such-mail does not exist.
    TScopedVariable path("PATH", QFile::encodeName(FDir.Path()));
    EXPECT_EQ(MessageOf([&] { TMailProgram{Entry("no-such-mail %u")}; }),
              "The mail program Fast Mail was not found: there is no program no-such-mail.");
    // A full path in Exec is reported as that path.
    EXPECT_EQ(MessageOf([&] { TMailProgram{Entry("@/not-there %u")}; }),
              "The mail program Fast Mail was not found: there is no program " + FDir.File("not-there") + ".");
    const QString entryFile = FDesktop.DataFolder() + "/applications/mail.desktop";
    // The quote before the path is never closed, so the Exec value has no words and the message
    // names the entry file instead.
    EXPECT_EQ(MessageOf([&] { TMailProgram{Entry("\"@/mail %u")}; }),
              "The command line of the mail program Fast Mail cannot be read (in " + entryFile + ").");
    // Without a name, the entry's.
    EXPECT_EQ(MessageOf([&] { TMailProgram{Entry("", "")}; }),
              "The command line of the mail program mail cannot be read (in " + entryFile + ").");
}

} // namespace
