/*
 * Checks reading INI files through TIniFile and TMemIniFile with the same cases: strings, integers
 * and bools, quotes, sections and keys in file order, missing, unreadable and damaged files. Most
 * tests write a file into a fresh TempDir and open it once per kind through OpenIni, so the trace
 * names the kind that differs. The kinds part ways on quotes enclosing a value.
 */
#include "platform/ini/IniFile.h"
#include "platform/ini/MemIniFile.h"
#include "tests/platform/ini/IniTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Every case reads one key of one file through both kinds of INI file.
struct StringCase {
    const char* name;
    QByteArray file;
    const char* section;
    const char* key;
    const char* expected; // nullptr: the default comes back
};

// Names and sections match in any case and blanks around them are trimmed; of a repeated section
// only the first is searched, so [s] b=2 is not found under S; lines before any section, comment
// lines and lines without '=' are skipped, and text is read as Windows-1252.
const StringCase StringCases[] = {
    {"sections and keys case-blind", "[Last Files Used]\r\nFile 0=/home/a/b.bcd\r\n", "last files USED",
     "FILE 0", "/home/a/b.bcd"},
    {"LF line ends", "[View]\nGrid On=1\n", "View", "Grid On", "1"},
    {"mixed line ends", "[A]\r\nx=1\n[B]\ny=2\r\n", "B", "y", "2"},
    {"last line without line end", "[S]\nk=v", "S", "k", "v"},
    {"quotes and semicolons kept", "[S]\nk=\"quoted\" ;not a comment\n", "S", "k",
     "\"quoted\" ;not a comment"},
    {"equals sign in the value", "[S]\nk=a=b\n", "S", "k", "a=b"},
    {"blanks around names and value", "[ S ]\n  k  =  v w \t\r\n", "S", "k", "v w"},
    {"empty value is not missing", "[S]\nk=\n", "S", "k", ""},
    {"first of two keys wins", "[S]\nk=1\nK=2\n", "S", "k", "1"},
    {"first of two sections wins", "[S]\na=1\n[s]\nb=2\n", "S", "b", nullptr},
    {"key of a repeated section", "[S]\na=1\n[s]\na=2\n", "s", "a", "1"},
    {"key before the first section", "k=1\n[S]\n", "S", "k", nullptr},
    {"comment line", "[S]\n;k=1\n", "S", "k", nullptr},
    {"line without equals sign", "[S]\njunk\nk=1\n", "S", "k", "1"},
    {"key of another section", "[A]\nk=1\n[B]\n", "B", "k", nullptr},
    {"missing section", "[A]\nk=1\n", "B", "k", nullptr},
    {"unclosed header is no header", "[A]\n[B\nk=2\n", "A", "k", "2"},
    {"Windows-1252 text", "[S]\nk=caf\xe9 \x80\n", "S", "k", "caf\xc3\xa9 \xe2\x82\xac"},
    {"empty file", "", "S", "k", nullptr},
};

TEST(IniFileRead, StringsAsWritten) {
    for (const StringCase& c : StringCases) {
        TempDir dir;
        const QString path = dir.WriteFile(QStringLiteral("a.ini"), c.file);
        for (TIniKind kind : AllIniKinds) {
            SCOPED_TRACE(std::string(c.name) + " / " + KindName(kind));
            auto ini = OpenIni(kind, path);
            // "***" as the default tells a missing key from an empty value.
            const QString expected = c.expected ? Str(c.expected) : QStringLiteral("***");
            EXPECT_EQ(ini->ReadString(Str(c.section), Str(c.key), QStringLiteral("***")), expected);
            // ValueExists agrees with ReadString: true exactly when a value came back.
            EXPECT_EQ(ini->ValueExists(Str(c.section), Str(c.key)), c.expected != nullptr);
        }
    }
}

struct IntegerCase {
    const char* text;
    int32_t expected;
};

// Read with the default 42.
const IntegerCase IntegerCases[] = {
    {"12", 12},
    {"-7", -7},
    {"+5", 5},
    {"007", 7},
    {" 9 ", 9},
    {"$1F", 31},
    {"$ff", 255},
    {"$FFFFFFFF", -1},
    {"-$10", -16},
    {"2147483647", INT32_MAX},
    {"-2147483648", INT32_MIN},
    {"2147483648", 42},
    {"$100000000", 42},
    {"abc", 42},
    {"12abc", 42},
    {"", 42},
    {"1.5", 42},
    {"$", 42},
    {"-", 42},
    {"0x10", 42},
    {"1 2", 42},
    {"99999999999999999999", 42},
};

// Decimal or '$' hex, with a sign and blanks around; hex fills 32 bits and wraps, so $FFFFFFFF is
// -1, but a value beyond 32 bits, as 2147483648 or $100000000, or text not wholly a number gives
// the default 42.
TEST(IniFileRead, IntegersDecimalOrHexElseDefault) {
    for (const IntegerCase& c : IntegerCases) {
        TempDir dir;
        const QString path = dir.WriteFile(QStringLiteral("a.ini"), "[S]\nk=" + QByteArray(c.text) + "\n");
        for (TIniKind kind : AllIniKinds) {
            SCOPED_TRACE(std::string("\"") + c.text + "\" / " + KindName(kind));
            EXPECT_EQ(OpenIni(kind, path)->ReadInteger(QStringLiteral("S"), QStringLiteral("k"), 42),
                      c.expected);
        }
    }
}

