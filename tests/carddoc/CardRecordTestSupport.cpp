/*
 * Builds card files byte by byte from a TCardSpec, and reads cards back as lines of text for the
 * tests to compare. Object records come from ShapeBytes, FieldBytes and FrameBytes. Panel and page
 * instances nest them inside table heads. CardRecordBytes writes the card's fields in a fixed
 * order, each gated by the card version, and CardFileBytes wraps that record in the header, class
 * dictionary and reference list. CardSummary walks card, pages, panels and objects into lines,
 * naming linked frames by page.panel.index. The CardRecordTest fixture registers the record
 * classes in SetUp and passes every load and save through files in the test directory.
 */
#include "tests/carddoc/CardRecordTestSupport.h"

#include "carddoc/CardPanel.h"
#include "foundation/storage/ObjectFile.h"
#include "foundation/storage/Storage.h"
#include "platform/gdi/Colors.h"
#include "tests/support/FileBytes.h"

#include <QFile>

// The three record classes are stored kinds. Field and frame build on the shape, so each reads and
// writes the shape's bytes first.
DEFINE_STORED_CLASS(TRecordShape, TCardObject)
DEFINE_STORED_CLASS(TRecordField, TRecordShape)
DEFINE_STORED_CLASS(TRecordFrame, TRecordShape)

void TRecordShape::Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode) {
    // Fills the object's device rectangle in red, shifted by dx and dy.
    const TRect r = GetDeviceRect(canvas);
    canvas.Brush().SetColor(RGB(255, 0, 0));
    canvas.FillRect(TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy});
}

void TRecordField::Load(TStorage& storage) {
    // The base bytes come first and the name last, the same order as Store and as FieldBytes
    // builds.
    TRecordShape::Load(storage);
    Name = storage.ReadShortString();
}

void TRecordField::Store(TStorage& storage) const {
    TRecordShape::Store(storage);
    storage.WriteShortString(Name);
}

void RegisterRecordTestClasses() {
    // Reading creates objects by the class names in the dictionary, so these three must be
    // registered before any card holding them is loaded. SetUp does this for every test.
    for (const TStoredClass* info : {&TRecordShape::Class(), &TRecordField::Class(), &TRecordFrame::Class()})
        RegisterClass(*info);
}

void LinkFrames(TRecordFrame& a, TRecordFrame& b) {
    // Both pointers are set, so the link is seen from either frame, as FrameSiteText needs for
    // previous and next.
    a.Next = &b;
    b.Prev = &a;
}

QByteArray CardObjectBytes(const TRect& r, uint16_t version) {
    TBytes b;
    // Each coordinate is cast to 16 bits, so negatives wrap, e.g. -220 is written as 65316.
    b.Word(uint16_t(r.Left)).Word(uint16_t(r.Top)).Word(uint16_t(r.Right)).Word(uint16_t(r.Bottom));
    // Later object versions append fields. Version 4 gives the same bytes as CardObjectRecordBytes
    // and the objects of the byte-for-byte test.
    if (version >= 2)
        b.Byte(0).Byte(0);
    if (version >= 3)
        b.Byte(0);
    if (version >= 4)
        b.Byte(3).Short("");
    return b.Bytes();
}

