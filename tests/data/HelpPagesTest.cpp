// The help pages the build puts into the program folder: a part for every help
// context its program opens, the contents and the part on using help, and pages
// every browser reads alike (well-formed, each id once, in-page links that lead
// somewhere, nothing from outside the program folder and no script).
#include "platform/help/Help.h"
#include "tests/support/HelpPage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

namespace {

struct THelpPageCase {
    const char* Program;
    // The page the program opens (platform/help/Help.h).
    const char* FileName;
    // Every help context the program's windows, controls and commands carry or
    // open, the foundation's dialogs it shows included.
    std::vector<int> Contexts;
};

const THelpPageCase HelpPages[] = {
    // The editor's windows, dialogs, commands and message boxes (editor/, carddoc/dialogs/,
    // the address book chooser of foundation/database/): the recently used files, the
    // document window, the new document, the events, the main window, the templates,
    // personalizing, headlines, print preview, shapes, pictures, the merge table and its
    // dialogs, the field list, lines, the wizard, bar codes, the custom dictionary, banner
    // width, business card type, text frames, combs, tables, form fields, the input order,
    // the document type, the address book, web links and page names, speech users, the
    // label wizard's pages and its field choice.
    {"brevanto", "brevanto.htm", {120,   10006, 10007, 10008, 10009, 10010, 10011, 10012, 10015, 10019,
                                  10021, 10022, 10023, 10024, 10027, 10028, 10030, 10031, 10033, 10035,
                                  10036, 10037, 10038, 10039, 10040, 10041, 10042, 10043, 10045, 10046,
                                  10050, 10051, 10052, 20100, 20200, 20300, 20400, 20500, 21000}},
    // Help > Contents (viewer/ThumbnailForm.cpp).
    {"Ombrix32", "Ombrix32.htm", {1}},
    // catalogs/fonts: FontSearchForm.cpp, InstalledFontsForm.cpp, SampleGridForm.cpp,
    // ReturnToMainMenu.cpp.
    {"qlafont", "fontl.htm", {1000, 1100, 1200, 1400, 1500, 1600, 1700, 1800}},
    // catalogs/phrases/PhraseForm.cpp: its controls and menu commands.
    {"ORVESSA3", "Phrase.htm", {200, 201, 2000, 2100, 2200, 2300, 2500, 2700, 2800, 2900}},
};

// Test names and messages name the program.
void PrintTo(const THelpPageCase& page, std::ostream* out) {
    *out << page.Program;
}

QString ProgramFile(const QString& name) {
    return QDir(QStringLiteral(BREVANTO_PROGRAM_DIR)).filePath(name);
}

class HelpPage : public ::testing::TestWithParam<THelpPageCase> {
protected:
    HelpPage() : FPage(ProgramFile(QString::fromLatin1(GetParam().FileName))) {}

