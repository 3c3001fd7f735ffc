/*
 * Checks how the two INI classes change a file on disk. Each EditCase is applied through TIniFile
 * and through TMemIniFile, and the saved bytes are compared whole, so any stray change to an
 * untouched line fails. The other tests cover values read back by a second object, letters of any
 * kind, names that are refused, untouched files saved byte for byte, when each class reaches the
 * disk, saves that keep the file in place or keep its permissions, and a failed write. The tests
 * expect TIniFile to write at each call and to see other writers' changes, and TMemIniFile to hold
 * changes until UpdateFile.
 */
#include "platform/ini/IniFile.h"
#include "platform/ini/MemIniFile.h"
#include "tests/platform/ini/IniTestSupport.h"
#include "tests/support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

namespace {

// Every test reads and writes this one name inside the TempDir it creates.
const QString FileName = QStringLiteral("a.ini");

// Applies the change through both kinds of INI file and compares the file's bytes.
struct EditCase {
    // Joined with the kind's name in SCOPED_TRACE, so a failure says which case and which class
    // failed.
    const char* name;
    // The file's bytes before the edit; empty means no file is written at all, so those cases
    // start from a missing file.
    QByteArray before;
    // Takes the TCustomIniFile interface, so one lambda drives both classes.
    std::function<void(TCustomIniFile&)> edit;
    // The whole expected file after UpdateFile, line ends included.
    QByteArray after;
};

// Str reads each C string as UTF-8, so the escaped bytes in the cases reach WriteString as the
// letters they encode.
void Write(TCustomIniFile& ini, const char* section, const char* key, const char* value) {
    ini.WriteString(Str(section), Str(key), Str(value));
}

// Section and key names match without regard to case ("a" finds "[A]", "KEY" finds "Key"), and a
// found key keeps its spelling. New lines reuse the file's line end, with CRLF for a new file. A
// new key goes after the section's last key line, ahead of any comments and blank lines after it.
// A changed value rewrites the line as name=value without the blanks around "=", while an equal
// value leaves the bytes alone. Each CR or LF in a value becomes one blank, so "a\r\n[X]" is saved
// as "a  [X]" and starts no header.
const EditCase EditCases[] = {
    {"new file is CRLF text", "", [](TCustomIniFile& ini) { Write(ini, "View", "Grid On", "1"); },
     "[View]\r\nGrid On=1\r\n"},
    {"new section after a blank line", "[A]\r\na=1\r\n",
     [](TCustomIniFile& ini) { Write(ini, "B", "b", "2"); }, "[A]\r\na=1\r\n\r\n[B]\r\nb=2\r\n"},
    {"new key after the section's last key, LF kept", "[A]\na=1\n; about B\n\n[B]\nb=1\n",
     [](TCustomIniFile& ini) { Write(ini, "a", "c", "3"); }, "[A]\na=1\nc=3\n; about B\n\n[B]\nb=1\n"},
    {"key into a section without keys", "[A]\n[B]\n", [](TCustomIniFile& ini) { Write(ini, "A", "k", "v"); },
     "[A]\nk=v\n[B]\n"},
    {"existing key keeps its place and spelling", "[A]\r\nKey = 1\r\nz=2\r\n",
     [](TCustomIniFile& ini) { Write(ini, "a", "KEY", "5"); }, "[A]\r\nKey=5\r\nz=2\r\n"},
    {"same value leaves the line alone", "[A]\r\nKey =  1 \r\n",
     [](TCustomIniFile& ini) { Write(ini, "A", "key", "1"); }, "[A]\r\nKey =  1 \r\n"},
    {"last line gets its line end", "[A]\na=1", [](TCustomIniFile& ini) { Write(ini, "A", "b", "2"); },
     "[A]\na=1\nb=2\n"},
    {"value written as it is", "", [](TCustomIniFile& ini) { Write(ini, "S", "k", "\"C:\\x\";y=z"); },
     "[S]\r\nk=\"C:\\x\";y=z\r\n"},
    {"line break in a value becomes a blank", "[S]\r\n",
     [](TCustomIniFile& ini) { Write(ini, "S", "k", "a\r\n[X]\ny=1"); }, "[S]\r\nk=a  [X] y=1\r\n"},
    {"Windows-1252 bytes", "", [](TCustomIniFile& ini) { Write(ini, "S", "k", "caf\xc3\xa9 \xe2\x82\xac"); },
     "[S]\r\nk=caf\xe9 \x80\r\n"},
    // A letter Windows-1252 lacks makes the whole file UTF-8, lines already there too.
    {"UTF-8 once a letter needs it", "[A]\r\nk=caf\xe9\r\n",
     [](TCustomIniFile& ini) { Write(ini, "S", "k", "\xc5\x81ukasz \xe2\x82\xac \xe4\xb8\xad"); },
     "[A]\r\nk=caf\xc3\xa9\r\n\r\n[S]\r\nk=\xc5\x81ukasz \xe2\x82\xac \xe4\xb8\xad\r\n"},
    {"integers and booleans", "",
     [](TCustomIniFile& ini) {
         // Integers are written in decimal with their sign, and booleans as 1 and 0.
         ini.WriteInteger(QStringLiteral("S"), QStringLiteral("i"), -5);
         ini.WriteBool(QStringLiteral("S"), QStringLiteral("t"), true);
         ini.WriteBool(QStringLiteral("S"), QStringLiteral("f"), false);
     },
     "[S]\r\ni=-5\r\nt=1\r\nf=0\r\n"},
    {"erase a section in the middle", "[A]\r\na=1\r\n\r\n[B]\r\nb=1\r\n\r\n[C]\r\nc=1\r\n",
     [](TCustomIniFile& ini) { ini.EraseSection(QStringLiteral("b")); }, "[A]\r\na=1\r\n\r\n[C]\r\nc=1\r\n"},
    {"erase every header of a section", "[A]\na=1\n[B]\nb=1\n[a]\nx=1\n",
     [](TCustomIniFile& ini) { ini.EraseSection(QStringLiteral("A")); }, "[B]\nb=1\n"},
    {"erase then rewrite a section", "[Last Files Used]\nFile 0=a\nFile 1=b\n[X]\n",
     [](TCustomIniFile& ini) {
         // After the erase the section is new again, so it is written at the end of the file after
         // a blank line, not where it stood.
         ini.EraseSection(QStringLiteral("Last Files Used"));
         Write(ini, "Last Files Used", "File 0", "c");
     },
     "[X]\n\n[Last Files Used]\nFile 0=c\n"},
    {"delete every line of a key", "[A]\na=1\nb=2\nA=3\n",
     [](TCustomIniFile& ini) { ini.DeleteKey(QStringLiteral("A"), QStringLiteral("a")); }, "[A]\nb=2\n"},
    {"rename a header in place", "[Preset0]\r\nFontName=Arial\r\n[Preset2]\r\nFontSize=5\r\n",
     [](TCustomIniFile& ini) {
         // The old name matches in any case ("preset2" finds "[Preset2]"); only the header line
         // changes, and the section keeps its place and keys.
         EXPECT_TRUE(ini.RenameSection(QStringLiteral("preset2"), QStringLiteral("Preset1")));
     },
     "[Preset0]\r\nFontName=Arial\r\n[Preset1]\r\nFontSize=5\r\n"},
    {"rename refused when the name is taken", "[Preset0]\nFontSize=1\n[Preset1]\nFontSize=2\n",
     [](TCustomIniFile& ini) {
         // The new name counts as taken in any case, so "PRESET1" clashes with "[Preset1]": the
         // call returns false and the file stays as it was.
         EXPECT_FALSE(ini.RenameSection(QStringLiteral("Preset0"), QStringLiteral("PRESET1")));
     },
     "[Preset0]\nFontSize=1\n[Preset1]\nFontSize=2\n"},
    {"exchange two sections by their headers", "[Preset0]\nFontSize=1\n[Preset1]\nFontSize=2\n",
     [](TCustomIniFile& ini) {
         // A direct rename to a taken name is refused, so the swap goes through a free name; the
         // keys stay where they are and only the two headers trade names.
         ini.RenameSection(QStringLiteral("Preset0"), QStringLiteral("Moving"));
         ini.RenameSection(QStringLiteral("Preset1"), QStringLiteral("Preset0"));
         ini.RenameSection(QStringLiteral("Moving"), QStringLiteral("Preset1"));
     },
     "[Preset1]\nFontSize=1\n[Preset0]\nFontSize=2\n"},
};

TEST(IniFileWrite, EditsTouchOnlyTheirLines) {
    for (const EditCase& c : EditCases) {
        for (TIniKind kind : AllIniKinds) {
            SCOPED_TRACE(std::string(c.name) + " / " + KindName(kind));
            TempDir dir;
            // An empty before gives just the path, with no file written, so the first save creates
            // it.
            const QString path = c.before.isEmpty() ? dir.File(FileName) : dir.WriteFile(FileName, c.before);
            auto ini = OpenIni(kind, path);
            c.edit(*ini);
            // TMemIniFile writes only here (see MemIniFileWritesOnlyOnUpdateFile); calling it for
            // TIniFile too keeps the loop the same for both classes.
            ini->UpdateFile();
            EXPECT_EQ(dir.ReadFile(FileName), c.after);
        }
    }
}

TEST(IniFileWrite, ValuesReadBackAsWritten) {
    TempDir dir;
    TIniFile ini(dir.File(FileName));
    ini.WriteString(QStringLiteral("Default Headline"), QStringLiteral("Font Name"),
                    QStringLiteral("Times New Roman"));
    ini.WriteInteger(QStringLiteral("Default Headline"), QStringLiteral("Font Size"), 300);
    ini.WriteBool(QStringLiteral("Speech"), QStringLiteral("Initialized"), true);
    // The TIniFile never calls UpdateFile, so this second object finds the values only if each
    // write already reached the disk.
    TMemIniFile copy(dir.File(FileName));
    // Lower-case names find the section and key that were written in mixed case.
    EXPECT_EQ(copy.ReadString(QStringLiteral("default headline"), QStringLiteral("font name"), QString()),
              QStringLiteral("Times New Roman"));
    EXPECT_EQ(copy.ReadInteger(QStringLiteral("Default Headline"), QStringLiteral("Font Size"), 0), 300);
    EXPECT_TRUE(copy.ReadBool(QStringLiteral("Speech"), QStringLiteral("Initialized"), false));
}

// Names and values of any letters are kept (the file becomes UTF-8): the object
// that wrote them and a new reading of the file read them as written. A file of
// Windows-1252 bytes that are not UTF-8 reads as Windows-1252.
TEST(IniFileWrite, LettersOfAnyKindAreKept) {
    for (TIniKind kind : AllIniKinds) {
        SCOPED_TRACE(KindName(kind));
        TempDir dir;
        auto ini = OpenIni(kind, dir.File(FileName));
        Write(*ini, "S \xe4\xb8\xad", "k \xe4\xb8\xad", "caf\xc3\xa9 \xe4\xb8\xad");
        Write(*ini, "T", "k", "v");
        // The new name carries the same escaped letters as the other section, so the header
        // changed by the rename must survive the save as well.
        EXPECT_TRUE(ini->RenameSection(QStringLiteral("T"), Str("T \xe4\xb8\xad")));
        ini->UpdateFile();
        TMemIniFile fresh(dir.File(FileName));
        // The writing object and a new TMemIniFile of the saved file must give the same section
        // list, the same name=value pairs and the same value.
        for (const TCustomIniFile* reader :
             {static_cast<const TCustomIniFile*>(ini.get()), static_cast<const TCustomIniFile*>(&fresh)}) {
            EXPECT_EQ(reader->ReadSections(), Strs({"S \xe4\xb8\xad", "T \xe4\xb8\xad"}));
            EXPECT_EQ(reader->ReadSectionValues(Str("S \xe4\xb8\xad")),
                      Strs({"k \xe4\xb8\xad=caf\xc3\xa9 \xe4\xb8\xad"}));
            EXPECT_EQ(reader->ReadString(Str("S \xe4\xb8\xad"), Str("k \xe4\xb8\xad"), QString()),
                      Str("caf\xc3\xa9 \xe4\xb8\xad"));
        }
    }
    TempDir dir;
    TMemIniFile legacy(dir.WriteFile(FileName, "[S]\r\nk=caf\xe9 \x80\r\n"));
    EXPECT_EQ(legacy.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()),
              Str("caf\xc3\xa9 \xe2\x82\xac"));
}

