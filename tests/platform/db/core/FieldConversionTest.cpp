/*
 * Checks how data-set fields take and give values as text, numbers, booleans, dates, variants and
 * bytes. Most tests build a single field through OneField and call the field's setters and getters
 * directly; the table-driven test runs each writer against each field type and expects either the
 * resulting text or the exact error, with the field left null on failure. Other tests cover null
 * reads, code-page storage of text, byte padding, graphic headers, blob files, edit-state checks
 * and damaged stored dates.
 */
#include "platform/ansi/AnsiStrings.h"
#include "platform/db/core/BlobField.h"
#include "platform/db/core/BytesField.h"
#include "platform/db/core/DBExceptions.h"
#include "platform/db/core/GraphicField.h"
#include "platform/db/core/StringField.h"
#include "platform/gdi/Bitmap.h"
#include "platform/rtl/Exceptions.h"
#include "tests/platform/db/core/CoreTestSupport.h"
#include "tests/support/TempDir.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include <QImage>

namespace {

using FT = TFieldType;

// A data set of one field "F" of the type, put into insert state.
struct OneField {
    // Owns the data set, so the field pointer below is valid only as long as this object lives.
    std::unique_ptr<TMemoryDataSet> DataSet;
    TField* F = nullptr;

    // The size goes into the field definition and means bytes for strings and byte fields and
    // decimal places for BCD, as the cases below use it; other types ignore it.
    OneField(TFieldType type, int size) {
        DataSet = MakeDataSet({{"F", type, size}}, {});
        DataSet->Open();
        DataSet->Edit();
        F = DataSet->FieldByName(QStringLiteral("F"));
    }
};

enum class Write { String, Integer, Float, Boolean, DateTime };

// When error is set, the write must raise exactly that message; when both text and error are null,
// AsString must equal the input's own text.
struct WriteCase {
    TFieldType type;
    int size;
    Write how;
    QVariant input;
    const char* text;  // AsString afterwards
    const char* error; // or the message raised
};

// Dispatches to the single setter named by how, converting the variant with the matching Qt
// getter; DateTime passes the input as a plain double moment.
void Apply(TField& field, Write how, const QVariant& input) {
    switch (how) {
    case Write::String:
        field.SetAsString(input.toString());
        break;
    case Write::Integer:
        field.SetAsInteger(input.toInt());
        break;
    case Write::Float:
        field.SetAsFloat(input.toDouble());
        break;
    case Write::Boolean:
        field.SetAsBoolean(input.toBool());
        break;
    case Write::DateTime:
        field.SetAsDateTime(input.toDouble());
        break;
    }
}

// Shared by the case that writes one past the largest smallint.
const char* RangeSmallint = "32768 is not a valid value for field 'F'. The allowed range is -32768 to 32767";

} // namespace

