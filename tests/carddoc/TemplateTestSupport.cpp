/*
 * Provides the shared fixture for the template tests and a builder that writes catalogue files
 * byte by byte. SetUp makes a Template folder, installs a test main form and replaces the template
 * reader with a stub. The stub records each path in Read, takes the type from the file's first
 * line and the description from its second line. Message boxes are recorded in Boxes and answered
 * with OK. TearDown removes both hooks and clears MainForm so that no later test sees them.
 * TemplateCatalogueBytes writes a little-endian object file holding one TTemplateTable with chosen
 * class versions, entries and counts.
 */
#include "tests/carddoc/TemplateTestSupport.h"

#include "foundation/storage/StorageClasses.h"
#include "platform/ansi/AnsiStrings.h"
#include "platform/gdi/Bitmap.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>

void TemplateTestBase::SetUp() {
    RegisterStorageClasses();
    RegisterTemplateClasses();
    Folder = Dir.File(QStringLiteral("Template"));
    ASSERT_TRUE(QDir().mkpath(Folder));
    Form = std::make_unique<TTemplateTestMainForm>(Folder);
    // Setting MainForm points the table's waits, repaints and unreadable-file reports at this
    // form's counters.
    MainForm = Form.get();
    SetTemplateReader([this](const QString& path) {
        Read.append(path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw EFOpenError(QStringLiteral("Cannot open file %1").arg(path));
        // Missing lines read as empty, so a file with only one line has an empty description.
        const QList<QByteArray> lines = file.readAll().split('\n');
        bool number = false;
        const int category = lines.value(0).toInt(&number);
        // A first line that is not an integer, such as the text from WriteUnreadable, makes the
        // stub throw a read error.
        if (!number)
            throw EReadError(QString::fromUtf8(SReadError));
        // The type is not range-checked here, so a first line of 200 reaches the table, which
        // refuses it.
        return TTemplateInfo{QString::fromUtf8(lines.value(1)), TCardCategory(category)};
    });
    SetMessageDialogHook([this](const TMessageDialogRequest& request) {
        Boxes.append(request);
        return int(mrOk);
    });
}

void TemplateTestBase::TearDown() {
    SetMessageDialogHook({});
    SetTemplateReader({});
    MainForm = nullptr;
}

void TemplateTestBase::WriteTemplate(const QString& name, int category, const QString& description,
                                     const QDateTime& moment) {
    Dir.WriteFile(QStringLiteral("Template/") + name,
                  QByteArray::number(category) + '\n' + description.toUtf8());
    // The time is set after writing so that the write does not change it; the type and description
    // lines match what the stub reader parses.
    SetFileTime(TemplatePath(name), moment);
}

void TemplateTestBase::WriteUnreadable(const QString& name, const QDateTime& moment) {
    Dir.WriteFile(QStringLiteral("Template/") + name, "unreadable " + name.toUtf8());
    SetFileTime(TemplatePath(name), moment);
}

void TemplateTestBase::SetFileTime(const QString& path, const QDateTime& moment) {
    QFile file(path);
    // QFile needs an open file before setFileTime can change its modification time.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(moment, QFileDevice::FileModificationTime));
}

std::vector<int> TemplateTestBase::Counts(const TTemplateTable& table) {
    std::vector<int> counts;
    for (int category = 0; category < CardCategoryCount; ++category)
        counts.push_back(table.GetCategoryCount(category));
    return counts;
}

QStringList TemplateTestBase::Names(const TTemplateTable& table) {
    QStringList names;
    for (int32_t i = 0; i < table.Count(); ++i)
        names.append(table.GetItem(i)->FileName());
    return names;
}

namespace {

class TTemplateBytes {
public:
    // Every multi-byte value is written low byte first.
    void Byte(uint8_t v) { FBytes.append(char(v)); }
    void Word(uint16_t v) {
        Byte(uint8_t(v));
        Byte(uint8_t(v >> 8));
    }
    void Long(int32_t v) {
        Word(uint16_t(uint32_t(v)));
        Word(uint16_t(uint32_t(v) >> 16));
    }
    void Short(const QString& s) {
        const QByteArray bytes = ToAnsi(s);
        // One length byte precedes the converted bytes.
        Byte(uint8_t(bytes.size()));
        FBytes.append(bytes);
    }
    void PatchLong(qsizetype at, int32_t v) {
        for (int i = 0; i < 4; ++i)
            FBytes[at + i] = char(uint32_t(v) >> (8 * i));
    }
    qsizetype Size() const { return FBytes.size(); }
    const QByteArray& Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
};

} // namespace

QByteArray TemplateCatalogueBytes(uint16_t tableVersion, uint16_t templateVersion,
                                  const std::vector<TStoredTemplate>& entries,
                                  const std::vector<int16_t>& counts) {
    TTemplateBytes b;
    b.Byte('L');
    b.Byte('C');
    b.Byte('P');
    b.Word(2);
    // This is a placeholder for the dictionary offset, patched at offset 5, just after the 3
    // signature bytes and the 2-byte format word.
    b.Long(0);
    // The root: class 0, not referenced, present.
    b.Word(0);
    b.Word(0xFFFF);
    b.Byte(1);
    // TBaseTable version 2: delta, sorted, unique, static, keep capacity, max
    // size, item size, count.
    b.Word(4);
    b.Byte(1);
    b.Byte(1);
    b.Byte(0);
    b.Byte(0);
    b.Long(0x7FFFFFFF);
    b.Word(4);
    b.Long(int32_t(entries.size()));
    // TObjectTable version 1: owns its objects, item class.
    b.Byte(1);
    b.Short(QStringLiteral("TTemplate"));
    for (const TStoredTemplate& e : entries) {
        // Each entry starts with a present byte of 1, followed by the description, date, name and
        // type.
        b.Byte(1);
        b.Short(e.Description);
        b.Long(e.FileDate);
        b.Short(e.FileName);
        // Only template version 0 records carry the extra string.
        if (templateVersion == 0)
            b.Short(e.Dropped);
        // The type is written as one byte, so values such as 255 can be stored for the damage
        // tests.
        b.Byte(e.Category);
    }
    for (int16_t count : counts)
        b.Word(uint16_t(count));
    // The dictionary starts where the body ends, so the current size is the offset written at
    // position 5.
    b.PatchLong(5, int32_t(b.Size()));
    // Four classes follow, each written as a version word and a name.
    b.Word(4);
    const std::pair<uint16_t, const char*> classes[] = {{tableVersion, "TTemplateTable"},
                                                        {2, "TBaseTable"},
                                                        {1, "TObjectTable"},
                                                        {templateVersion, "TTemplate"}};
    for (const auto& [version, name] : classes) {
        b.Word(version);
        b.Short(QString::fromUtf8(name));
    }
    // A closing zero word ends the file with no references.
    b.Word(0);
    return b.Bytes();
}