struct BoolCase {
    const char* text; // nullptr: no key
    bool defaultValue;
    bool expected;
};

// Any integer but zero is true, so -1 and $10 are; text that is no number, an empty value and a
// missing key give the default, so "true" reads false when the default is false.
const BoolCase BoolCases[] = {
    {"1", false, true},   {"0", true, false},    {"2", false, true},      {"-1", false, true},
    {"$10", false, true}, {"abc", true, true},   {"abc", false, false},   {"true", false, false},
    {"", true, true},     {nullptr, true, true}, {nullptr, false, false},
};

TEST(IniFileRead, BoolsAnyNonZeroIsTrue) {
    for (const BoolCase& c : BoolCases) {
        TempDir dir;
        // A null text writes no key line, leaving section S empty.
        const QByteArray line = c.text ? "k=" + QByteArray(c.text) + "\n" : QByteArray();
        const QString path = dir.WriteFile(QStringLiteral("a.ini"), "[S]\n" + line);
        for (TIniKind kind : AllIniKinds) {
            SCOPED_TRACE(std::string(c.text ? c.text : "(missing)") + " / " + KindName(kind));
            EXPECT_EQ(OpenIni(kind, path)->ReadBool(QStringLiteral("S"), QStringLiteral("k"), c.defaultValue),
                      c.expected);
        }
    }
}

// TIniFile reads a value without a pair of quotes enclosing it whole, as the
// system's profile functions do; TMemIniFile reads what the file holds.
struct QuoteCase {
    const char* text;
    const char* file;   // through TIniFile
    const char* memory; // through TMemIniFile
};

// TIniFile drops one pair of equal quotes, double or single, when they are the first and last of
// at least two characters; lone, mismatched or inner quotes stay, and TMemIniFile keeps every case
// as written.
const QuoteCase QuoteCases[] = {
    {"\"abc\"", "abc", "\"abc\""},
    {"'abc'", "abc", "'abc'"},
    {"\"  padded  \"", "  padded  ", "\"  padded  \""},
    {"\"\"", "", "\"\""},
    {"\"a\" or \"b\"", "a\" or \"b", "\"a\" or \"b\""},
    {"\"", "\"", "\""},
    {"'", "'", "'"},
    {"\"abc", "\"abc", "\"abc"},
    {"abc\"", "abc\"", "abc\""},
    {"\"abc'", "\"abc'", "\"abc'"},
    {"a\"b\"c", "a\"b\"c", "a\"b\"c"},
};

TEST(IniFileRead, EnclosingQuotesByKind) {
    for (const QuoteCase& c : QuoteCases) {
        TempDir dir;
        const QString path =
            dir.WriteFile(QStringLiteral("a.ini"), "[S]\r\nk= " + QByteArray(c.text) + " \r\n");
        for (TIniKind kind : AllIniKinds) {
            SCOPED_TRACE(std::string(c.text) + " / " + KindName(kind));
            const QString expected = Str(kind == TIniKind::File ? c.file : c.memory);
            auto ini = OpenIni(kind, path);
            EXPECT_EQ(ini->ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), expected);
            EXPECT_EQ(ini->ReadSectionValues(QStringLiteral("S")),
                      QStringList{QStringLiteral("k=") + expected});
        }
    }
}

TEST(IniFileRead, QuotedNumbersByKind) {
    TempDir dir;
    const QString path = dir.WriteFile(QStringLiteral("a.ini"), "[S]\nn=\"12\"\nb='1'\n");
    // TIniFile strips the quotes before parsing, so "12" is 12 and '1' is true; TMemIniFile parses
    // the quoted text, finds no number and gives the defaults.
    TIniFile file(path);
    EXPECT_EQ(file.ReadInteger(QStringLiteral("S"), QStringLiteral("n"), 42), 12);
    EXPECT_TRUE(file.ReadBool(QStringLiteral("S"), QStringLiteral("b"), false));
    TMemIniFile memory(path);
    EXPECT_EQ(memory.ReadInteger(QStringLiteral("S"), QStringLiteral("n"), 42), 42);
    EXPECT_FALSE(memory.ReadBool(QStringLiteral("S"), QStringLiteral("b"), false));
}