TEST(FieldConversionTest, WritersConvertCutCheckAndRefuse) {
    TFixedFormats formats;
    const QString longText(300, QLatin1Char('x'));
    const std::vector<WriteCase> cases = {
        {FT::ftString, 5, Write::String, QStringLiteral("Hello, world"), "Hello", nullptr},
        {FT::ftString, 2, Write::String, QString::fromUtf8("é€x"), "é€", nullptr},
        {FT::ftString, 4, Write::String, QString::fromUtf8("中文"), "??", nullptr},
        {FT::ftString, 30, Write::Integer, 42, "42", nullptr},
        {FT::ftString, 30, Write::Float, 1.5, "1.5", nullptr},
        {FT::ftString, 30, Write::Boolean, true, "T", nullptr},
        {FT::ftString, 30, Write::DateTime, 35189.5, "5/4/1996 12:00:00 PM", nullptr},
        {FT::ftSmallint, 0, Write::Integer, 32767, "32767", nullptr},
        {FT::ftSmallint, 0, Write::Integer, 32768, nullptr, RangeSmallint},
        {FT::ftSmallint, 0, Write::String, QStringLiteral(" 12 "), "12", nullptr},
        {FT::ftSmallint, 0, Write::String, QStringLiteral("1.5"), nullptr,
         "'1.5' is not a valid integer value"},
        {FT::ftSmallint, 0, Write::Float, 2.5, "3", nullptr},
        {FT::ftSmallint, 0, Write::Float, -2.5, "-3", nullptr},
        {FT::ftSmallint, 0, Write::Boolean, true, nullptr, "Cannot access field 'F' as type Boolean"},
        {FT::ftSmallint, 0, Write::DateTime, 1.0, nullptr, "Cannot access field 'F' as type DateTime"},
        {FT::ftWord, 0, Write::Integer, -1, nullptr,
         "-1 is not a valid value for field 'F'. The allowed range is 0 to 65535"},
        {FT::ftInteger, 0, Write::Float, 3e9, nullptr,
         "3000000000 is not a valid value for field 'F'. The allowed range is -2147483648 to 2147483647"},
        {FT::ftInteger, 0, Write::String, QStringLiteral("-2147483648"), "-2147483648", nullptr},
        {FT::ftBoolean, 0, Write::String, QStringLiteral("yes"), "True", nullptr},
        {FT::ftBoolean, 0, Write::String, QStringLiteral("N"), "False", nullptr},
        {FT::ftBoolean, 0, Write::String, QStringLiteral("maybe"), nullptr,
         "'maybe' is not a valid boolean value"},
        {FT::ftBoolean, 0, Write::Integer, 1, nullptr, "Cannot access field 'F' as type Integer"},
        {FT::ftFloat, 0, Write::String, QStringLiteral("1.25"), "1.25", nullptr},
        {FT::ftFloat, 0, Write::String, QStringLiteral("abc"), nullptr,
         "'abc' is not a valid floating point value"},
        {FT::ftFloat, 0, Write::Float, 1e20, "1E20", nullptr},
        {FT::ftFloat, 0, Write::Float, 0.1, "0.1", nullptr},
        {FT::ftFloat, 0, Write::Float, 1.5e-7, "1.5E-7", nullptr},
        {FT::ftFloat, 0, Write::Integer, 7, "7", nullptr},
        {FT::ftFloat, 0, Write::Float, std::numeric_limits<double>::quiet_NaN(), nullptr,
         "'nan' is not a valid floating point value"},
        {FT::ftCurrency, 0, Write::Float, 2.5, "2.5", nullptr},
        {FT::ftBCD, 2, Write::String, QStringLiteral("123.456"), "123.46", nullptr},
        {FT::ftBCD, 2, Write::String, QStringLiteral("-0.001"), "0", nullptr},
        {FT::ftBCD, 2, Write::String, QStringLiteral("-1.5"), "-1.5", nullptr},
        {FT::ftBCD, 2, Write::String, QStringLiteral("9.999"), "10", nullptr},
        {FT::ftBCD, 0, Write::String, QStringLiteral("2.5"), "3", nullptr},
        {FT::ftBCD, 2, Write::String, QStringLiteral("abc"), nullptr, "'abc' is not a valid BCD value"},
        {FT::ftBCD, 2, Write::String, QStringLiteral("1234567890123456789012345678901"), nullptr,
         "'1234567890123456789012345678901' is not a valid BCD value"},
        {FT::ftBCD, 2, Write::Integer, 7, "7", nullptr},
        {FT::ftBCD, 2, Write::Float, 1.25, "1.25", nullptr},
        {FT::ftDate, 0, Write::String, QStringLiteral("5/4/1996"), "5/4/1996", nullptr},
        {FT::ftDate, 0, Write::String, QStringLiteral("13/45/1996"), nullptr,
         "'13/45/1996' is not a valid date"},
        {FT::ftDate, 0, Write::DateTime, 35189.75, "5/4/1996", nullptr},
        {FT::ftDate, 0, Write::Integer, 1, nullptr, "Cannot access field 'F' as type Integer"},
        {FT::ftTime, 0, Write::String, QStringLiteral("1:30 PM"), "1:30:00 PM", nullptr},
        {FT::ftTime, 0, Write::String, QStringLiteral("1:30 XM"), nullptr, "'1:30 XM' is not a valid time"},
        {FT::ftTime, 0, Write::DateTime, 35189.25, "6:00:00 AM", nullptr},
        {FT::ftDateTime, 0, Write::String, QStringLiteral("5/4/1996 1:30:00 PM"), "5/4/1996 1:30:00 PM",
         nullptr},
        {FT::ftDateTime, 0, Write::String, QStringLiteral("5/4/1996 x"), nullptr,
         "'5/4/1996 x' is not a valid date and time"},
        {FT::ftDateTime, 0, Write::DateTime, 35189.0, "5/4/1996", nullptr},
        {FT::ftMemo, 0, Write::String, longText, nullptr, nullptr},
        {FT::ftBlob, 0, Write::String, QStringLiteral("data"), "data", nullptr},
        {FT::ftMemo, 0, Write::Integer, 1, nullptr, "Cannot access field 'F' as type Integer"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(FieldTypeName(c.type).toStdString() + " " + c.input.toString().toStdString());
        OneField one(c.type, c.size);
        if (c.error != nullptr) {
            try {
                Apply(*one.F, c.how, c.input);
                ADD_FAILURE() << "no error";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QString::fromUtf8(c.error));
            }
            // A refused write must leave the field as it was, still null.
            EXPECT_TRUE(one.F->IsNull());
            continue;
        }
        Apply(*one.F, c.how, c.input);
        const QString expected = c.text != nullptr ? QString::fromUtf8(c.text) : c.input.toString();
        EXPECT_EQ(one.F->AsString(), expected);
        // Every accepted write marks the data set as modified.
        EXPECT_TRUE(one.DataSet->Modified());
    }
}

