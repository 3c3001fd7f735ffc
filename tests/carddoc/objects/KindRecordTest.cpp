// The stored records of lines, shapes, combs, bar codes and form fields: every
// version read, the current one written, and damaged records refused.
#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/ObjectDefaults.h"
#include "carddoc/objects/BarCode.h"
#include "carddoc/objects/Comb.h"
#include "carddoc/objects/Ellipse.h"
#include "carddoc/objects/FieldObject.h"
#include "carddoc/objects/Line.h"
#include "carddoc/objects/RectangleObject.h"
#include "carddoc/objects/RoundedRectangle.h"
#include "foundation/storage/Storage.h"
#include "tests/carddoc/objects/KindTestSupport.h"
#include "tests/support/DamageRounds.h"
#include "tests/support/FileBytes.h"

#include <functional>
#include <random>

namespace {

using KindRecordTest = KindTest;

// The four bytes, in the order the shape test reads them back, are fill colour, the clear flag,
// border colour and border size. For example, 9, 1, 12, 3 read as FillColor 9, Clear true,
// BorderColor 12 and BorderSize 3.
QByteArray ShapeRecord(uint8_t fill, uint8_t clear, uint8_t borderColor, uint8_t borderSize) {
    return TBytes().Byte(fill).Byte(clear).Byte(borderColor).Byte(borderSize).Bytes();
}

// The shape part is fixed at fill 15, clear, border colour 0 and size 2. Then come justification
// 1, the font name, colour 255, the size and four style bytes, of which the first and third are
// set (read as bold and underline). After those come 3 decimals, then formula, value and field
// name. The size passes through uint16_t, so -12 is stored as 65524. Only version 1 and later
// carry the required byte.
QByteArray FieldRecord(uint16_t version, int16_t fontSize = 12, uint8_t required = 1) {
    TBytes b;
    b.Raw(ShapeRecord(15, 1, 0, 2)).Byte(1).Short("Arial").Long(255).Word(uint16_t(fontSize));
    b.Byte(1).Byte(0).Byte(1).Byte(0).Byte(3).Short("{A}+1").Short("7").Short("Total");
    if (version >= 1)
        b.Byte(required);
    return b.Bytes();
}

// One byte each for colour, style and width, in that order.
QByteArray LineRecord(uint8_t color, uint8_t style, uint8_t width) {
    return TBytes().Byte(color).Byte(style).Byte(width).Bytes();
}

// A shape record with border colour 4, then 1 for the comb edge, then the style and the number of
// spaces.
QByteArray CombRecord(uint8_t style, uint8_t spaces = 7) {
    return TBytes().Raw(ShapeRecord(15, 1, 4, 1)).Byte(1).Byte(style).Byte(spaces).Bytes();
}

// The symbology byte, then the data as a short string, then 0 for not using a database field and 1
// for showing the text.
QByteArray BarCodeRecord(uint8_t symbology, const QByteArray& data = "012345") {
    return TBytes().Byte(symbology).Short(data).Byte(0).Byte(1).Bytes();
}

TEST_F(KindRecordTest, LineReadsItsRecordUnnormalised) {
    auto obj = LoadKindBytes(KindFileBytes("TLineObject", 0, LineRecord(9, 2, 5), TRect{300, 200, 100, 50}),
                             Dir.Path());
    auto* line = dynamic_cast<TLineObject*>(obj.get());
    ASSERT_TRUE(line);
    // Right below Left and Bottom below Top are kept as stored, because a line's bounds name its
    // two ends in order.
    EXPECT_EQ(line->Bounds(), (TRect{300, 200, 100, 50}));
    EXPECT_EQ(line->Color(), 9);
    EXPECT_EQ(line->Style(), 2);
    EXPECT_EQ(line->Width(), 5);
}

// The first records kept the rectangle in screen pixels.
TEST_F(KindRecordTest, FirstPageObjectRecordIsConvertedFromPixels) {
    // With a page object record of version 0 the rectangle is scaled by 100/96, so 96 becomes 100
    // and 48 becomes 50.
    auto obj = LoadKindBytes(KindFileBytes("TLineObject", 0, LineRecord(0, 0, 1), TRect{96, 0, 0, 48}, 0),
                             Dir.Path());
    EXPECT_EQ(static_cast<TLineObject*>(obj.get())->Bounds(), (TRect{100, 0, 0, 50}));
}

TEST_F(KindRecordTest, ShapesReadTheirRecords) {
    // The rectangle, rounded rectangle and ellipse share one four-byte record and are read through
    // TShapeObject. ClassName shows each was still built as its own kind.
    for (const QByteArray& name :
         {QByteArray("TRectangleObject"), QByteArray("TRRectangleObject"), QByteArray("TEllipseObject")}) {
        SCOPED_TRACE(name.constData());
        auto obj = LoadKindBytes(KindFileBytes(name, 0, ShapeRecord(9, 1, 12, 3)), Dir.Path());
        auto* shape = dynamic_cast<TShapeObject*>(obj.get());
        ASSERT_TRUE(shape);
        EXPECT_EQ(shape->ClassName(), QString::fromLatin1(name));
        EXPECT_EQ(shape->FillColor(), 9);
        EXPECT_TRUE(shape->Clear());
        EXPECT_EQ(shape->BorderColor(), 12);
        EXPECT_EQ(shape->BorderSize(), 3);
    }
}

TEST_F(KindRecordTest, CombReadsItsRecord) {
    auto obj = LoadKindBytes(KindFileBytes("TCombObject", 0, CombRecord(csLeft)), Dir.Path());
    auto* comb = dynamic_cast<TCombObject*>(obj.get());
    ASSERT_TRUE(comb);
    EXPECT_EQ(comb->BorderColor(), 4);
    EXPECT_TRUE(comb->CombEdge());
    EXPECT_EQ(comb->CombStyle(), csLeft);
    EXPECT_EQ(comb->Spaces(), 7);
    // The ends of the range read as they are.
    for (uint8_t spaces : {uint8_t(1), uint8_t(100)}) {
        auto edge = LoadKindBytes(KindFileBytes("TCombObject", 0, CombRecord(csUp, spaces)), Dir.Path());
        EXPECT_EQ(static_cast<TCombObject&>(*edge).Spaces(), spaces);
    }
}

TEST_F(KindRecordTest, BarCodeReadsItsRecord) {
    auto obj =
        LoadKindBytes(KindFileBytes("TBarCodeObject", 0, BarCodeRecord(bcCode39, "AB-12")), Dir.Path());
    auto* barCode = dynamic_cast<TBarCodeObject*>(obj.get());
    ASSERT_TRUE(barCode);
    EXPECT_EQ(barCode->Symbology(), bcCode39);
    EXPECT_EQ(barCode->Data(), "AB-12");
    EXPECT_FALSE(barCode->UseDatabaseField());
    EXPECT_TRUE(barCode->ShowText());
}

// Version 0 of the field's record has no "Required".
TEST_F(KindRecordTest, FieldReadsBothVersions) {
    // The version 0 record stops after the field name, so Required reads false. In version 1 the
    // trailing byte 1 reads true. Everything before it must read the same in both versions.
    for (uint16_t version : {0, 1}) {
        SCOPED_TRACE(version);
        auto obj = LoadKindBytes(KindFileBytes("TFieldObject", version, FieldRecord(version)), Dir.Path());
        auto* field = dynamic_cast<TFieldObject*>(obj.get());
        ASSERT_TRUE(field);
        EXPECT_EQ(field->Justification(), 1);
        EXPECT_EQ(field->Font().Name(), "Arial");
        EXPECT_EQ(field->Font().Color(), 255);
        EXPECT_EQ(field->Font().Size(), 12);
        EXPECT_EQ(field->Font().Style(), (TFontStyles{fsBold, fsUnderline}));
        EXPECT_EQ(field->DecimalPlaces(), 3);
        EXPECT_EQ(field->Formula(), "{A}+1");
        EXPECT_EQ(field->Value(), "7");
        EXPECT_EQ(field->FieldName(), "Total");
        EXPECT_EQ(field->Required(), version == 1);
        EXPECT_EQ(field->BorderSize(), 2);
    }
}

// What the model writes it reads back, the field with its current version.
TEST_F(KindRecordTest, EveryKindReadsBackWhatItWrote) {
    TFieldObject::TTextSettings text{TFieldObject::JustifyCenter, "Arial", 14, clRed,
                                     TFontStyles{fsItalic},       2};
    std::vector<std::unique_ptr<TCardObject>> objects;
    objects.push_back(std::make_unique<TLineObject>(true, false, 3, 4, 9));
    objects.push_back(std::make_unique<TRectangleObject>(false, true, 1, false, uint16_t(5 << 8 | 2)));
    objects.push_back(std::make_unique<TRRectangleObject>(false, false, 6, true, 0));
    objects.push_back(std::make_unique<TEllipseObject>(true, true, 7, false, uint16_t(1 << 8 | 8)));
    objects.push_back(
        std::make_unique<TCombObject>(false, false, 15, true, uint16_t(1 << 8), false, csDown, 9));
    objects.push_back(std::make_unique<TBarCodeObject>(true, false, bcPostnet, false));
    objects.push_back(std::make_unique<TFieldObject>(false, false, 15, true, 0, text, true, "{B}*2", "Sum"));
    for (auto& obj : objects) {
        SCOPED_TRACE(obj->ClassName().toStdString());
        obj->SetBounds(TRect{300, 200, 100, 50});
        const QByteArray bytes = StoredKindBytes(*obj, Dir.Path());
        auto back = LoadKindBytes(bytes, Dir.Path());
        // Storing the read-back object again must give identical bytes. A value that is written
        // but read differently, or not read at all, shows up as a difference.
        EXPECT_EQ(StoredKindBytes(*back, Dir.Path()), bytes);
        EXPECT_EQ(back->ClassName(), obj->ClassName());
    }
    const QByteArray fieldBytes = StoredKindBytes(*objects.back(), Dir.Path());
    // This is the field's class entry: version 1 as a little-endian word (01 00), then the name
    // with its one-byte length 0x0C = 12, 15 bytes in all.
    EXPECT_TRUE(fieldBytes.contains(QByteArray("\x01\x00\x0CTFieldObject", 15)));
}

// The settings file may hold any byte for a colour, a style or a font size: new
// objects keep only values their documents can hold, so what is saved reads back.
TEST_F(KindRecordTest, DefaultsOutsideTheRangesMakeObjectsThatReadBack) {
    // Each value breaks a limit the reader enforces (compare DamagedRecords): colours above 15,
    // line style above 4, comb style above 3, 0 spaces, font size 0, symbology above 5.
    TObjectDefaults& d = Main.ObjectDefaults;
    d.Rectangle.Color = 200;
    d.Rectangle.BorderColor = 16;
    d.Line.Color = 99;
    d.Line.Style = 9;
    d.Comb.CombStyle = 7;
    d.Comb.Spaces = 0;
    d.Field.FontSize = 0;
    d.Field.BorderColor = 255;
    d.BarCode.BarCodeType = 6;
    std::vector<std::unique_ptr<TCardObject>> objects;
    objects.push_back(TRectangleObject::MakeDefault());
    objects.push_back(TLineObject::MakeDefault());
    objects.push_back(TCombObject::MakeDefault());
    objects.push_back(TFieldObject::MakeDefault());
    objects.push_back(TBarCodeObject::MakeDefault());
    for (auto& obj : objects) {
        SCOPED_TRACE(obj->ClassName().toStdString());
        obj->SetBounds(TRect{0, 0, 100, 50});
        // If MakeDefault kept any of these bytes as given, reading the stored object back would
        // raise EInvalidImage here.
        EXPECT_NO_THROW(LoadKindBytes(StoredKindBytes(*obj, Dir.Path()), Dir.Path()));
    }
    // These show how the values were brought into range: fill 200 became 0, line style 9 became
    // psDashDotDot, 0 spaces became 1 and font size 0 became 1.
    EXPECT_EQ(static_cast<TShapeObject&>(*objects[0]).FillColor(), 0);
    EXPECT_EQ(static_cast<TLineObject&>(*objects[1]).Style(), psDashDotDot);
    EXPECT_EQ(static_cast<TCombObject&>(*objects[2]).Spaces(), 1);
    EXPECT_EQ(static_cast<TFieldObject&>(*objects[3]).Font().Size(), 1);
}

// Cards keep their objects of every kind.
TEST_F(KindRecordTest, CardKeepsObjectsOfEveryKind) {
    TCardPanel* panel = Card.GetPage(0)->GetPanel(0);
    panel->AddObject(std::make_unique<TLineObject>(false, false, 1, 0, 2));
    panel->AddObject(std::make_unique<TCombObject>(false, false, 15, true, uint16_t(1 << 8), true, csUp, 5));
    panel->AddObject(std::make_unique<TBarCodeObject>(false, false, bcEAN_13, true));
    TFieldObject::TTextSettings text{0, "Arial", 12, clBlack, {}, 0};
    panel->AddObject(std::make_unique<TFieldObject>(false, false, 15, true, 0, text, false, "", "Name"));
    // The whole card is stored as the root, so each kind is written and read inside the card's
    // panel rather than as a file root.
    const QByteArray bytes = StoredKindBytes(Card, Dir.Path());
    auto back = LoadKindBytes(bytes, Dir.Path());
    auto* card = dynamic_cast<TCard*>(back.get());
    ASSERT_TRUE(card);
    const TCardPanel* read = card->GetPage(0)->GetPanel(0);
    ASSERT_EQ(read->Count(), 4);
    EXPECT_EQ(read->GetItem(0)->GetTypeName(), "Line");
    EXPECT_EQ(read->GetItem(1)->GetTypeName(), "Comb");
    EXPECT_EQ(read->GetItem(2)->GetTypeName(), "Bar code");
    EXPECT_EQ(read->GetItem(3)->FieldName(), "Name");
    // Of the four objects, only the field object is listed among the page's field objects.
    EXPECT_EQ(card->GetPage(0)->FieldObjects().Count(), 1);
}

// One damaged case. Name labels the trace, ClassName and Version go into the file's class table,
// and Record holds the kind's bytes after the page object record.
struct TDamagedRecord {
    const char* Name;
    QByteArray ClassName;
    uint16_t Version;
    QByteArray Record;
};

// Each case breaks one limit and leaves every other byte of its record valid, so a refusal can
// only come from that value. Limits are tried at their first bad value and at a far one such as
// 255.
const std::vector<TDamagedRecord> DamagedRecords{
    {"line colour above 15", "TLineObject", 0, LineRecord(16, 0, 1)},
    {"line colour 255", "TLineObject", 0, LineRecord(255, 0, 1)},
    {"line style above 4", "TLineObject", 0, LineRecord(0, 5, 1)},
    {"shape fill colour above 15", "TRectangleObject", 0, ShapeRecord(16, 0, 0, 1)},
    {"shape border colour above 15", "TEllipseObject", 0, ShapeRecord(0, 0, 16, 1)},
    {"comb style above 3", "TCombObject", 0, CombRecord(4)},
    {"comb of 0 spaces", "TCombObject", 0, CombRecord(csUp, 0)},
    {"comb of 101 spaces", "TCombObject", 0, CombRecord(csUp, 101)},
    {"comb of 255 spaces", "TCombObject", 0, CombRecord(csUp, 255)},
    {"bar code symbology above 5", "TBarCodeObject", 0, BarCodeRecord(6)},
    {"bar code symbology 255", "TBarCodeObject", 0, BarCodeRecord(255)},
    {"field font size 0", "TFieldObject", 1, FieldRecord(1, 0)},
    {"field font size negative", "TFieldObject", 1, FieldRecord(1, -12)},
    {"field font size beyond any font", "TFieldObject", 1, FieldRecord(1, 30000)},
};

// The refusal must be EInvalidImage specifically, not any other Exception.
TEST_F(KindRecordTest, ValuesTheKindsCannotHoldAreADamagedFile) {
    for (const TDamagedRecord& c : DamagedRecords) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(LoadKindBytes(KindFileBytes(c.ClassName, c.Version, c.Record), Dir.Path()),
                     EInvalidImage);
    }
}