// A section and key pair that WriteString must refuse.
struct BadNameCase {
    const char* section;
    const char* key;
};

TEST(IniFileWrite, NamesALineCannotHoldAreRefused) {
    // Each pair holds a name that could not stand as one header or one name=value line: an empty
    // or all-blank section, an empty key, a CR or LF in either, an "=" in the key, or a key
    // beginning with ";" or "[".
    const BadNameCase cases[] = {
        {"", "k"},    {"  ", "k"}, {"S\nX", "k"}, {"S", ""},
        {"S", "a=b"}, {"S", ";k"}, {"S", "k\rx"}, {"S", "[k"},
    };
    for (const BadNameCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key);
        TempDir dir;
        TMemIniFile ini(dir.File(FileName));
        // "[k" with the value "v]" would read back as a header.
        EXPECT_THROW(ini.WriteString(Str(c.section), Str(c.key), QStringLiteral("v]")), EIniFileException);
        // The refused write adds nothing, not even the section header.
        EXPECT_TRUE(ini.ReadSections().isEmpty());
    }
    // An empty new name is refused with EIniFileException; no section S exists here, so the
    // refusal does not wait for the old name to be found.
    TMemIniFile ini(QStringLiteral("/nonexistent/a.ini"));
    EXPECT_THROW(ini.RenameSection(QStringLiteral("S"), QString()), EIniFileException);
}