namespace {

QByteArray ObjectRecordBytes(TCardFileClass cls, const QByteArray& data) {
    // The class word, then 0xFFFF and 1, then the object's data. This is the same header
    // CardFileBytes puts before the card record.
    return TBytes().Word(cls).Word(0xFFFF).Byte(1).Raw(data).Bytes();
}

QByteArray PanelInstanceBytes(const std::vector<QByteArray>& objects) {
    TBytes b;
    // Each panel is an instance byte 1 and a table head with an empty item class, followed by its
    // objects.
    b.Byte(1).Raw(CardTableBytes(int32_t(objects.size()), ""));
    for (const QByteArray& obj : objects)
        b.Raw(obj);
    return b.Bytes();
}

QByteArray PageInstanceBytes(const TPageSpec& page, uint16_t version) {
    TBytes b;
    b.Byte(1).Raw(CardTableBytes(int32_t(page.Panels.size()), "TCardPanel"));
    for (const std::vector<QByteArray>& panel : page.Panels)
        b.Raw(PanelInstanceBytes(panel));
    // The page's layout byte follows its panels. From page version 1 on, a count and the fill-in
    // names follow it.
    b.Byte(page.Layout);
    if (version >= 1) {
        b.Long(int32_t(page.FieldNames.size()));
        for (const QByteArray& name : page.FieldNames)
            b.Short(name);
    }
    return b.Bytes();
}

QByteArray CardTableOfSpec(const TCardSpec& spec) {
    TBytes b;
    // Below version 3 the card holds the first page's panels directly and any further pages are
    // dropped. Pages must not be empty here, because front() is read unchecked.
    if (spec.Version < 3) {
        const auto& panels = spec.Pages.front().Panels;
        b.Raw(CardTableBytes(int32_t(panels.size()), "TCardPanel"));
        for (const std::vector<QByteArray>& panel : panels)
            b.Raw(PanelInstanceBytes(panel));
        return b.Bytes();
    }
    b.Raw(CardTableBytes(int32_t(spec.Pages.size()), "TCardPage"));
    for (const TPageSpec& page : spec.Pages)
        b.Raw(PageInstanceBytes(page, spec.PageVersion));
    return b.Bytes();
}

QByteArray CardRecordBytes(const TCardSpec& spec) {
    const uint16_t v = spec.Version;
    TBytes b;
    // The card's layout byte, then the category from version 8 on.
    b.Byte(spec.Layout);
    if (v >= 8)
        b.Byte(spec.Category);
    b.Raw(CardTableOfSpec(spec));
    if (v >= 5) {
        const TSheetGeometry& s = spec.Sheet;
        for (int16_t value : {s.LeftMargin, s.TopMargin, s.LabelWidth, s.LabelHeight, s.HorizontalPitch,
                              s.VerticalPitch, s.Across, s.Down})
            b.Word(uint16_t(value));
    }
    // The resolution starts at version 1, so version 0 records end their fixed part with the panel
    // table.
    if (v >= 1)
        b.Word(uint16_t(spec.PixelsPerInch));
    if (v >= 6)
        b.Byte(spec.InTemplateFolder);
    if (v >= 2)
        b.Short(spec.DatabaseFile);
    if (v >= 7)
        b.Short(spec.Description);
    // Written only by version 7, never after.
    if (v == 7)
        b.Short(spec.ExtraString);
    if (v >= 3)
        b.Raw(spec.FrameLinks);
    if (v >= 7) {
        // A flag byte, then, if a preview is present, its length and its bytes.
        b.Byte(spec.Preview.has_value());
        if (spec.Preview)
            b.Long(int32_t(spec.Preview->size())).Raw(*spec.Preview);
    }
    // Portrait is stored only by version 9.
    if (v >= 9)
        b.Byte(spec.Portrait);
    return b.Bytes();
}

} // namespace

QByteArray ShapeBytes(const TRect& bounds, uint16_t objectVersion) {
    return ObjectRecordBytes(cfShape, CardObjectBytes(bounds, objectVersion));
}

QByteArray FieldBytes(const TRect& bounds, const QByteArray& name, uint16_t objectVersion) {
    return ObjectRecordBytes(cfField,
                             TBytes().Raw(CardObjectBytes(bounds, objectVersion)).Short(name).Bytes());
}

QByteArray FrameBytes(const TRect& bounds, uint16_t objectVersion) {
    return ObjectRecordBytes(cfFrame, CardObjectBytes(bounds, objectVersion));
}

QByteArray NoFrameLinkBytes() {
    return TBytes().Long(-1).Bytes();
}

QByteArray FrameLinkBytes(int32_t page, int32_t panel, int32_t index) {
    return TBytes().Long(page).Long(panel).Long(index).Bytes();
}

