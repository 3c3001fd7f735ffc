#include "platform/filedialog/FileDialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

namespace {

TEST(FileDialogTest, PatternsMatchEitherCase) {
    EXPECT_EQ(CaseBlindPattern(QStringLiteral("*.DTP")), QStringLiteral("*.[dD][tT][pP]"));
    EXPECT_EQ(CaseBlindPattern(QStringLiteral("*.1?")), QStringLiteral("*.1?"));
    const QRegularExpression pattern(
        QRegularExpression::wildcardToRegularExpression(CaseBlindPattern(QStringLiteral("*.DTP"))));
    for (const char* name : {"party.dtp", "PARTY.DTP", "Party.Dtp"})
        EXPECT_TRUE(pattern.match(QString::fromLatin1(name)).hasMatch()) << name;
    EXPECT_FALSE(pattern.match(QStringLiteral("party.dt")).hasMatch());
}

// The description shows as the filter gives it; Qt matches the patterns of the
// last parentheses.
TEST(FileDialogTest, FiltersKeepTheirDescriptions) {
    TSaveDialog dialog;
    dialog.Filter = QStringLiteral("Paradox (*.db)|*.db|ASCII (*.txt)|*.txt;*.asc|All|*");
    EXPECT_EQ(dialog.FilterNames(),
              (QStringList{QStringLiteral("Paradox (*.db)"), QStringLiteral("ASCII (*.txt)"), QStringLiteral("All")}));
    EXPECT_EQ(dialog.QtNameFilters(), (QStringList{QStringLiteral("Paradox (*.db) (*.[dD][bB])"),
                                                   QStringLiteral("ASCII (*.txt) (*.[tT][xX][tT] *.[aA][sS][cC])"),
                                                   QStringLiteral("All (*)")}));
}

// A filter's single extension is what a new name gets; otherwise DefaultExt.
TEST(FileDialogTest, FilterExtensionFollowsTheChosenFilter) {
    TSaveDialog dialog;
    dialog.Filter = QStringLiteral("Paradox (*.db)|*.db|ASCII (*.txt)|*.txt;*.asc|All|*");
    dialog.DefaultExt = QStringLiteral("db");
    struct TCase {
        int Index;
        const char* Extension;
    };
    for (const TCase& c : {TCase{1, "db"}, TCase{2, "txt"}, TCase{3, "db"}, TCase{0, "db"}, TCase{4, "db"}})
        EXPECT_EQ(dialog.FilterExtension(c.Index), QString::fromLatin1(c.Extension)) << c.Index;
}

TEST(FileDialogTest, TheHookAnswersInsteadOfAWindow) {
    int shown = 0;
    TFileDialog::SetHook([&](TFileDialog& dialog) {
        ++shown;
        dialog.FileName = QStringLiteral("/tmp/chosen.DTP");
        return true;
    });
    TOpenDialog open;
    TSaveDialog save;
    TFolderDialog folder;
    EXPECT_TRUE(open.Execute());
    EXPECT_TRUE(save.Execute());
    EXPECT_TRUE(folder.Execute());
    TFileDialog::SetHook(nullptr);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(save.FileName, QStringLiteral("/tmp/chosen.DTP"));
    EXPECT_EQ(folder.FileName, QStringLiteral("/tmp/chosen.DTP"));
}

} // namespace