// The files of the damage rounds: one of each kind.
std::vector<QByteArray> KindFiles() {
    // The field appears twice so that both record versions, with and without the Required byte, go
    // through the damage rounds.
    return {KindFileBytes("TLineObject", 0, LineRecord(3, 1, 2)),
            KindFileBytes("TRectangleObject", 0, ShapeRecord(1, 0, 2, 3)),
            KindFileBytes("TCombObject", 0, CombRecord(csRight)),
            KindFileBytes("TBarCodeObject", 0, BarCodeRecord(bcCode128, "Hello")),
            KindFileBytes("TFieldObject", 1, FieldRecord(1)),
            KindFileBytes("TFieldObject", 0, FieldRecord(0))};
}

TEST_F(KindRecordTest, TruncationsOfEveryKindFailWithAnError) {
    for (const QByteArray& file : KindFiles()) {
        // A cut at any of these lengths must raise; returning a partly read object fails the test.
        for (qsizetype length : TruncationLengths(file.size())) {
            SCOPED_TRACE(length);
            EXPECT_THROW(LoadKindBytes(file.left(length), Dir.Path()), Exception);
        }
    }
}

TEST_F(KindRecordTest, RandomByteChangesOfEveryKindFailOrReadNeverCrash) {
    // The generator is seeded from DamageSeed, so the sequence of byte changes is fixed for a
    // given seed.
    std::mt19937 random(DamageSeed());
    const int rounds = RandomDamageRounds(100);
    for (const QByteArray& file : KindFiles()) {
        for (int round = 0; round < rounds; ++round) {
            try {
                // A changed file either raises an Exception, which is swallowed, or reads. Any
                // other exception type escapes and fails the test.
                auto obj = LoadKindBytes(WithRandomByteChanges(file, random), Dir.Path());
                // Whatever was read draws.
                if (auto* cardObject = dynamic_cast<TCardObject*>(obj.get()))
                    DrawnPicture(*cardObject, 50, 50, 96);
            } catch (const Exception&) {
            }
        }
    }
}

} // namespace