TEST(IniFileWrite, UntouchedFileSavesByteIdentical) {
    // Layouts a save could alter: a last line without its end, blanks around names and around "=",
    // a tab line, CR CR LF, a lone "=", an empty value, trailing blank lines, and lines of escaped
    // high bytes.
    const QByteArray files[] = {
        "",
        "[A]\r\na=1\r\n",
        "[A]\na=1",
        "; comment\r\n\r\n  [ A ]  \r\n  a  =  x  \n\tjunk\r\n[B]\r\r\n=\r\nb=\r\n\r\n\r\n",
        "\xef\xbb\xbf[A]\r\nk=\xe9\x80\x81\x8d\x8f\x90\x9d\xff\r\n",
    };
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.toStdString());
        TempDir dir;
        TMemIniFile ini(dir.WriteFile(FileName, bytes));
        // A read with no change after it must not make the save rewrite anything.
        ini.ReadSections();
        ini.UpdateFile();
        EXPECT_EQ(dir.ReadFile(FileName), bytes);
    }
}

TEST(IniFileWrite, MemIniFileWritesOnlyOnUpdateFile) {
    TempDir dir;
    const QString path = dir.WriteFile(FileName, "[Categories]\r\nItem0=1\r\n");
    TMemIniFile ini(path);
    ini.WriteBool(QStringLiteral("Categories"), QStringLiteral("Item0"), false);
    ini.EraseSection(QStringLiteral("Other"));
    // Both calls changed only the object, so the file still holds its first bytes; erasing a
    // section that is not there changes nothing.
    EXPECT_EQ(dir.ReadFile(FileName), QByteArray("[Categories]\r\nItem0=1\r\n"));
    // The object's own reads already see the held change.
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("Categories"), QStringLiteral("Item0"), true));
    ini.UpdateFile();
    EXPECT_EQ(dir.ReadFile(FileName), QByteArray("[Categories]\r\nItem0=0\r\n"));
}

