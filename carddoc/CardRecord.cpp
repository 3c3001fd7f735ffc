// The stored record of a card, the conversion of every older version while it is
// read, and what follows reading (Loaded).
#include "carddoc/Card.h"
#include "carddoc/CardFile.h"
#include "carddoc/CardFrameLinks.h"
#include "carddoc/CardLayoutEngine.h"
#include "carddoc/CardPreview.h"
#include "carddoc/CardRecordChecks.h"
#include "foundation/storage/Storage.h"
#include "foundation/storage/StringTable.h"
#include "foundation/winutil/ScreenRoutines.h"
#include "platform/db/Table.h"
#include "platform/gdi/MulDiv.h"
#include "platform/rtl/FileNames.h"

#include <optional>

#include <QScopedValueRollback>

namespace {

const QString CardClassName = QStringLiteral("TCard");
constexpr uint16_t CardVersion = 9;
// The versions that added to the record, or changed it.
constexpr uint16_t CardPixelsPerInchVersion = 1;
constexpr uint16_t CardDatabaseVersion = 2;
// From here on the card's table holds pages, and the frame links follow.
constexpr uint16_t CardPagesVersion = 3;
// Before this version layouts 8 and 9 had each other's values.
constexpr uint16_t CardLayoutsSwappedBefore = 4;
constexpr uint16_t CardSheetVersion = 5;
constexpr uint16_t CardTemplateFolderVersion = 6;
// The first version with a description and a preview; it also held one more
// string, never used.
constexpr uint16_t CardDescriptionVersion = 7;
constexpr uint16_t CardCategoryVersion = 8;
constexpr uint16_t CardPortraitVersion = 9;

// Files older than the category derive it from their layout byte.
TCardCategory CategoryOfOldLayout(uint8_t layout) {
    switch (layout) {
    case 8:
        return 8;
    case 9:
    case 10:
    case 11:
        return 9;
    case 12:
        return 10;
    case 13:
        return 12;
    case 14:
        return 11;
    default:
        return 0;
    }
}

TCardLayout SwapPosterAndBusinessCard(TCardLayout layout) {
    if (layout == TCardLayout::Poster)
        return TCardLayout::BusinessCardConnected;
    if (layout == TCardLayout::BusinessCardConnected)
        return TCardLayout::Poster;
    return layout;
}

uint8_t ReadCardLayoutByte(TStorage& storage) {
    const uint8_t layout = storage.ReadByte();
    if (!IsKnownLayout(TCardLayout(layout)))
        TStorage::RaiseInvalidFormat();
    return layout;
}

TCardCategory ReadCardCategory(TStorage& storage) {
    const uint8_t category = storage.ReadByte();
    if (category >= CardCategoryCount)
        TStorage::RaiseInvalidFormat();
    return category;
}

// Rectangles are rescaled by the stored resolution, so it must be one.
int16_t ReadSavedPixelsPerInch(TStorage& storage) {
    const int16_t pixelsPerInch = storage.ReadSmallint();
    if (pixelsPerInch <= 0)
        TStorage::RaiseInvalidFormat();
    return pixelsPerInch;
}

TSheetGeometry ReadSheetGeometry(TStorage& storage) {
    TSheetGeometry sheet;
    for (int16_t* value : {&sheet.LeftMargin, &sheet.TopMargin, &sheet.LabelWidth, &sheet.LabelHeight,
                           &sheet.HorizontalPitch, &sheet.VerticalPitch, &sheet.Across, &sheet.Down})
        *value = storage.ReadSmallint();
    return sheet;
}

void WriteSheetGeometry(TStorage& storage, const TSheetGeometry& sheet) {
    for (int16_t value : {sheet.LeftMargin, sheet.TopMargin, sheet.LabelWidth, sheet.LabelHeight,
                          sheet.HorizontalPitch, sheet.VerticalPitch, sheet.Across, sheet.Down})
        storage.WriteSmallint(value);
}

// The preview picture the file carries; null when it has none.
std::unique_ptr<TBitmap> ReadCardPreview(TStorage& storage, uint16_t version) {
    if (version < CardDescriptionVersion || !storage.ReadBoolean())
        return nullptr;
    TBitmap bitmap = storage.ReadBitmap();
    return bitmap.Empty() ? nullptr : std::make_unique<TBitmap>(std::move(bitmap));
}

// What the read reports goes to its caller's context; a read without one (a
// copy, a test) drops it.
TCardLoadReport& LoadReportOf(TStorage& storage, TCardLoadReport& fallback) {
    auto* context = dynamic_cast<TCardLoadContext*>(storage.Context());
    return context ? context->Report : fallback;
}

bool SavePreviewFor(const TStorage& storage) {
    const auto* context = dynamic_cast<const TCardStoreContext*>(storage.Context());
    return context && context->Options.SavePreview;
}

// An object whose size follows its content takes that size again where the
// scaling moved it: a scaled size would be another with every save.
void FitToContent(TCardObject& obj) {
    const TRect r = obj.GetScreenRect();
    const TRect fitted = obj.AdjustBounds(r);
    obj.SetScreenRect(TRect{r.Left, r.Top, r.Left + fitted.Width(), r.Top + fitted.Height()});
}

} // namespace

bool TCard::IsItemAcceptable(const TStored& obj) const {
    if (FReadingPanels)
        return dynamic_cast<const TCardPanel*>(&obj) != nullptr;
    return TObjectTableOf<TCardPage>::IsItemAcceptable(obj);
}

