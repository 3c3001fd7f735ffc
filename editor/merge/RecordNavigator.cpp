/*
 * Keeps one merge data source and a four-button navigator on the active card's merge table, and
 * repaints the card's merge objects on each record change. FollowCard points the source at a
 * card's table, changing it only when the table differs. Both source handlers call
 * RepaintMergeRecord, which collects the objects with merge fields, invalidates them, lets the
 * card substitute the new record and invalidates them again.
 */
#include "editor/merge/RecordNavigator.h"

#include "carddoc/Card.h"
#include "carddoc/CardObject.h"
#include "carddoc/MainFormServices.h"
#include "platform/db/Table.h"
#include "platform/db/controls/DBNavigator.h"
#include "platform/db/core/DataSource.h"

#include <vector>

namespace brevanto {

namespace {

constexpr int NavigatorWidth = 97;

// Without a card form nothing is invalidated.
void InvalidateAll(TCardFormServices* form, const std::vector<TCardObject*>& objects) {
    if (!form)
        return;
    for (TCardObject* obj : objects)
        form->InvalidateObject(obj);
}

} // namespace

TRecordNavigator::TRecordNavigator(QWidget* navigatorParent, QObject* owner) : QObject(owner) {
    // The source is owned by this object; the navigator widget is owned by navigatorParent.
    FMergeSource = new TDataSource(this);
    // Both handlers do nothing while MainForm is unset.
    FMergeSource->OnDataChange = [](TDataSource*, TField*) {
        if (MainForm)
            RepaintMergeRecord(*MainForm);
    };
    // A table opened again (after its structure changed) stands on its first record.
    FMergeSource->OnStateChange = [](TDataSource*) {
        if (MainForm)
            RepaintMergeRecord(*MainForm);
    };
    FNavigator = new TDBNavigator(navigatorParent);
    FNavigator->setObjectName(QStringLiteral("Navigator"));
    FNavigator->SetDataSource(FMergeSource);
    FNavigator->SetVisibleButtons(
        {TNavigateBtn::nbFirst, TNavigateBtn::nbPrior, TNavigateBtn::nbNext, TNavigateBtn::nbLast});
    FNavigator->SetHints({QStringLiteral("First record"), QStringLiteral("Prior record"),
                          QStringLiteral("Next record"), QStringLiteral("Last record")});
    FNavigator->SetShowHint(true);
    FNavigator->setFixedWidth(NavigatorWidth);
}

void TRecordNavigator::FollowCard(const TCard* card) {
    TTable* table = card ? card->Database() : nullptr;
    // Assigning the same table again is avoided, as that would count as a record change.
    if (FMergeSource->DataSet() != table)
        FMergeSource->SetDataSet(table);
}

void RepaintMergeRecord(const TMainFormServices& main) {
    TCard* card = main.ActiveCard();
    if (!card)
        return;
    // The objects are collected once, so the same list is invalidated before and after the
    // refresh.
    std::vector<TCardObject*> objects;
    card->ForEachCardObject([&objects](TCardObject& obj) {
        if (obj.HasMergeFields())
            objects.push_back(&obj);
    });
    TCardFormServices* form = main.ActiveCardForm();
    // Before and after: the new record's text may be smaller or larger.
    InvalidateAll(form, objects);
    card->RefreshMergeFields();
    InvalidateAll(form, objects);
}

} // namespace brevanto