QByteArray CardTableBytes(int32_t count, const QByteArray& itemClass) {
    return TBytes()
        .Word(4) // Delta
        .Byte(0) // Sorted
        .Byte(0) // Unique
        .Byte(0) // Static
        .Byte(0) // KeepCapacity
        .Long(2147483647)
        .Word(4) // ItemSize
        .Long(count)
        .Byte(1) // OwnsObjects
        .Short(itemClass)
        .Bytes();
}

QByteArray CardFileBytes(const TCardSpec& spec) {
    TBytes b;
    b.Raw("LCP").Word(2).Long(0).Word(cfCard).Word(0xFFFF).Byte(1).Raw(CardRecordBytes(spec));
    // Offset 5 follows "LCP" and the format word. The long placed there is the size so far, which
    // is where the dictionary begins.
    b.PatchLong(5, int32_t(b.Size()));
    // The versions of TCard, TCardPage and TCardObject come from the spec, so the reader takes
    // each record by those versions. The other classes are fixed.
    std::vector<std::pair<uint16_t, QByteArray>> dictionary{{spec.Version, "TCard"},
                                                                  {2, "TBaseTable"},
                                                                  {1, "TObjectTable"},
                                                                  {spec.PageVersion, "TCardPage"},
                                                                  {0, "TCardPanel"},
                                                                  {0, "TRecordShape"},
                                                                  {0, "TRecordField"},
                                                                  {0, "TRecordFrame"},
                                                                  {spec.ObjectVersion, "TCardObject"}};
    // Extra classes go after the fixed entries, leaving the indexes of the fixed ones unchanged.
    dictionary.insert(dictionary.end(), spec.ExtraClasses.begin(), spec.ExtraClasses.end());
    b.Word(uint16_t(dictionary.size()));
    for (const auto& [version, name] : dictionary)
        b.Word(version).Short(name);
    // The reference classes follow as a count and then one class word each.
    b.Word(uint16_t(spec.ReferenceClasses.size()));
    for (uint16_t cls : spec.ReferenceClasses)
        b.Word(cls);
    return b.Bytes();
}

