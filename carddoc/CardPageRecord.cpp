// The stored record of a page: its panels, its layout and its fill-in order.
#include "carddoc/CardPage.h"
#include "carddoc/CardRecordChecks.h"
#include "foundation/storage/Storage.h"

#include <memory>

namespace {

const QString CardPageClassName = QStringLiteral("TCardPage");
constexpr uint16_t CardPageVersion = 3;
// Pages before version 3 knew one layout less: their values from 11 on come one
// later now.
constexpr uint16_t CardPageLayoutsMovedVersion = 3;
constexpr uint8_t FirstMovedPageLayout = 11;
// Pages from version 2 on keep their stored fill-in order; version 1 stored one
// that is replaced by panel and object order.
constexpr uint16_t CardPageFieldOrderVersion = 2;

// The first form field of the page of that name, searching panel by panel and
// object by object; null when none has it.
TCardObject* FindPageField(const TCardPage& page, const QString& name) {
    for (int32_t i = 0; i < page.Count(); ++i) {
        const TCardPanel* panel = page.GetPanel(i);
        for (int32_t j = 0; j < panel->Count(); ++j) {
            TCardObject* obj = panel->GetItem(j);
            if (obj->IsFieldObject() && obj->FieldName() == name)
                return obj;
        }
    }
    return nullptr;
}

// Reads the stored fill-in order. A name no field of the page has (the editor
// writes none) is skipped, and so is a field named twice.
void ReadPageFieldOrder(TStorage& storage, TCardPage& page) {
    const int32_t count = storage.ReadLongint();
    // Each name takes at least its length byte.
    if (count < 0)
        TStorage::RaiseInvalidFormat();
    storage.CheckAvailable(count);
    for (int32_t i = 0; i < count; ++i) {
        TCardObject* field = FindPageField(page, storage.ReadShortString());
        if (field && page.FieldObjects().IndexOf(field) < 0)
            page.FieldObjects().Add(field);
    }
}

} // namespace

void TCardPage::Load(TStorage& storage) {
    const uint16_t version = storage.GetClassVersion(CardPageClassName);
    TObjectTableOf<TCardPanel>::Load(storage);
    uint8_t layout = storage.ReadByte();
    if (version < CardPageLayoutsMovedVersion && layout >= FirstMovedPageLayout)
        ++layout;
    Layout = TCardLayout(layout);
    CheckLoadedPage(*this);
    FFieldObjects = std::make_unique<TFieldObjectTable>();
    if (version >= 1)
        ReadPageFieldOrder(storage, *this);
    if (version < CardPageFieldOrderVersion)
        FFieldObjects->Clear();
    CompleteFieldOrder(*this);
}

void TCardPage::Store(TStorage& storage) const {
    storage.SetClassVersion(CardPageClassName, CardPageVersion);
    TObjectTableOf<TCardPanel>::Store(storage);
    storage.WriteByte(static_cast<uint8_t>(Layout));
    storage.WriteLongint(FFieldObjects->Count());
    for (int32_t i = 0; i < FFieldObjects->Count(); ++i)
        storage.WriteShortString(FFieldObjects->GetItem(i)->FieldName());
}