// Every field type starts null, and reading a null field must yield an empty string, an invalid
// variant and zero or false from each numeric getter that the type offers.
TEST(FieldConversionTest, NullReadsAsEmptyZeroFalseAndDateZero) {
    const std::vector<TFieldType> types = {
        FT::ftString, FT::ftSmallint, FT::ftInteger, FT::ftWord, FT::ftAutoInc, FT::ftBoolean,
        FT::ftFloat,  FT::ftCurrency, FT::ftBCD,     FT::ftDate, FT::ftTime,    FT::ftDateTime,
        FT::ftBytes,  FT::ftVarBytes, FT::ftBlob,    FT::ftMemo, FT::ftGraphic};
    // A getter that raises counts as passing, since some types do not offer that conversion; only
    // a non-zero result fails.
    const auto readsZero = [](auto read) {
        try {
            return read() == 0;
        } catch (const Exception&) {
            return true; // a type that does not offer the conversion
        }
    };
    for (const TFieldType type : types) {
        SCOPED_TRACE(FieldTypeName(type).toStdString());
        OneField one(type, 4);
        EXPECT_TRUE(one.F->IsNull());
        EXPECT_EQ(one.F->AsString(), QString());
        EXPECT_FALSE(one.F->Value().isValid());
        EXPECT_TRUE(readsZero([&] { return one.F->AsInteger(); }));
        EXPECT_TRUE(readsZero([&] { return one.F->AsFloat(); }));
        EXPECT_TRUE(readsZero([&] { return one.F->AsDateTime(); }));
        EXPECT_TRUE(readsZero([&] { return one.F->AsBoolean() ? 1 : 0; }));
    }
    // For integer and string fields the getters must return zero and false without raising, which
    // readsZero alone would not prove.
    OneField number(FT::ftInteger, 0);
    EXPECT_EQ(number.F->AsInteger(), 0);
    EXPECT_EQ(number.F->AsFloat(), 0.0);
    OneField text(FT::ftString, 10);
    EXPECT_EQ(text.F->AsInteger(), 0);
    EXPECT_FALSE(text.F->AsBoolean());
}

// Writing empty text to a string or memo field sets it back to null instead of storing an empty
// value.
TEST(FieldConversionTest, EmptyTextMakesStringsAndMemosNull) {
    for (const TFieldType type : {FT::ftString, FT::ftMemo}) {
        OneField one(type, 10);
        one.F->SetAsString(QStringLiteral("x"));
        EXPECT_FALSE(one.F->IsNull());
        one.F->SetAsString(QString());
        EXPECT_TRUE(one.F->IsNull());
    }
}

