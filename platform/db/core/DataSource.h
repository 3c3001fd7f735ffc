#pragma once

#include "platform/db/core/DataSet.h"

#include <functional>
#include <vector>

#include <QObject>
#include <QPointer>

class TDataLink;
class TField;

// Connects data-aware controls (through their links) to a data set. Neither side
// outlives the other's pointer: a destroyed data set or data source is cleared
// from everything that pointed to it, and the links go inactive.
class TDataSource : public QObject {
public:
    explicit TDataSource(QObject* parent = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* dataSet);
    // A disabled source looks inactive to its links.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    // Links may put the set into edit state when the user starts typing.
    bool AutoEdit() const { return FAutoEdit; }
    void SetAutoEdit(bool autoEdit) { FAutoEdit = autoEdit; }
    // The data set's state; dsInactive without an enabled, open data set.
    TDataSetState State() const { return FState; }
    // Edit of the data set when AutoEdit and browsing.
    void Edit();

    // field: the field written, or null for a change of the record or the set.
    std::function<void(TDataSource* sender, TField* field)> OnDataChange;
    std::function<void(TDataSource* sender)> OnStateChange;
    std::function<void(TDataSource* sender)> OnUpdateData;

private:
    friend class TDataSet;
    friend class TDataLink;

    void DataEvent(TDataEvent event, TField* field);
    void UpdateState();
    void NotifyLinks(TDataEvent event, TField* field);
    void DataSetDestroyed();
    void FieldsFreed();
    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);

    QPointer<TDataSet> FDataSet;
    std::vector<TDataLink*> FLinks;
    bool FEnabled = true;
    bool FAutoEdit = true;
    TDataSetState FState = TDataSetState::dsInactive;
};
