#pragma once

#include "platform/db/core/TableStructure.h"

// The definition of one index of a table.
class TIndexDef {
public:
    explicit TIndexDef(TIndexDefData data) : FData(std::move(data)) {}

    const QString& Name() const { return FData.Name; }
    // The key fields joined with ";": "LastName;FirstName".
    QString Fields() const { return FData.Fields.join(QLatin1Char(';')); }
    const QStringList& FieldList() const { return FData.Fields; }
    TIndexOptions Options() const { return FData.Options; }

    const TIndexDefData& Data() const { return FData; }

private:
    TIndexDefData FData;
};