TEST(FieldConversionTest, TextReadsConvertOrRaise) {
    TFixedFormats formats;
    OneField one(FT::ftString, 30);
    one.F->SetAsString(QStringLiteral("12"));
    EXPECT_EQ(one.F->AsInteger(), 12);
    EXPECT_EQ(one.F->AsFloat(), 12.0);
    one.F->SetAsString(QStringLiteral("yes"));
    EXPECT_TRUE(one.F->AsBoolean());
    try {
        (void)one.F->AsInteger();
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'yes' is not a valid integer value"));
    }
    one.F->SetAsString(QStringLiteral("5/4/1996"));
    EXPECT_DOUBLE_EQ(one.F->AsDateTime(), 35189.0);
    OneField floating(FT::ftFloat, 0);
    floating.F->SetAsFloat(2.5);
    // Reading a float as an integer rounds 2.5 up to 3, the same rounding the writers use.
    EXPECT_EQ(floating.F->AsInteger(), 3);
    OneField date(FT::ftDateTime, 0);
    date.F->SetAsString(QStringLiteral("5/4/1996 1:30:00 PM"));
    EXPECT_DOUBLE_EQ(date.F->AsDateTime(), 35189.5625);
    EXPECT_DOUBLE_EQ(date.F->AsFloat(), 35189.5625);
}

TEST(FieldConversionTest, VariantsGoThroughTheMatchingWriter) {
    OneField date(FT::ftDate, 0);
    date.F->SetValue(QDate(1996, 5, 4));
    // The date variant comes back as a QDate and is held as the day count, 728783 being 4 May 1996
    // in the day table of the date tests.
    EXPECT_EQ(date.F->Value(), QVariant(QDate(1996, 5, 4)));
    EXPECT_EQ(date.F->Data(), TFieldValue::Date(728783));
    // An invalid variant clears the field to null.
    date.F->SetValue(QVariant());
    EXPECT_TRUE(date.F->IsNull());
    OneField text(FT::ftString, 10);
    // The integer variant goes through the string writer, so it reads back as the text "42".
    text.F->SetValue(42);
    EXPECT_EQ(text.F->Value(), QVariant(QStringLiteral("42")));
    OneField number(FT::ftSmallint, 0);
    number.F->SetValue(QStringLiteral("7"));
    EXPECT_EQ(number.F->Value().toInt(), 7);
    OneField time(FT::ftTime, 0);
    time.F->SetValue(QTime(13, 30));
    EXPECT_EQ(time.F->Value(), QVariant(QTime(13, 30)));
    OneField blob(FT::ftBlob, 0);
    blob.F->SetValue(QByteArray("\x00\x01", 2));
    EXPECT_EQ(blob.F->Value().toByteArray(), QByteArray("\x00\x01", 2));
}

// A memory data set whose text a table of the code page stores.
class TCodePageDataSet : public TMemoryDataSet {
public:
    // Serves a fixed code page to the base class through TextCodePage.
    explicit TCodePageDataSet(int codePage) : FCodePage(codePage) {}
    // Closing here, while the object is still of this class, keeps TextCodePage answering with
    // FCodePage during the close.
    ~TCodePageDataSet() override { Close(); }
    int TextCodePage() const override { return FCodePage; }

private:
    int FCodePage;
};

