/*
 * Tests ShellOpen with a launcher set by the test, which records each file name it gets and
 * returns the case's Starts. Each case checks ShellOpen's result, the message boxes shown and the
 * files handed to the launcher.
 */
#include "editor/common/Shell.h"

#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace brevanto {

namespace {

class ShellTest : public ::testing::Test {
protected:
    // Clears the launcher, because the last lambda set by the test refers to locals of the
    // finished test.
    void TearDown() override { SetShellLauncher({}); }

    TempDir Dir;
};

TEST_F(ShellTest, AFileOpensWithTheDesktopsProgramOrTheMessageIsShown) {
    Dir.WriteFile(QStringLiteral("index.htm"), QByteArray("<HTML></HTML>"));
    struct Case {
        QString File;
        bool Starts;
        QString Message;
        bool Opened;
        QStringList Shown;
        QStringList Launched;
    };
    const QString page = Dir.File(QStringLiteral("index.htm"));
    const QString missing = Dir.File(QStringLiteral("missing.htm"));
    const QString message = QString::fromUtf8(SNoWebBrowser);
    // A missing file or a folder never reaches the launcher and shows the message. An existing
    // page is launched, and a failed launch shows the message unless that message is empty, as in
    // the last case.
    const Case cases[] = {
        {page, true, message, true, {}, {page}},        {page, false, message, false, {message}, {page}},
        {missing, true, message, false, {message}, {}}, {Dir.Path(), true, message, false, {message}, {}},
        {page, false, QString(), false, {}, {page}},
    };
    for (const Case& c : cases) {
        QStringList launched;
        // The lambda holds launched and c by reference, and both live for one iteration only, so
        // each iteration sets it anew.
        SetShellLauncher([&](const QString& fileName) {
            launched.append(fileName);
            return c.Starts;
        });
        TMessageCapture boxes;
        EXPECT_EQ(ShellOpen(c.File, c.Message), c.Opened) << c.File.toStdString();
        EXPECT_EQ(boxes.Messages, c.Shown) << c.File.toStdString();
        EXPECT_EQ(launched, c.Launched) << c.File.toStdString();
    }
}

} // namespace

} // namespace brevanto
