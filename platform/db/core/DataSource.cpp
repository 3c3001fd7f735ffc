/*
 * Ties a data source to one TDataSet and to many TDataLinks. It registers itself in the set's
 * FDataSources, mirrors the set's state in FState through UpdateState, and passes data events on
 * to its links and to its handlers. UpdateState notifies only when the state really changes. The
 * link list is copied before each loop over it, because links and handlers may add or remove links
 * while being called.
 */
#include "platform/db/core/DataSource.h"

#include "platform/db/core/DataLink.h"

#include <algorithm>

TDataSource::TDataSource(QObject* parent) : QObject(parent) {}

TDataSource::~TDataSource() {
    // The owner of the handlers may be going too: no event comes from here.
    OnDataChange = nullptr;
    OnStateChange = nullptr;
    OnUpdateData = nullptr;
    SetDataSet(nullptr);
    // The copy keeps the loop valid if a link takes itself out of FLinks.
    const std::vector<TDataLink*> links = FLinks;
    for (TDataLink* link : links) {
        link->DataSourceDestroyed();
    }
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (FDataSet == dataSet) {
        return;
    }
    // Links see the old set go inactive before the new one comes.
    if (FDataSet != nullptr) {
        // The source leaves the old set's list before FDataSet is cleared, so that set no longer
        // sends events here.
        std::erase(FDataSet->FDataSources, this);
        FDataSet = nullptr;
        UpdateState();
    }
    if (dataSet != nullptr) {
        FDataSet = dataSet;
        dataSet->FDataSources.push_back(this);
        UpdateState();
    }
}

void TDataSource::SetEnabled(bool enabled) {
    if (FEnabled != enabled) {
        FEnabled = enabled;
        UpdateState();
    }
}

void TDataSource::Edit() {
    // Edit acts only from dsBrowse with AutoEdit on; an inactive or already editing set is left
    // alone.
    if (FAutoEdit && FState == TDataSetState::dsBrowse && FDataSet != nullptr) {
        FDataSet->Edit();
    }
}

void TDataSource::UpdateState() {
    // A disabled source, or one with no set, reports dsInactive.
    const TDataSetState state =
        FEnabled && FDataSet != nullptr ? FDataSet->State() : TDataSetState::dsInactive;
    if (state == FState) {
        return;
    }
    FState = state;
    NotifyLinks(TDataEvent::deUpdateState, nullptr);
    if (OnStateChange) {
        OnStateChange(this);
    }
}

void TDataSource::DataEvent(TDataEvent event, TField* field) {
    // deUpdateState is not forwarded directly; it re-reads the state, which notifies the links
    // only when the state has changed.
    if (event == TDataEvent::deUpdateState) {
        UpdateState();
        return;
    }
    // An inactive or disabled source passes no other events on.
    if (FState == TDataSetState::dsInactive) {
        return;
    }
    NotifyLinks(event, field);
    switch (event) {
    case TDataEvent::deFieldChange:
    case TDataEvent::deRecordChange:
    case TDataEvent::deDataSetChange:
    case TDataEvent::deDataSetScroll:
    case TDataEvent::deLayoutChange:
        if (OnDataChange) {
            // Handlers get the field only for deFieldChange and null for every other change.
            OnDataChange(this, event == TDataEvent::deFieldChange ? field : nullptr);
        }
        break;
    case TDataEvent::deUpdateRecord:
        if (OnUpdateData) {
            OnUpdateData(this);
        }
        break;
    default:
        break;
    }
}

void TDataSource::NotifyLinks(TDataEvent event, TField* field) {
    const std::vector<TDataLink*> links = FLinks;
    for (TDataLink* link : links) {
        // A handler may have removed a later link meanwhile.
        if (std::find(FLinks.begin(), FLinks.end(), link) != FLinks.end()) {
            link->DataEvent(event, field);
        }
    }
}

void TDataSource::FieldsFreed() {
    const std::vector<TDataLink*> links = FLinks;
    for (TDataLink* link : links) {
        link->FieldsFreed();
    }
}

void TDataSource::DataSetDestroyed() {
    // The pointer is cleared first so UpdateState computes dsInactive and the links see the set
    // go.
    FDataSet = nullptr;
    UpdateState();
}

void TDataSource::AddLink(TDataLink* link) {
    FLinks.push_back(link);
}

void TDataSource::RemoveLink(TDataLink* link) {
    std::erase(FLinks, link);
}
