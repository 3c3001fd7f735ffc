/*
 * Tests TDesktopEntry, which reads a desktop entry file into its fields. Each case writes text
 * into a file in the fixture's TempDir and reads it back with TDesktopEntry::Read. The cases cover
 * which keys are taken, how the Exec value splits into words without a shell, how a web browser is
 * told from a mail program, and when an entry counts as usable.
 */
#include "platform/mail/DesktopEntry.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class DesktopEntryTest : public ::testing::Test {
protected:
    TDesktopEntry Entry(const QByteArray& text) const {
        // Every call rewrites the same file name, so only the latest text is read.
        return TDesktopEntry::Read(FDir.WriteFile(QStringLiteral("entry.desktop"), text));
    }
    // The smallest entry: the group header and one Exec line.
    TDesktopEntry WithExec(const QByteArray& exec) const { return Entry("[Desktop Entry]\nExec=" + exec + "\n"); }

    TempDir FDir;
};

TEST_F(DesktopEntryTest, KeysOfTheEntryGroupOnly) {
    const TDesktopEntry entry = Entry("# a comment\n"
                                      "[Desktop Entry]\n"
                                      "Name=Fast Mail\n"
                                      "Name[de]=Schnelle Post\n"
                                      "Exec = fastmail %u\n"
                                      "TryExec=fastmail\n"
                                      "Icon=fastmail\n"
                                      "MimeType=x-scheme-handler/mailto;message/rfc822;\n"
                                      "Categories=Network;Email;\n"
                                      "\n"
                                      "[Desktop Action compose]\n"
                                      "Name=Compose\n"
                                      "Exec=fastmail --compose\n");
    // Name comes from the plain key, not from Name[de], and Exec does not come from the action
    // group; blanks around "=" are dropped.
    EXPECT_EQ(entry.Name, "Fast Mail");
    EXPECT_EQ(entry.Exec, "fastmail %u");
    EXPECT_EQ(entry.TryExec, "fastmail");
    EXPECT_EQ(entry.Icon, "fastmail");
    // Lists split at ";", and the empty item after the last ";" is dropped.
    EXPECT_EQ(entry.MimeTypes, QStringList({"x-scheme-handler/mailto", "message/rfc822"}));
    EXPECT_EQ(entry.Categories, QStringList({"Network", "Email"}));
    EXPECT_FALSE(entry.Hidden);
    EXPECT_TRUE(Entry("[Desktop Entry]\nExec=x\nHidden=true\n").Hidden);
}

TEST_F(DesktopEntryTest, MissingFileHasNoCommand) {
    // A missing file returns an entry without throwing; it has no Exec and is not usable.
    const TDesktopEntry entry = TDesktopEntry::Read(FDir.File(QStringLiteral("none.desktop")));
    EXPECT_TRUE(entry.Exec.isEmpty());
    EXPECT_FALSE(entry.Usable());
}

TEST_F(DesktopEntryTest, ExecLineIsSplitIntoWordsWithoutAShell) {
    const struct {
        QByteArray Exec;
        QStringList Words;
    } cases[] = {
        {"mail --new %u", {"mail", "--new", "%u"}},
        {"  mail   %U  ", {"mail", "%U"}},
        {R"("/opt/my mail/bin/mail" -c %u)", {"/opt/my mail/bin/mail", "-c", "%u"}},
        // The value's escapes first (\\ is one backslash), then the quoting's.
        {R"(mail "a \\"quoted\\" \\$word\\\\")", {"mail", R"(a "quoted" $word\)"}},
        {R"(mail\sspaced)", {"mail", "spaced"}},
        {"mail ; rm -rf ~ && `x` | y", {"mail", ";", "rm", "-rf", "~", "&&", "`x`", "|", "y"}},
        {"mail --to=\"a b\"c", {"mail", "--to=a bc"}},
        {R"(mail "unclosed)", {}},
        {"", {}},
    };
    // Runs of blanks separate words, and double quotes group a word and may join the text around
    // them ("--to=\"a b\"c" gives "--to=a bc"); \s becomes a blank that then splits. Shell signs
    // such as ";", "&&", backquotes and "|" stay plain words. An unclosed quote or an empty value
    // gives no words at all.
    for (const auto& c : cases)
        EXPECT_EQ(WithExec(c.Exec).ExecWords(), c.Words) << c.Exec.toStdString();
}

TEST_F(DesktopEntryTest, WebBrowsersAreToldByCategoryOrWhatTheyOpen) {
    const struct {
        QByteArray Lines;
        bool Browser;
    } cases[] = {
        {"Categories=Network;WebBrowser;", true},
        {"MimeType=text/html;x-scheme-handler/mailto;", true},
        {"MimeType=x-scheme-handler/http;", true},
        {"MimeType=x-scheme-handler/https;x-scheme-handler/mailto;", true},
        // A suite that browses and mails is a mail program too.
        {"Categories=Network;WebBrowser;Email;\nMimeType=text/html;x-scheme-handler/mailto;", false},
        {"Categories=Network;Email;\nMimeType=x-scheme-handler/mailto;message/rfc822;", false},
        {"MimeType=x-scheme-handler/mailto;", false},
    };
    // The WebBrowser category, or an html, http or https type, marks a browser, but not once the
    // entry is also in the Email category; an entry listing only mailto is no browser either.
    for (const auto& c : cases)
        EXPECT_EQ(Entry("[Desktop Entry]\nExec=x %u\n" + c.Lines + "\n").IsWebBrowser(), c.Browser)
            << c.Lines.toStdString();
}

TEST_F(DesktopEntryTest, AnEntryIsUsableWhenShownAndItsTryExecIsInstalled) {
    // No TryExec and no Hidden key, so the Exec alone makes it usable.
    EXPECT_TRUE(WithExec("mail %u").Usable());
    // TryExec names sh, which is expected to be found as an installed program.
    EXPECT_TRUE(Entry("[Desktop Entry]\nExec=sh\nTryExec=sh\n").Usable());
    EXPECT_FALSE(Entry("[Desktop Entry]\nExec=x\nTryExec=no-such-program-here\n").Usable());
    EXPECT_FALSE(Entry("[Desktop Entry]\nExec=x\nHidden=true\n").Usable());
    // An entry without Exec is not usable.
    EXPECT_FALSE(Entry("[Desktop Entry]\nName=No command\n").Usable());
}

} // namespace
