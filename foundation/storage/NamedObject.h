#pragma once

#include "foundation/storage/Stored.h"

// A stored object that carries one name (at most 255 characters in files).
class TNamedObject : public TStored {
    STORED_CLASS(TNamedObject)
public:
    explicit TNamedObject(const QString& name) : FName(name) {}

    virtual QString GetName() const { return FName; }
    virtual void SetName(const QString& name) { FName = name; }

    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

private:
    QString FName;
};