TEST(IniFileWrite, IniFileWritesThroughAndSeesOtherWriters) {
    TempDir dir;
    const QString path = dir.File(FileName);
    TIniFile ini(path);
    ini.WriteString(QStringLiteral("Last Files Used"), QStringLiteral("File 0"), QStringLiteral("/a.bcd"));
    // No UpdateFile was called: WriteString alone created the file, with CRLF line ends.
    EXPECT_EQ(dir.ReadFile(FileName), QByteArray("[Last Files Used]\r\nFile 0=/a.bcd\r\n"));

    // Another writer replaces the file; the next read and write start from its text.
    TMemIniFile other(path);
    other.WriteString(QStringLiteral("Preset0"), QStringLiteral("FontSize"), QStringLiteral("12"));
    other.UpdateFile();
    // This read comes after other's UpdateFile, so ini must look at the file again rather than at
    // what it wrote.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Preset0"), QStringLiteral("FontSize"), 0), 12);
    ini.WriteString(QStringLiteral("Last Files Used"), QStringLiteral("File 1"), QStringLiteral("/b.bcd"));
    // The second write adds to the other writer's text: Preset0 stays, and File 1 follows File 0
    // in its section.
    EXPECT_EQ(dir.ReadFile(FileName),
              QByteArray(
                  "[Last Files Used]\r\nFile 0=/a.bcd\r\nFile 1=/b.bcd\r\n\r\n[Preset0]\r\nFontSize=12\r\n"));

    // An editor writing in place is seen too.
    dir.WriteFile(FileName, "[Speech]\nInitialized=1\n");
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Speech"), QStringLiteral("Initialized"), false));
    // Only Speech is listed, so nothing from the earlier text lingers in the object.
    EXPECT_EQ(ini.ReadSections(), Strs({"Speech"}));
}