// A written text is what the set's table will store: cut to the field's size
// in bytes of the table's code page, "?" for a letter the page lacks.
TEST(FieldConversionTest, TextIsHeldAsTheTablesCodePageStoresIt) {
    struct TPageCase {
        int codePage;
        TFieldType type;
        int size;
        QString input;
        QString held;
    };
    // Six Cyrillic letters, which code page 1251 holds and 1252 does not.
    const QString yellow = QStringLiteral("\u0416\u0451\u043b\u0442\u044b\u0439");
    const std::vector<TPageCase> cases = {
        {1251, FT::ftString, 4, yellow, yellow.left(4)},
        {1251, FT::ftString, 10, yellow + QStringLiteral(" \u00e9"), yellow + QStringLiteral(" ?")},
        {1252, FT::ftString, 4, yellow, QStringLiteral("????")},
        {852, FT::ftString, 20, QStringLiteral("\u0141\u00f3d\u017a \u0416"),
         QStringLiteral("\u0141\u00f3d\u017a ?")},
        {932, FT::ftString, 3, QStringLiteral("\u3042\u3044"), QStringLiteral("\u3042")},
        {1251, FT::ftMemo, 0, yellow + QStringLiteral(" \u20ac \u00e9"),
         yellow + QStringLiteral(" \u20ac ?")},
        {1252, FT::ftMemo, 0, yellow + QStringLiteral(" \u20ac \u00e9"),
         QStringLiteral("?????? \u20ac \u00e9")},
    };
    for (const TPageCase& c : cases) {
        SCOPED_TRACE(c.codePage);
        SCOPED_TRACE(c.input.toStdString());
        TCodePageDataSet dataSet(c.codePage);
        dataSet.FieldDefs().Add(QStringLiteral("F"), c.type, c.size);
        dataSet.Open();
        dataSet.Append();
        TField* field = dataSet.FieldByName(QStringLiteral("F"));
        field->SetAsString(c.input);
        EXPECT_EQ(field->AsString(), c.held);
        // The stored value must equal the held text, not the input.
        EXPECT_EQ(field->Data(), TFieldValue::Text(c.held));
    }
}

// A memo's bytes are its text in Windows-1252, as text files hold it.
TEST(FieldConversionTest, MemoBytesAreWindowsText) {
    // The set's code page is 1251, yet the memo bytes follow Windows-1252, so the two pages differ
    // on purpose.
    TCodePageDataSet dataSet(1251);
    dataSet.FieldDefs().Add(QStringLiteral("M"), FT::ftMemo);
    dataSet.Open();
    dataSet.Append();
    auto* memo = static_cast<TBlobField*>(dataSet.FieldByName(QStringLiteral("M")));
    // In Windows-1252 0x80 is "€" and 0xAB is "«".
    memo->SetAsBytes("\x80 \xAB");
    EXPECT_EQ(memo->AsString(), QStringLiteral("\u20ac \u00ab"));
    memo->SetAsString(QStringLiteral("\u0416 \u00ab"));
    // The text reads back whole, since the 1251 page holds "Ж".
    EXPECT_EQ(memo->AsString(), QStringLiteral("\u0416 \u00ab"));
    // As Windows-1252 bytes "Ж" has no code and becomes "?", while "«" stays 0xAB, three bytes in
    // all.
    EXPECT_EQ(memo->AsBytes(), QByteArray("? \xAB"));
    EXPECT_EQ(memo->BlobSize(), 3);
}

TEST(FieldConversionTest, BytesAreFilledOrCut) {
    OneField fixed(FT::ftBytes, 4);
    auto* bytes = static_cast<TBytesField*>(fixed.F);
    // A fixed bytes field pads a short value with zero bytes up to its size and cuts a long one.
    bytes->SetAsBytes("ab");
    EXPECT_EQ(bytes->AsBytes(), QByteArray("ab\0\0", 4));
    bytes->SetAsBytes("abcdef");
    EXPECT_EQ(bytes->AsBytes(), QByteArray("abcd"));
    OneField variable(FT::ftVarBytes, 4);
    auto* varBytes = static_cast<TBytesField*>(variable.F);
    // A variable bytes field keeps a short value at its own length and cuts only a long one.
    varBytes->SetAsBytes("ab");
    EXPECT_EQ(varBytes->AsBytes(), QByteArray("ab"));
    varBytes->SetAsBytes("abcdef");
    EXPECT_EQ(varBytes->AsBytes(), QByteArray("abcd"));
}

