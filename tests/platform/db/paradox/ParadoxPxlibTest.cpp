/*
 * Creates Paradox tables at levels 4, 5 and 7, keyed or not and some password-protected, fills
 * them through this driver, and checks that pxlib reads back exactly the rows the driver itself
 * reads. Each case builds its structure with InteropStructure and its rows with InteropRow,
 * appends them, and reads them back with ReadRows. It then opens the same file as a TPxlibDocument
 * and turns every field into a TFieldValue through PxlibRows and PxlibValue, so the two readings
 * can be compared value by value. Messages pxlib reports reach the document's FErrors list through
 * CollectError, and failures print them. For keyed cases the .PX primary index is opened as a
 * second document, read, attached to the table, and the table is read again.
 */
#include "platform/ansi/AnsiStrings.h"
#include "tests/platform/db/paradox/ParadoxTestSupport.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <gtest/gtest.h>

// pxlib's header declares C functions without saying so.
extern "C" {
#include <paradox.h>
}

#include <QFile>

// Tables this driver writes, read by an independent reader: Debian's pxlib. It
// reads neither NULLs nor blobs reliably, so the tables have neither; every value
// it returns must be the value written.

// pxlib does not free everything it allocates for a primary index; those leaks
// are its own, so the leak checker of sanitizer builds leaves them out.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
    // The pattern matches any leak whose allocation stack passes through the libpx.so shared
    // object, so the tables' own leaks still count.
    return "leak:libpx.so\n";
}

namespace {

using T = TFieldType;

// Error callback handed to PX_new3; the data pointer it receives is the one TPxlibDocument passes
// there, the address of its FErrors list, so each message is appended as local 8-bit text.
void CollectError(pxdoc_t*, int, const char* message, void* data) {
    static_cast<QStringList*>(data)->append(QString::fromLocal8Bit(message));
}

// A pxlib document, closed and freed at the end of the scope.
class TPxlibDocument {
public:
    // FErrors is declared before FDocument, so the list is already constructed when PX_new3 takes
    // its address; swapping the two members would hand pxlib a pointer to a list not yet built.
    explicit TPxlibDocument(const QString& fileName)
        : FDocument(PX_new3(CollectError, nullptr, nullptr, nullptr, &FErrors)) {
        // A failed open is recorded rather than thrown, so a test can assert on Opened() and print
        // the collected errors alongside.
        FOpened = PX_open_file(FDocument, QFile::encodeName(fileName).constData()) == 0;
    }
    // PX_close runs only after a successful open, while PX_delete frees the document from PX_new3
    // in either case.
    ~TPxlibDocument() {
        if (FOpened)
            PX_close(FDocument);
        PX_delete(FDocument);
    }
    // Copying is forbidden because two copies would close and delete the same pxdoc_t.
    TPxlibDocument(const TPxlibDocument&) = delete;
    TPxlibDocument& operator=(const TPxlibDocument&) = delete;