TEST(IniFileWrite, UnchangedWriteLeavesTheFileInPlace) {
    TempDir dir;
    const QString path = dir.WriteFile(FileName, "[View]\r\nGrid On=1\r\n");
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    TIniFile ini(path);
    // Writing the value the file already has, and erasing a missing section, change no text.
    ini.WriteBool(QStringLiteral("View"), QStringLiteral("Grid On"), true);
    ini.EraseSection(QStringLiteral("Options"));
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    // A save that put a new file in place of the old one would show a different inode here.
    EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST(IniFileWrite, SavesKeepTheFilesPermissions) {
    for (const mode_t mode : {mode_t(0640), mode_t(0600)}) {
        TempDir dir;
        const QString path = dir.WriteFile(FileName, "[View]\r\nGrid On=1\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        // A temporary TIniFile; its write reaches the file before the statement ends, since no
        // UpdateFile follows.
        TIniFile(path).WriteBool(QStringLiteral("View"), QStringLiteral("Grid On"), false);
        // Opened after that write, so held starts from Grid On=0 and its save keeps that line.
        TMemIniFile held(path);
        held.WriteString(QStringLiteral("View"), QStringLiteral("Zoom"), QStringLiteral("100"));
        held.UpdateFile();
        EXPECT_EQ(dir.ReadFile(FileName), QByteArray("[View]\r\nGrid On=0\r\nZoom=100\r\n"));
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        // Masking with 07777 keeps the permission bits along with setuid, setgid and sticky, and
        // drops the file-type bits.
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
}

TEST(IniFileWrite, FailedWriteThroughKeepsFileAndReadsIt) {
    TempDir dir;
    const QByteArray old = "[Options]\r\nAutoSave=60000\r\n";
    const QString path = dir.WriteFile(FileName, old);
    TIniFile ini(path);
    try {
        // limit is built from the old file's 27 bytes and lives to the end of the try block; with
        // 64 nines the new text would be 86 bytes, more than that.
        FileSizeLimit limit(old.size());
        ini.WriteString(QStringLiteral("Options"), QStringLiteral("AutoSave"), QString(64, u'9'));
        // Reached only when the write does not throw.
        FAIL() << "no exception";
    } catch (const EFCreateError& e) {
        // The error message names the file's path.
        EXPECT_TRUE(e.Message().contains(path));
    }
    EXPECT_EQ(dir.ReadFile(FileName), old);
    // Afterwards the folder holds only a.ini, with no other file left by the failed save.
    EXPECT_EQ(FolderEntries(dir.Path()), QStringList{FileName});
    // The change that did not reach the file is not read either.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Options"), QStringLiteral("AutoSave"), 0), 60000);
}

} // namespace