TEST(FieldConversionTest, BlobsShowTheirTypeInDisplayText) {
    struct Case {
        TFieldType type;
        const char* empty;
        const char* full;
    };
    // Empty blobs show their type name in mixed case and blobs holding data show it in capitals.
    for (const Case& c : {Case{FT::ftMemo, "(Memo)", "(MEMO)"}, Case{FT::ftBlob, "(Blob)", "(BLOB)"},
                          Case{FT::ftGraphic, "(Graphic)", "(GRAPHIC)"}}) {
        OneField one(c.type, 0);
        EXPECT_EQ(one.F->DisplayText(), QLatin1String(c.empty));
        one.F->SetAsString(QStringLiteral("text"));
        EXPECT_EQ(one.F->DisplayText(), QLatin1String(c.full));
    }
    OneField memo(FT::ftMemo, 0);
    memo.F->SetAsString(QStringLiteral("line one\nline two"));
    EXPECT_EQ(memo.F->AsString(), QStringLiteral("line one\nline two"));
    OneField flag(FT::ftBoolean, 0);
    flag.F->SetAsBoolean(false);
    EXPECT_EQ(flag.F->DisplayText(), QStringLiteral("False"));
}

TEST(FieldConversionTest, GraphicsCarryTheClassLibrarysHeader) {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const TBitmap bitmap = TBitmap::FromImage(image);
    OneField one(FT::ftGraphic, 0);
    auto* graphic = static_cast<TGraphicField*>(one.F);
    graphic->LoadFromBmp(bitmap.Bytes());
    const QByteArray stored = graphic->AsBytes();
    // The stored value is the bitmap with an 8-byte header in front.
    ASSERT_EQ(stored.size(), bitmap.Bytes().size() + 8);
    EXPECT_EQ(stored.left(4), QByteArray("\x01\x00\x00\x01", 4));
    // Bytes 4 to 7 hold the bitmap's length, least significant byte first; the last byte is
    // widened to quint32 before the shift by 24, because an int shifted that far can overflow.
    const quint32 size = static_cast<quint8>(stored[4]) | static_cast<quint8>(stored[5]) << 8 |
                         static_cast<quint8>(stored[6]) << 16 |
                         static_cast<quint32>(static_cast<quint8>(stored[7])) << 24;
    EXPECT_EQ(size, static_cast<quint32>(bitmap.Bytes().size()));
    // SaveToBmp removes the header again and returns the original bitmap bytes.
    EXPECT_EQ(TBitmap(graphic->SaveToBmp()).Bytes(), bitmap.Bytes());
    // Pictures stored without the header are read as they are.
    graphic->SetAsBytes(bitmap.Bytes());
    EXPECT_EQ(graphic->SaveToBmp(), bitmap.Bytes());
    // A header whose size does not fit is no header.
    QByteArray lying = TGraphicField::AddGraphicHeader(bitmap.Bytes());
    // Raising the low byte of the length makes the header disagree with the data, so
    // StripGraphicHeader returns the bytes unchanged.
    lying[4] = static_cast<char>(lying[4] + 1);
    EXPECT_EQ(TGraphicField::StripGraphicHeader(lying), lying);
    // Loading the bytes of an empty bitmap leaves the field null.
    graphic->LoadFromBmp(TBitmap().Bytes());
    EXPECT_TRUE(graphic->IsNull());
    EXPECT_TRUE(graphic->SaveToBmp().isEmpty());
    graphic->SetAsBytes("not a picture");
    // Bytes that are no picture pass through the field unchanged and fail only when a bitmap is
    // built from them.
    EXPECT_THROW(TBitmap(graphic->SaveToBmp()), EInvalidGraphic);
}

TEST(FieldConversionTest, WritesNeedEditStateAndAModifiableField) {
    auto dataSet = NumberedDataSet(2);
    TField* name = dataSet->FieldByName(QStringLiteral("Name"));
    // The set is not yet in edit or insert state, so any write raises before the field is touched.
    try {
        name->SetAsString(QStringLiteral("x"));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Dataset not in edit or insert mode"));
    }
    // Once the field is read-only, writing fails even in edit state, and the row keeps its value
    // "R1".
    name->SetReadOnly(true);
    dataSet->Edit();
    try {
        name->SetAsString(QStringLiteral("x"));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field 'Name' cannot be modified"));
    }
    EXPECT_FALSE(name->CanModify());
    EXPECT_EQ(name->AsString(), QStringLiteral("R1"));
}

