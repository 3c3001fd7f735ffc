// The help pages the build splits: a page of each part of a program's help page,
// with the head of the whole page and its links leading to the other parts' pages,
// and a help page the build refuses, with the reason, its file and its line.
#include "data/help/HelpBook.h"

#include "platform/help/Help.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/HelpPage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Letters outside ASCII before the parts: the parts are cut where they are, not
// where their bytes are.
const char* const Book = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8"/>
<title>Book Help</title>
<link rel="stylesheet" href="help.css"/>
</head>
<body>
<h1>Book Help</h1>
<p>Résumés, cafés… and File › Open.</p>
<nav id="contents"><ul><li><a href="#context-7">Seven</a></li><li><a href="#using-help">Help</a></li></ul></nav>

<section id="context-7">
<h2>Seven &amp; more</h2>
<p>See <a href="#using-help">help</a>, <a href="#deep">the deep part</a> and <a href='#contents'>all</a>.</p>
</section>

<section id="using-help">
<h2>Using help</h2>
<p id="deep">Deep text « with » letters.</p>
</section>
</body>
</html>
)";

// Answers the whole file as UTF-8, or an empty string if it cannot be opened, so a missing file
// fails the comparison instead of throwing.
QString ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(HelpBook, MakesAPageOfEachPartWithTheHeadAndLinksToTheOtherPages) {
    TempDir dir;
    const THelpBook book(dir.WriteFile(QStringLiteral("book.htm"), Book));
    // The parts are the section ids in page order; the nav's id contents and the paragraph's id
    // deep are not parts.
    EXPECT_EQ(book.Parts(), QStringList({QStringLiteral("context-7"), QStringLiteral("using-help")}));
    const QString seven = book.PartPage(QStringLiteral("context-7"));
    // The part page keeps the book's head, but its title becomes the part's heading, a dash and
    // the book's title: "Seven &amp; more - Book Help".
    EXPECT_TRUE(seven.startsWith(
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                       "<title>Seven &amp; more - Book Help</title>\n"
                       "<link rel=\"stylesheet\" href=\"help.css\"/>\n</head>\n<body>\n")))
        << seven.toStdString();
    // Each part page links back to the whole book by the book's title.
    EXPECT_TRUE(seven.contains(QStringLiteral("<p class=\"book\"><a href=\"book.htm\">Book Help</a></p>")));
    // Links are rewritten: #using-help goes to book-using-help.htm, #deep goes to the page of the
    // part holding it with the fragment kept, and #contents, which lies in no part, goes back to
    // book.htm. A single-quoted href keeps its quotes.
    EXPECT_TRUE(seven.contains(QStringLiteral("<section id=\"context-7\">\n<h2>Seven &amp; more</h2>\n<p>See "
                                              "<a href=\"book-using-help.htm\">help</a>, "
                                              "<a href=\"book-using-help.htm#deep\">the deep part</a> and <a "
                                              "href='book.htm#contents'>all</a>.</p>\n"
                                              "</section>\n</body>\n</html>\n")))
        << seven.toStdString();
    // Text of another part is left out of this page.
    EXPECT_FALSE(seven.contains(QStringLiteral("Deep text")));
    EXPECT_TRUE(book.PartPage(QStringLiteral("using-help"))
                    .contains(QStringLiteral("<p id=\"deep\">Deep text « with » letters.</p>\n</section>")));
}

TEST(HelpBook, WritesThePartPagesWhereTheProgramsOpenThem) {
    TempDir source;
    TempDir folder;
    const QString page = source.WriteFile(QStringLiteral("book.htm"), Book);
    // Only the part pages are written; book.htm itself is not copied into the folder, as the entry
    // list shows.
    THelpBook(page).WritePartPages(folder.Path());
    const QString book = folder.File(QStringLiteral("book.htm"));
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files),
              QStringList({QStringLiteral("book-context-7.htm"), QStringLiteral("book-using-help.htm")}));
    // HelpPartFileName builds the name the program opens from the book's file name, and it must
    // match what WritePartPages wrote.
    const THelpPage seven(HelpPartFileName(book, QStringLiteral("context-7")));
    EXPECT_EQ(seven.Error(), QString());
    // The entity is decoded, so the title reads & where the file has &amp;.
    EXPECT_EQ(seven.Title(), QStringLiteral("Seven & more - Book Help"));
    // The expected text has a blank before the comma and before the stop, where a link ends.
    EXPECT_EQ(seven.TextOf(QStringLiteral("context-7")),
              QStringLiteral("See help , the deep part and all ."));
    // The written file must equal PartPage once read as UTF-8, the letters outside ASCII included.
    EXPECT_EQ(ReadAll(HelpPartFileName(book, QStringLiteral("using-help"))),
              THelpBook(page).PartPage(QStringLiteral("using-help")));
}

TEST(HelpBook, RefusesAPageItCannotSplitNamingTheFileAndLine) {
    struct TCase {
        const char* Name;
        const char* Body;
        const char* Message;
    };
    const TCase cases[] = {
        {"id twice", "<section id=\"a\">\n<h2>A</h2><p id=\"a\">x</p></section>",
         ":2: the id \"a\" is there twice"},
        {"link nowhere", "<section id=\"a\">\n<h2>A</h2>\n<a href=\"#b\">b</a></section>",
         ":3: the link \"#b\" leads nowhere"},
        {"part without id", "<section>\n<h2>A</h2></section>", ":1: a part has no id"},
        {"part without heading", "<section id=\"a\">\n<p>x</p>\n</section>",
         ":3: the part \"a\" has no heading"},
        {"not well-formed", "<section id=\"a\">\n<h2>A</h2><p>x</section>", ":2: "},
    };
    TempDir dir;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The same file is rewritten for each case.
        const QString page =
            dir.WriteFile(QStringLiteral("bad.htm"), QByteArray("<html><head><title>T</title></head><body>") +
                                                         c.Body + "</body></html>");
        try {
            THelpBook book(page);
            FAIL() << "no exception";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(page + QStringLiteral(":"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Message))) << e.Message().toStdString();
        }
    }
    // A missing file throws as well.
    EXPECT_THROW(THelpBook(dir.File(QStringLiteral("missing.htm"))), Exception);
}

} // namespace
