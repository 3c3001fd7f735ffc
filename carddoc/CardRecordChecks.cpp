/*
 * Checks what a document file gave the card model and raises the storage's invalid-format error in
 * three cases. The first is any table that is not an owning, unsorted, non-static table of the
 * expected item class without null slots. The second is a page whose layout or panel count is
 * wrong. The third is two form fields of one page sharing a name. CompleteFieldOrder then appends
 * each field the fill-in order lacks.
 */
#include "carddoc/CardRecordChecks.h"

#include "carddoc/CardLayoutEngine.h"
#include "carddoc/CardPage.h"
#include "foundation/storage/Storage.h"

#include <QSet>

void CheckCardTable(const TObjectTable& table, const TStoredClass* itemClass) {
    if (!table.OwnsObjects() || table.Sorted() || table.Static() || table.ItemClass() != itemClass)
        TStorage::RaiseInvalidFormat();
    for (int32_t i = 0; i < table.Count(); ++i) {
        if (!table.GetItem(i))
            TStorage::RaiseInvalidFormat();
    }
}

namespace {

void CheckFieldNamesUnique(const TCardPanel& panel, QSet<QString>& names) {
    for (int32_t i = 0; i < panel.Count(); ++i) {
        const TCardObject* obj = panel.GetItem(i);
        if (!obj->IsFieldObject())
            continue;
        const QString name = obj->FieldName();
        // Names are gathered across every panel of the page, so a duplicate on two different
        // panels is refused too.
        if (names.contains(name))
            TStorage::RaiseInvalidFormat();
        names.insert(name);
    }
}

} // namespace

void CheckLoadedPage(const TCardPage& page) {
    if (!IsKnownLayout(page.Layout))
        TStorage::RaiseInvalidFormat();
    CheckCardTable(page, &TCardPanel::Class());
    if (page.Count() != PanelsPerLayout(page.Layout))
        TStorage::RaiseInvalidFormat();
    QSet<QString> names;
    for (int32_t i = 0; i < page.Count(); ++i) {
        CheckCardTable(*page.GetPanel(i), nullptr);
        CheckFieldNamesUnique(*page.GetPanel(i), names);
    }
}

void CompleteFieldOrder(TCardPage& page) {
    for (int32_t i = 0; i < page.Count(); ++i) {
        const TCardPanel* panel = page.GetPanel(i);
        for (int32_t j = 0; j < panel->Count(); ++j) {
            TCardObject* obj = panel->GetItem(j);
            if (obj->IsFieldObject() && page.FieldObjects().IndexOf(obj) < 0)
                page.FieldObjects().Add(obj);
        }
    }
}
