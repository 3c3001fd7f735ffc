/*
 * Tests the text-file helpers: splitting text into lines, loading lines from a file or any
 * QIODevice, and saving lines to a file. Loading and saving use Windows-1252 with CRLF line ends,
 * and a round trip must keep blank and space-padded lines. Failures surface as exceptions: a
 * folder gives EStreamError, a device that breaks part way gives EReadError, and a file in a
 * missing folder gives EFCreateError with no file left behind. A missing file gives an empty list
 * instead.
 */
#include "foundation/winutil/TextFiles.h"

#include "platform/rtl/Exceptions.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>

namespace {

// Each line ends at CRLF, LF or CR. So "a\n\r\nb" is a, then an empty line ended by CRLF, then b.
// A trailing separator adds no empty last line, and empty text gives no lines at all.
TEST(TextFilesTest, LinesEndWithCrLfLfOrCr) {
    const std::vector<std::pair<const char*, QStringList>> cases = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"one\rtwo\r", {"one", "two"}},
        {"\r\n", {""}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const auto& [text, lines] : cases) {
        // Prints the raw input, so a failing case shows which separators it held.
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(SplitTextLines(QString::fromLatin1(text)), lines);
    }
}

TEST(TextFilesTest, LoadReadsWindows1252Lines) {
    TempDir dir;
    // The expected strings show that byte 0x80 reads as the euro sign and 0xE9 as é.
    QString file = dir.WriteFile(QStringLiteral("list.txt"), "Price \x80 5\r\nCaf\xe9\r\nlast");
    EXPECT_EQ(LoadStringsFromFile(file),
              (QStringList{QStringLiteral("Price € 5"), QStringLiteral("Café"), QStringLiteral("last")}));
}

TEST(TextFilesTest, MissingFileGivesAnEmptyList) {
    TempDir dir;
    EXPECT_TRUE(LoadStringsFromFile(dir.File(QStringLiteral("missing.txt"))).isEmpty());
}

TEST(TextFilesTest, FolderCannotBeReadAsAFile) {
    TempDir dir;
    EXPECT_THROW(LoadStringsFromFile(dir.Path()), EStreamError);
}

// Delivers its bytes in small pieces, then fails as a disk would part way.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(QByteArray bytes) : FBytes(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    // Hands out at most 4 bytes per call. Once the bytes run out it returns -1, which QIODevice
    // treats as an error rather than a clean end. So the 18 bytes used below come in reads of 4,
    // 4, 4, 4 and 2, and the sixth call fails.
    qint64 readData(char* data, qint64 maxSize) override {
        if (FBytes.isEmpty())
            return -1;
        qint64 count = std::min<qint64>({maxSize, 4, FBytes.size()});
        memcpy(data, FBytes.constData(), size_t(count));
        FBytes.remove(0, count);
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray FBytes;
};

// The device yields two whole lines before failing, yet the loader must throw rather than return
// them. The message names the path passed in.
TEST(TextFilesTest, ReadErrorPartWayRaisesInsteadOfGivingPartOfTheLines) {
    FailingDevice device("first\r\nsecond\r\nthi");
    try {
        LoadStringsFromDevice(device, QStringLiteral("/data/list.txt"));
        FAIL() << "no exception";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot read file /data/list.txt"));
    }
}

TEST(TextFilesTest, DeviceReadToItsEnd) {
    QBuffer buffer;
    buffer.setData("a\r\nb\r\n");
    buffer.open(QIODevice::ReadOnly);
    // An empty name is accepted when the device reads cleanly to its end.
    EXPECT_EQ(LoadStringsFromDevice(buffer, QString()), (QStringList{"a", "b"}));
}

TEST(TextFilesTest, SaveWritesWindows1252WithCrLf) {
    TempDir dir;
    QString file = dir.File(QStringLiteral("out.txt"));
    SaveStringsToFile(file, {QStringLiteral("Café €"), QString(), QStringLiteral("Ω")});
    // Ω has no Windows-1252 byte, so it is written as '?', and the empty middle line still gets
    // its own CRLF. Saving an empty list then leaves the file with no bytes.
    EXPECT_EQ(dir.ReadFile(QStringLiteral("out.txt")), QByteArray("Caf\xe9 \x80\r\n\r\n?\r\n"));
    SaveStringsToFile(file, {});
    EXPECT_EQ(dir.ReadFile(QStringLiteral("out.txt")), QByteArray());
}

TEST(TextFilesTest, SaveAndLoadGiveTheSameLines) {
    TempDir dir;
    QString file = dir.File(QStringLiteral("round.txt"));
    const QStringList lines = {QStringLiteral("one"), QString(), QStringLiteral("  three  ")};
    SaveStringsToFile(file, lines);
    // Blank and space-padded lines must come back unchanged: loading trims nothing, and a bare
    // CRLF reads back as an empty string.
    EXPECT_EQ(LoadStringsFromFile(file), lines);
}

TEST(TextFilesTest, SaveIntoAMissingFolderRaises) {
    TempDir dir;
    QString file = dir.File(QStringLiteral("no/such/folder/out.txt"));
    EXPECT_THROW(SaveStringsToFile(file, {QStringLiteral("x")}), EFCreateError);
    // A failed creation must leave no file behind.
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
