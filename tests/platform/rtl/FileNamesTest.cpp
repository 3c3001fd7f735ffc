/*
 * Checks the path helpers in three tables. The first splits a name into folder (with and without
 * its trailing separator), name and extension. The second replaces or adds an extension. The third
 * turns stored Windows-style paths into local ones. Each case runs through every helper its table
 * covers, with the input named in the trace so a failing row can be found.
 */
#include "platform/rtl/FileNames.h"

#include <gtest/gtest.h>
#include <vector>

TEST(FileNamesTest, SplitsANameIntoFolderNameAndExtension) {
    struct Case {
        QString fileName;
        QString path;
        QString dir;
        QString name;
        QString ext;
    };
    // The rules these rows pin down are as follows. ExtractFilePath keeps the trailing '/', and
    // ExtractFileDir drops it except for the root "/". The extension starts at the last dot of the
    // name part only, so "/a.b/Letter" has none and "c.tar.gz" gives ".gz". A name that starts
    // with a dot, such as ".profile", is all extension. A path ending in '/' has an empty name,
    // and an empty input gives empty results throughout.
    const std::vector<Case> cases = {
        {QStringLiteral("/docs/Letter.txt"), QStringLiteral("/docs/"), QStringLiteral("/docs"),
         QStringLiteral("Letter.txt"), QStringLiteral(".txt")},
        {QStringLiteral("Letter.txt"), QString(), QString(), QStringLiteral("Letter.txt"),
         QStringLiteral(".txt")},
        {QStringLiteral("/Letter"), QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("Letter"),
         QString()},
        {QStringLiteral("/a.b/Letter"), QStringLiteral("/a.b/"), QStringLiteral("/a.b"),
         QStringLiteral("Letter"), QString()},
        {QStringLiteral("a/b/c.tar.gz"), QStringLiteral("a/b/"), QStringLiteral("a/b"),
         QStringLiteral("c.tar.gz"), QStringLiteral(".gz")},
        {QStringLiteral("/home/.profile"), QStringLiteral("/home/"), QStringLiteral("/home"),
         QStringLiteral(".profile"), QStringLiteral(".profile")},
        {QStringLiteral("/docs/"), QStringLiteral("/docs/"), QStringLiteral("/docs"), QString(), QString()},
        {QString(), QString(), QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        EXPECT_EQ(ExtractFilePath(c.fileName), c.path);
        EXPECT_EQ(ExtractFileDir(c.fileName), c.dir);
        EXPECT_EQ(ExtractFileName(c.fileName), c.name);
        EXPECT_EQ(ExtractFileExt(c.fileName), c.ext);
    }
}

TEST(FileNamesTest, ChangeFileExtReplacesOrAddsTheExtensionOfTheNamePart) {
    struct Case {
        QString fileName;
        QString ext;
        QString expected;
    };
    // Only the last extension of the name part is replaced, so "c.tar.gz" becomes "c.tar.bz2". A
    // dot in a folder is not touched, a name without an extension gets one added, and an empty
    // extension removes the old one.
    const std::vector<Case> cases = {
        {QStringLiteral("/docs/Letter.txt"), QStringLiteral(".DTP"), QStringLiteral("/docs/Letter.DTP")},
        {QStringLiteral("Letter"), QStringLiteral(".DTP"), QStringLiteral("Letter.DTP")},
        {QStringLiteral("/a.b/Letter"), QStringLiteral(".DTP"), QStringLiteral("/a.b/Letter.DTP")},
        {QStringLiteral("c.tar.gz"), QStringLiteral(".bz2"), QStringLiteral("c.tar.bz2")},
        {QStringLiteral("Letter.txt"), QString(), QStringLiteral("Letter")},
    };
    for (const Case& c : cases) {
        // The '|' keeps the name and the new extension apart in the trace.
        SCOPED_TRACE((c.fileName + u'|' + c.ext).toStdString());
        EXPECT_EQ(ChangeFileExt(c.fileName, c.ext), c.expected);
    }
}

TEST(FileNamesTest, StoredWindowsPathsBecomeLocalPaths) {
    // Drive letters are dropped, and backslashes become slashes. A drive-relative "D:MERGE.DBF"
    // becomes a bare relative name. A "\\server" share keeps both leading slashes. "1:" is not a
    // drive letter, so it stays. Repeated drive prefixes such as "C:C:" and "c:D:" are all
    // removed, leaving the absolute rest.
    const std::vector<std::pair<QString, QString>> cases = {
        {"C:\\DATA\\MERGE.DB", "/DATA/MERGE.DB"},
        {"c:\\Program Files\\Cards\\Template\\", "/Program Files/Cards/Template/"},
        {"D:MERGE.DBF", "MERGE.DBF"},
        {"DATA\\names.txt", "DATA/names.txt"},
        {"\\\\server\\share\\list.db", "//server/share/list.db"},
        {"/home/ann/merge.db", "/home/ann/merge.db"},
        {"merge.db", "merge.db"},
        {"", ""},
        {"1:\\x.db", "1:/x.db"},
        {"C:C:/rds/List.DBF", "/rds/List.DBF"},
        {"c:D:\\x.db", "/x.db"},
    };
    for (const auto& [stored, local] : cases) {
        EXPECT_EQ(LocalPathFromStored(stored), local) << stored.toStdString();
        // What a path reads as is written back: it reads the same again.
        EXPECT_EQ(LocalPathFromStored(local), local) << stored.toStdString();
    }
}