    pxdoc_t* Document() const { return FDocument; }
    bool Opened() const { return FOpened; }
    const QStringList& Errors() const { return FErrors; }

private:
    QStringList FErrors;
    pxdoc_t* FDocument;
    bool FOpened = false;
};

// The value pxlib finds in a field's bytes, in this driver's terms.
TFieldValue PxlibValue(pxdoc_t* document, const pxfield_t& field, char* bytes) {
    // Every getter that answers zero or less makes this return a default TFieldValue, which then
    // has to equal what the driver reads for that field.
    switch (field.px_ftype) {
    case pxfAlpha: {
        char* text = nullptr;
        // pxlib allocates the text; it is converted with FromAnsi before being released through
        // the document's own free function.
        if (PX_get_data_alpha(document, bytes, field.px_flen, &text) <= 0)
            return {};
        const QString value = FromAnsi(QByteArray(text));
        document->free(document, text);
        return TFieldValue::Text(value);
    }
    case pxfShort: {
        short value = 0;
        // Smallint fields are two bytes and come back as Integer values.
        return PX_get_data_short(document, bytes, 2, &value) > 0 ? TFieldValue::Integer(value)
                                                                 : TFieldValue();
    }
    case pxfLong:
    case pxfDate:
    case pxfTime:
    // These four types share the 4-byte long getter; Date and Time keep the raw count as int32,
    // Long and AutoInc become Integer.
    case pxfAutoInc: {
        long value = 0;
        if (PX_get_data_long(document, bytes, 4, &value) <= 0)
            return {};
        if (field.px_ftype == pxfDate)
            return TFieldValue::Date(int32_t(value));
        return field.px_ftype == pxfTime ? TFieldValue::Time(int32_t(value)) : TFieldValue::Integer(value);
    }
    case pxfNumber:
    case pxfCurrency:
    // All three are 8-byte doubles; Currency comes back as Float, which is how InteropRow writes
    // the Price column.
    case pxfTimestamp: {
        double value = 0;
        if (PX_get_data_double(document, bytes, 8, &value) <= 0)
            return {};
        return field.px_ftype == pxfTimestamp ? TFieldValue::DateTime(value) : TFieldValue::Float(value);
    }
    case pxfLogical: {
        char value = 0;
        // Any nonzero byte reads as true.
        return PX_get_data_byte(document, bytes, 1, &value) > 0 ? TFieldValue::Boolean(value != 0)
                                                                : TFieldValue();
    }
    case pxfBCD: {
        char* text = nullptr;
        // px_fdc carries the field's decimal count. For the Whole field with no decimals, pxlib
        // gives "2001.", and the chop below turns it into "2001", the text InteropRow wrote for
        // record 2.
        if (PX_get_data_bcd(document, reinterpret_cast<unsigned char*>(bytes), field.px_fdc, &text) <= 0)
            return {};
        QByteArray value(text);
        document->free(document, text);
        // pxlib ends a number without decimals with its decimal point.
        if (value.endsWith('.'))
            value.chop(1);
        return TFieldValue::Decimal(value);
    }
    case pxfBytes: {
        // Some versions copy into the buffer given, others answer one of their own.
        QByteArray value(field.px_flen, '\0');
        // The buffer is preallocated at the field's length so a version that copies into it needs
        // nothing further.
        char* target = value.data();
        if (PX_get_data_bytes(document, bytes, field.px_flen, &target) <= 0)
            return {};
        // If pxlib answered its own buffer, its bytes are copied out before that buffer is freed.
        if (target != value.data()) {
            value = QByteArray(target, field.px_flen);
            document->free(document, target);
        }
        return TFieldValue::Bytes(value);
    }
    default:
        // InteropStructure uses only the types handled above, so reaching here fails the test.
        ADD_FAILURE() << "field type " << int(field.px_ftype);
        return {};
    }
}

// Reads every record into one reusable buffer of the record size, in the order pxlib numbers them.
TRows PxlibRows(pxdoc_t* document) {
    const int fields = PX_get_num_fields(document);
    QByteArray record(PX_get_recordsize(document), '\0');
    TRows rows;
    for (int i = 0; i < PX_get_num_records(document); ++i) {
        // A record that cannot be read stops the walk, leaving fewer rows than written, which the
        // size assertion in the test reports.
        if (PX_get_record(document, i, record.data()) == nullptr) {
            ADD_FAILURE() << "record " << i;
            break;
        }
        std::vector<TFieldValue> row;
        int offset = 0;
        // Fields lie back to back in the record, so each field starts at the sum of the lengths
        // before it.
        for (int f = 0; f < fields; ++f) {
            const pxfield_t& field = *PX_get_field(document, f);
            row.push_back(PxlibValue(document, field, record.data() + offset));
            offset += field.px_flen;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// One interop case: Level is the Paradox level to create, Keyed puts a primary key on Code, an
// empty Password leaves the table unprotected, and Records is how many rows are appended.
struct TInteropCase {
    const char* Name;
    int Level;
    bool Keyed;
    QString Password;
    int Records;
};

// The first five fields use only types this file reads at level 4; the key, when asked for, is the
// first field, Code.
TTableStructure InteropStructure(const TInteropCase& c) {
    TTableStructure structure =
        Structure({Def("Code", T::ftString, 20), Def("Count", T::ftSmallint), Def("Amount", T::ftFloat),
                   Def("Price", T::ftCurrency), Def("Day", T::ftDate)},
                  c.Level, c.Keyed ? QStringList{QStringLiteral("Code")} : QStringList(), c.Password);
    // Levels 5 and 7 both add the later types: Integer, Boolean, Time, DateTime, BCD with two and
    // with zero decimals, and four raw bytes.
    if (c.Level >= 5) {
        for (const TFieldDefData& def :
             {Def("Id", T::ftInteger), Def("Flag", T::ftBoolean), Def("At", T::ftTime),
              Def("Stamp", T::ftDateTime), Def("Exact", T::ftBCD, 2), Def("Whole", T::ftBCD, 0),
              Def("Raw", T::ftBytes, 4)})
            structure.Fields.push_back(def);
    }
    return structure;
}

// Builds record i. For i = 3: the sign is -1 and the code is "Cé-" plus 3 × 7919 = 23757 padded to
// "023757". Count is -4, Amount is -3.25 and Price is 301.5. Since 7919 and 100003 share no
// factor, codes differ for every i below 100003, so keyed cases never produce a duplicate key.
std::vector<TFieldValue> InteropRow(int i, int level) {
    const int sign = i % 2 == 0 ? 1 : -1;
    const QString code =
        QStringLiteral("C\u00e9-") + QString::number(i * 7919 % 100003).rightJustified(6, QLatin1Char('0'));
    // Count adds 1 after the modulus, so it is never zero and stays between -32767 and 32767.
    std::vector<TFieldValue> row = {TFieldValue::Text(code), TFieldValue::Integer(sign * (i % 32767 + 1)),
                                    TFieldValue::Float(sign * (i + 0.25)), TFieldValue::Float(i * 100.5),
                                    TFieldValue::Date(693596 + i)};
    if (level >= 5) {
        // Three fixed bytes plus one that varies with i make the four bytes the Raw field holds.
        const QByteArray raw("\x01\x80\xFF", 3);
        row.push_back(TFieldValue::Integer(sign * (i * 100003 + 1)));
        row.push_back(TFieldValue::Boolean(i % 3 == 0));
        row.push_back(TFieldValue::Time(i * 1000 + 7));
        row.push_back(TFieldValue::DateTime((728783.0 + i) * 86400000.0 + 45296789));
        // Exact has two decimals, so ".25" fits exactly, and Whole has none; for i = 3 they are
        // "-3.25" and "-3001".
        row.push_back(TFieldValue::Decimal((sign < 0 ? "-" : "") + QByteArray::number(i) + ".25"));
        row.push_back(TFieldValue::Decimal((sign < 0 ? "-" : "") + QByteArray::number(i * 1000 + 1)));
        row.push_back(TFieldValue::Bytes(raw + char(i % 256)));
    }
    return row;
}

class PxlibReads : public testing::TestWithParam<TInteropCase> {};

// Each parameter runs the whole round trip in a fresh temporary directory.
TEST_P(PxlibReads, TheValuesWritten) {
    const TInteropCase& c = GetParam();
    TempDir dir;
    const QString file = dir.File(QStringLiteral("INTEROP.DB"));
    Paradox().CreateTable(file, InteropStructure(c));
    TRows rows;
    for (int i = 0; i < c.Records; ++i)
        rows.push_back(InteropRow(i, c.Level));
    // Unprotected tables pass an empty password list to the helpers.
    const QStringList passwords = c.Password.isEmpty() ? QStringList() : QStringList{c.Password};
    AppendRows(file, rows, passwords);
    // The comparison uses what the driver reads back rather than the rows appended, so pxlib must
    // match the order the table actually keeps, key order when keyed.
    const TRows written = ReadRows(file, passwords);

    TPxlibDocument table(file);
    // Without an open document there is nothing to read, so the test stops here and shows pxlib's
    // messages.
    ASSERT_TRUE(table.Opened()) << table.Errors().join('\n').toStdString();
    EXPECT_EQ(PX_get_num_records(table.Document()), c.Records);
    const TRows read = PxlibRows(table.Document());
    // A size mismatch would make the element loop below index past one side.
    ASSERT_EQ(read.size(), written.size());
    // The first differing value ends the test, naming its record and field.
    for (std::size_t row = 0; row < read.size(); ++row)
        for (std::size_t field = 0; field < read[row].size(); ++field)
            ASSERT_TRUE(read[row][field] == written[row][field]) << "record " << row << ", field " << field;
    // Errors reported while reading also fail the case, even when every value matched.
    EXPECT_TRUE(table.Errors().isEmpty()) << table.Errors().join('\n').toStdString();

    // The .PX index file is opened as its own document, read as a primary index and attached to
    // the table, and the table must still give the same number of rows.
    if (c.Keyed) {
        TPxlibDocument index(dir.File(QStringLiteral("INTEROP.PX")));
        ASSERT_TRUE(index.Opened()) << index.Errors().join('\n').toStdString();
        EXPECT_EQ(PX_read_primary_index(index.Document()), 0) << index.Errors().join('\n').toStdString();
        EXPECT_EQ(PX_add_primary_index(table.Document(), index.Document()), 0)
            << table.Errors().join('\n').toStdString();
        EXPECT_EQ(PxlibRows(table.Document()).size(), written.size());
    }
}

// Each case's Name becomes its test name through the lambda; Level5Keyed appends 2500 records
// where the others append 300.
INSTANTIATE_TEST_SUITE_P(
    Paradox, PxlibReads,
    testing::Values(TInteropCase{"Level4", 4, false, {}, 300}, TInteropCase{"Level4Keyed", 4, true, {}, 300},
                    TInteropCase{"Level5", 5, false, {}, 300}, TInteropCase{"Level5Keyed", 5, true, {}, 2500},
                    TInteropCase{"Level7", 7, false, {}, 300}, TInteropCase{"Level7Keyed", 7, true, {}, 300},
                    TInteropCase{"Level4Protected", 4, false, QStringLiteral("Tulvor"), 300},
                    TInteropCase{"Level5KeyedProtected", 5, true, QStringLiteral("s3cret"), 300},
                    TInteropCase{"Level7Protected", 7, false, QStringLiteral("p\u00e4ss"), 300}),
    [](const testing::TestParamInfo<TInteropCase>& info) { return std::string(info.param.Name); });

} // namespace