namespace {

QString RectText(const TRect& r) {
    return QStringLiteral("(%1,%2,%3,%4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

// Where a frame stands in the card, "-" when it is none.
QString FrameSiteText(const TCard& card, const TLinkedFrame* frame) {
    if (!frame)
        return QStringLiteral("-");
    // Searches every page, panel and object for the frame. A frame that is set but not in the card
    // reads as "elsewhere".
    for (int32_t page = 0; page < card.Count(); ++page) {
        for (int32_t panel = 0; panel < card.GetPage(page)->Count(); ++panel) {
            const TCardPanel* p = card.GetPage(page)->GetPanel(panel);
            for (int32_t i = 0; i < p->Count(); ++i) {
                if (dynamic_cast<const TLinkedFrame*>(p->GetItem(i)) == frame)
                    return QStringLiteral("%1.%2.%3").arg(page).arg(panel).arg(i);
            }
        }
    }
    return QStringLiteral("elsewhere");
}

QString ObjectText(const TCard& card, const TCardObject& obj) {
    QString text = obj.ClassName() + QLatin1Char(' ') + RectText(obj.Bounds());
    // Field objects add their name, and linked frames add their previous and next sites.
    if (obj.IsFieldObject())
        text += QStringLiteral(" field ") + obj.FieldName();
    if (const auto* frame = dynamic_cast<const TLinkedFrame*>(&obj))
        text += QStringLiteral(" links ") + FrameSiteText(card, frame->PrevFrame()) + QLatin1Char(' ') +
                FrameSiteText(card, frame->NextFrame());
    return text;
}

void AddPageSummary(const TCard& card, const TCardPage& page, QStringList& lines) {
    // One line for the page, then one per object prefixed with its panel number, then the fill-in
    // order as the page's field list holds it.
    lines << QStringLiteral("page layout %1 panels %2").arg(int(page.Layout)).arg(page.Count());
    for (int32_t panel = 0; panel < page.Count(); ++panel) {
        const TCardPanel* p = page.GetPanel(panel);
        for (int32_t i = 0; i < p->Count(); ++i)
            lines << QStringLiteral("  %1: ").arg(panel) + ObjectText(card, *p->GetItem(i));
    }
    QStringList order;
    for (int32_t i = 0; i < page.FieldObjects().Count(); ++i)
        order << page.FieldObjects().GetItem(i)->FieldName();
    lines << QStringLiteral("  fill-in order: ") + order.join(QLatin1Char(','));
}

} // namespace

QStringList CardSummary(const TCard& card) {
    const TSheetGeometry& s = card.Sheet;
    // Four card lines: layout with category and portrait, the eight sheet values, resolution with
    // merge table, and description. Then each page's lines in page order.
    QStringList lines{QStringLiteral("layout %1 category %2 portrait %3")
                          .arg(int(card.Layout()))
                          .arg(card.Category)
                          .arg(card.Portrait),
                      QStringLiteral("sheet %1 %2 %3 %4 %5 %6 %7 %8")
                          .arg(s.LeftMargin)
                          .arg(s.TopMargin)
                          .arg(s.LabelWidth)
                          .arg(s.LabelHeight)
                          .arg(s.HorizontalPitch)
                          .arg(s.VerticalPitch)
                          .arg(s.Across)
                          .arg(s.Down),
                      QStringLiteral("ppi %1 database '%2' in template folder %3")
                          .arg(card.SavedPixelsPerInch)
                          .arg(card.DatabaseFile())
                          .arg(card.DatabaseInTemplateFolder()),
                      QStringLiteral("description '%1'").arg(card.Description())};
    for (int32_t page = 0; page < card.Count(); ++page)
        AddPageSummary(card, *card.GetPage(page), lines);
    return lines;
}

void CardRecordTest::SetUp() {
    CardModelTest::SetUp();
    // The record classes are registered on top of the base fixture's setup, before any test reads
    // a card.
    RegisterRecordTestClasses();
}

std::unique_ptr<TCard> CardRecordTest::LoadCardBytes(const QByteArray& bytes, const QString& name) {
    // A new file each time: rewriting one in place makes the file system flush it
    // on close, which the damage rounds would wait for thousands of times.
    QFile::remove(Dir.File(name));
    // Reset before every read, so a test sees only the report of its latest load.
    LastReport = TCardLoadReport{};
    return LoadCardFile(Dir.WriteFile(name, bytes), {}, &LastReport);
}

QByteArray CardRecordTest::SaveCardBytes(const TCard& card, bool withPreview) {
    TCardStoreOptions options;
    options.SavePreview = withPreview;
    // Always writes saved.dtp and returns its bytes. withPreview decides whether the preview is
    // stored.
    SaveCardFile(Dir.File(QStringLiteral("saved.dtp")), card, options);
    return Dir.ReadFile(QStringLiteral("saved.dtp"));
}

std::unique_ptr<TCard> CardRecordTest::RoundTrip(const TCard& card) {
    // Reads from again.dtp, so the file just saved is not removed by the read.
    return LoadCardBytes(SaveCardBytes(card), QStringLiteral("again.dtp"));
}

void CardRecordTest::ExpectDamaged(const QByteArray& bytes) {
    // Passes only if reading throws EInvalidImage with this message. Other exceptions pass through
    // and fail the test.
    try {
        LoadCardBytes(bytes, QStringLiteral("damaged.dtp"));
        ADD_FAILURE() << "the damaged file was read";
    } catch (const EInvalidImage& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid stream format"));
    }
}

QByteArray CardObjectRecordBytes(const TRect& r) {
    // The object version 4 record body, which is the same bytes CardObjectBytes gives for version
    // 4.
    return TBytes()
        .Word(uint16_t(r.Left))
        .Word(uint16_t(r.Top))
        .Word(uint16_t(r.Right))
        .Word(uint16_t(r.Bottom))
        .Byte(0)
        .Byte(0)
        .Byte(0)
        .Byte(3)
        .Short("")
        .Bytes();
}