TEST(IniFileRead, SectionsAndKeysInFileOrder) {
    TempDir dir;
    // The file holds a comment, a junk line, a key with blanks, a duplicate key in other case, an
    // empty section and a second [tool programs]: listings keep each name's first spelling and
    // place and leave out the duplicate key and the repeated section's keys.
    const QString path = dir.WriteFile(
        QStringLiteral("a.ini"), "; settings\r\n[Tool Programs]\r\nZeta=Z;z.exe\r\nalpha=A;a.exe\r\n"
                                 "junk line\r\nMid = M;http://m \r\nALPHA=again\r\n\r\n"
                                 "[Help Links]\r\n[tool programs]\r\nlate=1\r\n[Categories]\r\nItem0=1\r\n");
    for (TIniKind kind : AllIniKinds) {
        SCOPED_TRACE(KindName(kind));
        auto ini = OpenIni(kind, path);
        EXPECT_EQ(ini->ReadSections(), Strs({"Tool Programs", "Help Links", "Categories"}));
        EXPECT_EQ(ini->ReadSection(QStringLiteral("TOOL PROGRAMS")), Strs({"Zeta", "alpha", "Mid"}));
        EXPECT_EQ(ini->ReadSectionValues(QStringLiteral("tool programs")),
                  Strs({"Zeta=Z;z.exe", "alpha=A;a.exe", "Mid=M;http://m"}));
        EXPECT_TRUE(ini->SectionExists(QStringLiteral("help links")));
        EXPECT_TRUE(ini->ReadSection(QStringLiteral("Help Links")).isEmpty());
        EXPECT_FALSE(ini->SectionExists(QStringLiteral("Speech")));
        EXPECT_TRUE(ini->ReadSection(QStringLiteral("Speech")).isEmpty());
    }
}

TEST(IniFileRead, MissingFileReadsEmptyAndStaysMissing) {
    TempDir dir;
    const QString path = dir.File(QStringLiteral("none.ini"));
    for (TIniKind kind : AllIniKinds) {
        SCOPED_TRACE(KindName(kind));
        auto ini = OpenIni(kind, path);
        EXPECT_EQ(ini->FileName(), path);
        EXPECT_EQ(ini->ReadString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("d")),
                  QStringLiteral("d"));
        EXPECT_EQ(ini->ReadInteger(QStringLiteral("S"), QStringLiteral("k"), 7), 7);
        EXPECT_TRUE(ini->ReadSections().isEmpty());
        // Erasing, deleting and renaming on a missing file create no file, as the empty folder at
        // the end confirms; renaming reports false.
        ini->EraseSection(QStringLiteral("S"));
        ini->DeleteKey(QStringLiteral("S"), QStringLiteral("k"));
        EXPECT_FALSE(ini->RenameSection(QStringLiteral("S"), QStringLiteral("T")));
    }
    EXPECT_TRUE(FolderEntries(dir.Path()).isEmpty());
}

TEST(IniFileRead, UnreadableFileRaisesNamingIt) {
    TempDir dir;
    const QString path = dir.File(QStringLiteral("folder.ini"));
    ASSERT_TRUE(QDir().mkdir(path));
    // A folder stands in for the file: TMemIniFile fails while being constructed, TIniFile only
    // when a value is read.
    try {
        TMemIniFile ini(path);
        FAIL() << "no exception";
    } catch (const EFOpenError& e) {
        EXPECT_TRUE(e.Message().contains(path));
    }
    TIniFile ini(path);
    EXPECT_THROW(ini.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), EFOpenError);
}

// Damaged files: whatever the bytes, reading neither crashes nor loses them.
QByteArray RandomBytes(size_t count) {
    // A fixed seed gives the same bytes on every run, so a failure repeats.
    std::mt19937 generator(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes;
    for (size_t i = 0; i < count; ++i)
        bytes.append(static_cast<char>(byte(generator)));
    return bytes;
}

struct DamagedCase {
    const char* name;
    QByteArray file;
};

TEST(IniFileRead, DamagedFilesReadWithoutHarm) {
    // The NUL case passes an explicit length of 12, so the NUL bytes stay in the data instead of
    // ending the literal.
    const DamagedCase cases[] = {
        {"binary garbage", RandomBytes(256 * 1024)},
        {"garbage with a section", RandomBytes(4096) + "\n[S]\nk=v\n" + RandomBytes(4096)},
        {"1 MB line", QByteArray(1024 * 1024, 'x')},
        {"1 MB key line", "[S]\nk=" + QByteArray(1024 * 1024, 'y')},
        {"1 MB header", "[" + QByteArray(1024 * 1024, 'z') + "]\n"},
        {"lines without equals", QByteArray("[S]\nno equals\n=\n==\n[\n]\n[]\n\n\r\n\r\r\n").repeated(1000)},
        {"NUL bytes", QByteArray("[S]\0\nk\0=v\0\n", 12)},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString path = dir.WriteFile(QStringLiteral("a.ini"), c.file);
        // Reading every section must leave what UpdateFile writes byte for byte as it was.
        TMemIniFile ini(path);
        for (const QString& section : ini.ReadSections()) {
            ini.ReadSectionValues(section);
            ini.ReadInteger(section, QStringLiteral("k"), 0);
        }
        ini.UpdateFile();
        EXPECT_EQ(dir.ReadFile(QStringLiteral("a.ini")), c.file);
        // Still usable: a key written in reads back.
        TIniFile file(path);
        // TIniFile adds a new section to the damaged file, and a fresh TMemIniFile reads its value
        // back.
        file.WriteString(QStringLiteral("New"), QStringLiteral("key"), QStringLiteral("value"));
        EXPECT_EQ(TMemIniFile(path).ReadString(QStringLiteral("New"), QStringLiteral("key"), QString()),
                  QStringLiteral("value"));
    }
}

} // namespace