TEST(FieldConversionTest, BlobsLoadFromAndSaveToFiles) {
    TempDir dir;
    // The bytes include a zero byte, so the explicit length of 7 is needed to keep the data after
    // it.
    const QByteArray bytes("\x00\x01\xFF"
                           "data",
                           7);
    dir.WriteFile(QStringLiteral("in.bin"), bytes);
    OneField one(FT::ftBlob, 0);
    auto* blob = static_cast<TBlobField*>(one.F);
    blob->LoadFromFile(dir.File(QStringLiteral("in.bin")));
    EXPECT_EQ(blob->AsBytes(), bytes);
    EXPECT_EQ(blob->BlobSize(), 7);
    blob->SaveToFile(dir.File(QStringLiteral("out.bin")));
    EXPECT_EQ(dir.ReadFile(QStringLiteral("out.bin")), bytes);
    // A missing file raises EFOpenError, and a path into a folder that does not exist raises
    // EFCreateError.
    EXPECT_THROW(blob->LoadFromFile(dir.File(QStringLiteral("missing.bin"))), EFOpenError);
    EXPECT_THROW(blob->SaveToFile(dir.File(QStringLiteral("no/such/folder/out.bin"))), EFCreateError);
    // The failed load left the blob's earlier content in place.
    EXPECT_EQ(blob->AsBytes(), bytes);
}

// A stored date outside the years 1 to 9999 (a damaged table's) raises a clear
// error naming the field on every way it is read; none is written.
TEST(FieldConversionTest, DatesOutsideTheYearsOneTo9999AreDamagedValues) {
    TFixedFormats formats;
    // Each row puts raw values into the date, time and date-time columns that no moment in the
    // years 1 to 9999 can hold; the times -1 and 86400000 lie just outside a day's 0 to 86399999
    // ms.
    const std::vector<std::vector<TFieldValue>> rows = {
        {TFieldValue::Date(INT32_MAX), TFieldValue::Time(-1), TFieldValue::DateTime(std::nan(""))},
        {TFieldValue::Date(INT32_MIN), TFieldValue::Time(INT32_MAX), TFieldValue::DateTime(-1e300)},
        {TFieldValue::Date(0), TFieldValue::Time(86400000), TFieldValue::DateTime(9.3e18 * 86400000.0)}};
    auto dataSet = MakeDataSet({{"D", FT::ftDate, 0}, {"T", FT::ftTime, 0}, {"S", FT::ftDateTime, 0}}, rows);
    dataSet->Open();
    // The for header moves the data set to the next record along with the row index, so each pass
    // reads the row it names.
    for (std::size_t row = 0; row < rows.size(); ++row, dataSet->Next()) {
        for (const char* name : {"D", "T", "S"}) {
            SCOPED_TRACE(std::to_string(row) + name);
            TField* field = dataSet->FieldByName(QString::fromLatin1(name));
            const QString message =
                QStringLiteral("Field '%1' holds a damaged value: a date or time outside the years 1 to 9999")
                    .arg(QString::fromLatin1(name));
            // All three ways of reading (text, moment and variant) must raise the same message
            // naming the field.
            for (const auto& read : std::vector<std::function<void()>>{
                     [&] { field->AsString(); }, [&] { field->AsDateTime(); }, [&] { field->Value(); }}) {
                try {
                    read();
                    ADD_FAILURE() << "no error";
                } catch (const EDatabaseError& error) {
                    EXPECT_EQ(error.Message(), message);
                }
            }
        }
    }
    OneField one(FT::ftDateTime, 0);
    // Writing such a moment raises EDatabaseError and leaves the field null, so a damaged value
    // cannot be stored.
    for (const double moment : {std::nan(""), HUGE_VAL, 1e300, -1e300}) {
        EXPECT_THROW(one.F->SetAsDateTime(moment), EDatabaseError) << moment;
        EXPECT_TRUE(one.F->IsNull());
    }
}