void TCard::Load(TStorage& storage) {
    const uint16_t version = storage.GetClassVersion(CardClassName);
    TCardLoadReport unreported;
    TCardLoadReport& report = LoadReportOf(storage, unreported);
    const uint8_t layout = ReadCardLayoutByte(storage);
    FLayout = TCardLayout(layout);
    Category = version >= CardCategoryVersion ? ReadCardCategory(storage) : CategoryOfOldLayout(layout);
    if (version < CardLayoutsSwappedBefore)
        FLayout = SwapPosterAndBusinessCard(FLayout);
    LoadPages(storage, version);
    if (version >= CardSheetVersion)
        Sheet = ReadSheetGeometry(storage);
    else
        SetupSheet();
    SavedPixelsPerInch = version >= CardPixelsPerInchVersion ? ReadSavedPixelsPerInch(storage)
                                                             : int16_t(ScreenPixelsPerInch());
    FDatabase = std::make_unique<TTable>();
    if (version >= CardTemplateFolderVersion)
        FDatabaseInTemplateFolder = storage.ReadBoolean();
    // The table is connected by whoever opens the document, not by reading it.
    if (version >= CardDatabaseVersion)
        FDatabaseFile = LocalPathFromStored(storage.ReadShortString());
    if (version >= CardDescriptionVersion)
        FDescription = storage.ReadShortString();
    if (version == CardDescriptionVersion)
        storage.ReadShortString();
    if (version >= CardPagesVersion)
        LoadFrameLinks(storage, *this);
    else
        AdoptRecordFrameLinks(*this);
    report.Preview = ReadCardPreview(storage, version);
    Portrait = version >= CardPortraitVersion ? storage.ReadBoolean() : IsPortraitLayout(FLayout);
    FIgnoredWords = std::make_unique<TSortedStringTable>();
    report.OldFormat = version < CardCategoryVersion;
}

// The pages, each converted by its own record. A card of the first format holds
// its panels in its own table: they move into one page here, before anything
// walks the card's pages.
void TCard::LoadPages(TStorage& storage, uint16_t version) {
    if (version < CardPagesVersion) {
        {
            const QScopedValueRollback readingPanels(FReadingPanels, true);
            TObjectTableOf<TCardPage>::Load(storage);
        }
        CheckCardTable(*this, &TCardPanel::Class());
        MovePanelsIntoPage();
    } else {
        TObjectTableOf<TCardPage>::Load(storage);
        CheckCardTable(*this, &TCardPage::Class());
    }
    if (Count() == 0)
        TStorage::RaiseInvalidFormat();
    // The page made for a card of the first format took the converted layout.
    for (int32_t i = 0; version >= CardPagesVersion && version < CardLayoutsSwappedBefore && i < Count(); ++i)
        GetPage(i)->Layout = SwapPosterAndBusinessCard(GetPage(i)->Layout);
}

void TCard::MovePanelsIntoPage() {
    auto page = std::make_unique<TCardPage>(FLayout);
    page->Clear();
    while (Count() > 0) {
        std::unique_ptr<TStored> panel = TObjectTable::Extract(0);
        page->Add(std::unique_ptr<TCardPanel>(static_cast<TCardPanel*>(panel.release())));
    }
    SetItemClass(&TCardPage::Class());
    CheckLoadedPage(*page);
    CompleteFieldOrder(*page);
    Add(std::move(page));
}

void TCard::Loaded() {
    TObjectTableOf<TCardPage>::Loaded();
    const int32_t pixelsPerInch = ScreenPixelsPerInch();
    if (SavedPixelsPerInch > 0 && pixelsPerInch != SavedPixelsPerInch) {
        const int32_t saved = SavedPixelsPerInch;
        ForEachCardObject([pixelsPerInch, saved](TCardObject& obj) {
            const TRect r = obj.Bounds();
            obj.SetBounds(TRect{MulDiv(r.Left, pixelsPerInch, saved), MulDiv(r.Top, pixelsPerInch, saved),
                                MulDiv(r.Right, pixelsPerInch, saved),
                                MulDiv(r.Bottom, pixelsPerInch, saved)});
            if (obj.IsAutoSized())
                FitToContent(obj);
        });
        SavedPixelsPerInch = int16_t(pixelsPerInch);
    }
    LayoutPages();
    BindDatabaseTexts();
    FModified = false;
}

void TCard::Store(TStorage& storage) const {
    storage.SetClassVersion(CardClassName, CardVersion);
    storage.WriteByte(static_cast<uint8_t>(FLayout));
    storage.WriteByte(Category);
    TObjectTableOf<TCardPage>::Store(storage);
    WriteSheetGeometry(storage, Sheet);
    storage.WriteSmallint(SavedPixelsPerInch);
    storage.WriteBoolean(FDatabaseInTemplateFolder);
    storage.WriteShortString(FDatabaseFile);
    storage.WriteShortString(FDescription);
    const bool savePreview = SavePreviewFor(storage);
    std::optional<TBitmap> preview;
    if (savePreview)
        preview = MakeCardPreview(*this);
    StoreFrameLinks(storage, *this);
    storage.WriteBoolean(savePreview);
    if (preview)
        storage.WriteBitmap(*preview);
    storage.WriteBoolean(Portrait);
}