    THelpPage FPage;
};

TEST_P(HelpPage, IsWellFormedHtmlInEnglish) {
    EXPECT_EQ(FPage.Error(), QString());
    EXPECT_EQ(FPage.Elements().value(0), QStringLiteral("html"));
    EXPECT_EQ(FPage.Language(), QStringLiteral("en"));
    EXPECT_EQ(FPage.Charset().toLower(), QStringLiteral("utf-8"));
    EXPECT_FALSE(FPage.Title().isEmpty());
}

// Each help context, and the help on using help, has a part with real text and a
// page of its own that a help call opens without "#anchor".
TEST_P(HelpPage, HasAPartWithTextAndItsOwnPageForEveryHelpContextOfItsProgram) {
    const QString book = ProgramFile(QString::fromLatin1(GetParam().FileName));
    for (int context : GetParam().Contexts)
        EXPECT_TRUE(HasPartWithText(book, HelpContextAnchor(context))) << context;
    EXPECT_TRUE(HasPartWithText(book, QStringLiteral("using-help")));
}

// Every part the contents lead to has its page, whose links lead to pages beside
// it and to ids those pages have.
TEST_P(HelpPage, EveryPartsPageLinksToPagesThatExist) {
    const QString book = ProgramFile(QString::fromLatin1(GetParam().FileName));
    for (const QString& part : FPage.ContentsLinks()) {
        SCOPED_TRACE(part.toStdString());
        EXPECT_TRUE(HasPartWithText(book, part));
        const THelpPage page(HelpPartFileName(book, part));
        EXPECT_EQ(page.InPageLinks(), QStringList());
        EXPECT_TRUE(page.References().contains(QFileInfo(book).fileName()));
        for (const QString& reference : page.References()) {
            SCOPED_TRACE(reference.toStdString());
            const QUrl url(reference);
            ASSERT_TRUE(url.isRelative() && url.host().isEmpty() && !reference.startsWith(u'/'));
            const QString target = ProgramFile(url.path());
            ASSERT_TRUE(QFileInfo(target).isFile());
            if (url.hasFragment()) {
                EXPECT_TRUE(THelpPage(target).HasAnchor(url.fragment()));
            }
        }
    }
}

// The contents come first and lead to the part on using help and to every
// context's part.
TEST_P(HelpPage, StartsWithContentsThatLeadToEveryPart) {
    ASSERT_TRUE(FPage.HasAnchor(QStringLiteral("contents")));
    ASSERT_TRUE(FPage.HasAnchor(QStringLiteral("using-help")));
    const qsizetype contents = FPage.Ids().indexOf(QStringLiteral("contents"));
    QStringList parts{QStringLiteral("using-help")};
    for (int context : GetParam().Contexts)
        parts.append(HelpContextAnchor(context));
    for (const QString& part : parts) {
        EXPECT_LT(contents, FPage.Ids().indexOf(part)) << part.toStdString();
        EXPECT_TRUE(FPage.ContentsLinks().contains(part)) << part.toStdString();
    }
}

TEST_P(HelpPage, EachIdOnceAndEveryInPageLinkLeadsToOne) {
    EXPECT_EQ(QSet<QString>(FPage.Ids().begin(), FPage.Ids().end()).size(), FPage.Ids().size())
        << FPage.Ids().join(u' ').toStdString();
    for (const QString& target : FPage.InPageLinks())
        EXPECT_TRUE(FPage.HasAnchor(target)) << target.toStdString();
}

// A page opens from the program folder without a network and without script:
// whatever it refers to lies beside it.
TEST_P(HelpPage, NeedsNothingButTheProgramFolder) {
    EXPECT_FALSE(FPage.Elements().contains(QStringLiteral("script")));
    EXPECT_EQ(FPage.ScriptAttributes(), QStringList());
    EXPECT_TRUE(FPage.References().contains(QStringLiteral("help.css")));
    for (const QString& reference : FPage.References()) {
        SCOPED_TRACE(reference.toStdString());
        const QUrl url(reference);
        EXPECT_TRUE(url.isRelative() && url.host().isEmpty() && !reference.startsWith(u'/'));
        EXPECT_TRUE(QFileInfo(ProgramFile(url.path())).isFile());
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, HelpPage, ::testing::ValuesIn(HelpPages),
                         [](const ::testing::TestParamInfo<THelpPageCase>& info) {
                             return std::string(info.param.Program);
                         });

TEST(HelpPageReader, RefusesWhatIsNotWellFormed) {
    struct TCase {
        const char* Name;
        const char* Html;
        bool WellFormed;
    };
    const TCase cases[] = {
        {"open element", "<html><body><p>text</body></html>", false},
        {"entity only html knows", "<html><body><p>a&nbsp;b</p></body></html>", false},
        {"unquoted attribute", "<html><body id=top></body></html>", false},
        {"polyglot page", "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"/></head></html>",
         true},
    };
    TempDir dir;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(THelpPage(dir.WriteFile(QStringLiteral("page.htm"), c.Html)).Error().isEmpty(),
                  c.WellFormed);
    }
    EXPECT_FALSE(THelpPage(dir.File(QStringLiteral("missing.htm"))).Error().isEmpty());
}

TEST(HelpPageReader, TellsContentsLinksFromOtherLinks) {
    TempDir dir;
    const THelpPage page(dir.WriteFile(QStringLiteral("page.htm"),
                                       "<html><head><title> Help </title></head><body>"
                                       "<nav id=\"contents\"><ul><li><a href=\"#a\">A</a></li></ul></nav>"
                                       "<section id=\"a\"><a href=\"#contents\">Top</a>"
                                       "<img src=\"p.png\" onclick=\"x()\"/></section></body></html>"));
    EXPECT_EQ(page.Error(), QString());
    EXPECT_EQ(page.Title(), QStringLiteral("Help"));
    EXPECT_EQ(page.Ids(), QStringList({QStringLiteral("contents"), QStringLiteral("a")}));
    EXPECT_EQ(page.ContentsLinks(), QStringList{QStringLiteral("a")});
    EXPECT_EQ(page.InPageLinks(), QStringList({QStringLiteral("a"), QStringLiteral("contents")}));
    EXPECT_EQ(page.References(), QStringList{QStringLiteral("p.png")});
    EXPECT_EQ(page.ScriptAttributes(), QStringList{QStringLiteral("onclick")});
}

} // namespace
