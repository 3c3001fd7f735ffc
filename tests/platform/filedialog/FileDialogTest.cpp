#include "platform/filedialog/FileDialog.h"

#include "tests/support/DocumentsFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTimer>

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

// The dialogs start in the user's documents folder, or the folder asked for;
// never in the current folder, which is the program folder.
TEST(FileDialogTest, StartsInTheDocumentsFolderOrTheOneAskedFor) {
    const TDocumentsFolder documents;
    ASSERT_NE(QDir::currentPath(), documents.Path());
    TOpenDialog open;
    TSaveDialog save;
    TFolderDialog folder;
    for (TFileDialog* dialog : std::initializer_list<TFileDialog*>{&open, &save, &folder})
        EXPECT_EQ(dialog->StartFolder(), documents.Path());

    const TempDir asked;
    save.InitialDir = asked.Path();
    EXPECT_EQ(save.StartFolder(), asked.Path());
    // A folder gone since is passed over.
    save.InitialDir = asked.File(QStringLiteral("gone"));
    EXPECT_EQ(save.StartFolder(), documents.Path());
    // Without a Documents folder, the home folder.
    QDir(documents.Path()).removeRecursively();
    EXPECT_EQ(save.StartFolder(), documents.Home());
}

// The window shown opens in the start folder; the next dialog opens where the
// last one ended.
TEST(FileDialogTest, TheWindowOpensInTheStartFolderThenWhereTheLastOneEnded) {
    const TDocumentsFolder documents;
    const TempDir elsewhere;
    const QString chosen = elsewhere.WriteFile(QStringLiteral("Party.DTP"), "LCP");
    QStringList shownIn;
    // Answers the next file dialog: notes its folder, then chooses file (or cancels).
    const auto answer = [&](const QString& file) {
        QTimer::singleShot(0, [&shownIn, file] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shownIn.append(dialog->directory().absolutePath());
            if (file.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(file);
            static_cast<QDialog*>(dialog)->accept();
        });
    };
    TOpenDialog first;
    first.Filter = QStringLiteral("Documents (*.DTP)|*.DTP");
    answer(chosen);
    ASSERT_TRUE(first.Execute());
    EXPECT_EQ(first.FileName, chosen);
    TOpenDialog second;
    answer(QString());
    EXPECT_FALSE(second.Execute());
    EXPECT_EQ(shownIn, (QStringList{documents.Path(), elsewhere.Path()}));
    EXPECT_EQ(second.StartFolder(), elsewhere.Path());
}

} // namespace
