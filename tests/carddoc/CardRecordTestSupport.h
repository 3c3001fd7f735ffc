#pragma once

#include "carddoc/CardFile.h"
#include "carddoc/CardTypeQuestion.h"
#include "carddoc/LinkedFrame.h"
#include "platform/gdi/Bitmap.h"
#include "tests/carddoc/CardTestSupport.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QStringList>

// Page objects, a main window and card files for the tests of the card's and the
// page's stored records.

// A page object drawn as a red filled rectangle; it stores the page object record
// only.
class TRecordShape : public TCardObject {
    STORED_CLASS(TRecordShape)
public:
    TRecordShape() : TCardObject(false, false) {}
    explicit TRecordShape(const TRect& bounds) : TCardObject(false, false) { SetRawBounds(bounds); }

    std::unique_ptr<TCardObject> CreateDefault() const override { return std::make_unique<TRecordShape>(); }
    bool EditProperties() override { return false; }
    QString GetTypeName() const override { return QStringLiteral("Rectangle"); }
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) override;
};

// A form field: the page object record, then its name as a short string.
class TRecordField : public TRecordShape {
    STORED_CLASS(TRecordField)
public:
    TRecordField(const TRect& bounds, const QString& name) : TRecordShape(bounds), Name(name) {}

    QString Name;

    QString GetTypeName() const override { return QStringLiteral("Field"); }
    bool IsFieldObject() const override { return true; }
    QString FieldName() const override { return Name; }
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;
};

// A rich text frame: its links come from the card's record.
class TRecordFrame : public TRecordShape, public TLinkedFrame {
    STORED_CLASS(TRecordFrame)
public:
    explicit TRecordFrame(const TRect& bounds) : TRecordShape(bounds) {}

    TLinkedFrame* Prev = nullptr;
    TLinkedFrame* Next = nullptr;
    int LinkChanges = 0;

    QString GetTypeName() const override { return QStringLiteral("Text Frame"); }
    TLinkedFrame* PrevFrame() const override { return Prev; }
    TLinkedFrame* NextFrame() const override { return Next; }
    void SetPrevFrame(TLinkedFrame* frame) override {
        Prev = frame;
        ++LinkChanges;
    }
    void SetNextFrame(TLinkedFrame* frame) override {
        Next = frame;
        ++LinkChanges;
    }
};

void RegisterRecordTestClasses();

// Links frame a to frame b (b's text comes from a).
void LinkFrames(TRecordFrame& a, TRecordFrame& b);

// The classes of the dictionary of the card files the tests write, in its order.
enum TCardFileClass : uint16_t {
    cfCard,
    cfBaseTable,
    cfObjectTable,
    cfCardPage,
    cfCardPanel,
    cfShape,
    cfField,
    cfFrame,
    cfCardObject,
};

// The page object record of a version, as it stands before the kind's own record.
QByteArray CardObjectBytes(const TRect& bounds, uint16_t version);

// The object record of a shape, a field or a frame, with the page object record
// of the card file's version.
QByteArray ShapeBytes(const TRect& bounds, uint16_t objectVersion = 4);
// The page object record alone (TCardObject's part) of the version.
QByteArray CardObjectBytes(const TRect& r, uint16_t version);
QByteArray FieldBytes(const TRect& bounds, const QByteArray& name, uint16_t objectVersion = 4);
QByteArray FrameBytes(const TRect& bounds, uint16_t objectVersion = 4);

// A frame link of the card's record: none, or the frame's page, panel and index.
QByteArray NoFrameLinkBytes();
QByteArray FrameLinkBytes(int32_t page, int32_t panel, int32_t index);

struct TPageSpec {
    uint8_t Layout = 6;
    // The object records of each panel.
    std::vector<std::vector<QByteArray>> Panels{{}};
    std::vector<QByteArray> FieldNames;
};

// A card file of any version, each part written as far as the version holds it.
struct TCardSpec {
    uint16_t Version = 9;
    uint16_t PageVersion = 3;
    uint16_t ObjectVersion = 4;
    uint8_t Layout = 6;
    uint8_t Category = 0;
    // Files before version 3 hold the panels of the first page in the card's own
    // table.
    std::vector<TPageSpec> Pages{TPageSpec{}};
    TSheetGeometry Sheet{0, 0, 0, 0, 0, 0, 1, 1};
    int16_t PixelsPerInch = 96;
    bool InTemplateFolder = false;
    QByteArray DatabaseFile;
    QByteArray Description;
    // The string version 7 also held.
    QByteArray ExtraString;
    // The links of the card's frames, as written.
    QByteArray FrameLinks;
    // The preview picture's file, when the card has one.
    std::optional<QByteArray> Preview;
    bool Portrait = false;
    // Classes added to the dictionary after the test classes (index 9 on), and
    // the class index of each entry of the reference table.
    std::vector<std::pair<uint16_t, QByteArray>> ExtraClasses;
    std::vector<uint16_t> ReferenceClasses;
};
QByteArray CardFileBytes(const TCardSpec& spec);

// The TBaseTable and TObjectTable parts of a table record of count items as the
// card model writes its tables.
QByteArray CardTableBytes(int32_t count, const QByteArray& itemClass);
// The page object record, version 4, of bounds.
QByteArray CardObjectRecordBytes(const TRect& bounds);

// What a card holds, line by line, for comparing two cards.
QStringList CardSummary(const TCard& card);

class CardRecordTest : public CardModelTest {
protected:
    void SetUp() override;

    // Writes the bytes as a file of the name and reads the card from it, with
    // what the read reports in LastReport.
    std::unique_ptr<TCard> LoadCardBytes(const QByteArray& bytes,
                                         const QString& name = QStringLiteral("card.dtp"));
    QByteArray SaveCardBytes(const TCard& card, bool withPreview = false);
    std::unique_ptr<TCard> RoundTrip(const TCard& card);
    // Reading the bytes fails as a damaged file does.
    void ExpectDamaged(const QByteArray& bytes);

    TCardLoadReport LastReport;
};
