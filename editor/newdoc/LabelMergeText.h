#pragma once

#include <QString>
#include <QStringList>

namespace brevanto {

// The fields of a merge table that make the address line of city, state and
// ZIP code; empty where none is chosen.
struct TCityStateZip {
    QString City;
    QString State;
    QString Zip;

    bool Contains(const QString& field) const;
};

// The fields whose names look like the city, the state and the ZIP code: for
// each field in order whose upper-cased name contains "CITY" the city is that
// field, else containing "STATE" the state, else "ZIP" the ZIP code (the last
// such field wins).
TCityStateZip GuessCityStateZip(const QStringList& fields);

// "<city>, <state> <ZIP>", leaving out a part that has no field together with
// its separator: "<city> <ZIP>" has no state, "<city>" neither state nor ZIP.
QString CityStateZipLine(const TCityStateZip& fields);

// The text of a merge label, CR LF between its lines: a "<field>" line for each
// field in order; the fields chosen as city, state or ZIP give the
// city/state/ZIP line once, where the first of them stands.
QString LabelMergeText(const QStringList& fields, const TCityStateZip& cityStateZip);

} // namespace brevanto
