/*
 * Builds the text of a merged label: each field becomes its own "<field>" line. The city, state
 * and zip fields are the exception: they share one "<City>, <State> <Zip>" line, placed where the
 * first of them appears.
 */
#include "editor/LabelMergeText.h"

namespace brevanto {

bool TCityStateZip::Contains(const QString& field) const {
    // An empty field never matches, so a part of the trio that was never found claims no field.
    return !field.isEmpty() && (field == City || field == State || field == Zip);
}

TCityStateZip GuessCityStateZip(const QStringList& fields) {
    TCityStateZip found;
    for (const QString& field : fields) {
        const QString name = field.toUpper();
        // CITY is tested first, so a name holding both CITY and STATE counts as the city, and a
        // later matching field overwrites an earlier one.
        if (name.contains(QStringLiteral("CITY")))
            found.City = field;
        else if (name.contains(QStringLiteral("STATE")))
            found.State = field;
        else if (name.contains(QStringLiteral("ZIP")))
            found.Zip = field;
    }
    return found;
}

QString CityStateZipLine(const TCityStateZip& fields) {
    return QStringLiteral("<%1>, <%2> <%3>").arg(fields.City, fields.State, fields.Zip);
}

QString LabelMergeText(const QStringList& fields, const TCityStateZip& cityStateZip) {
    QStringList lines;
    bool addressLineDone = false;
    for (const QString& field : fields) {
        if (!cityStateZip.Contains(field))
            lines.append(QLatin1Char('<') + field + QLatin1Char('>'));
        else if (!addressLineDone)
            lines.append(CityStateZipLine(cityStateZip));
        // For Name, City, State, Zip this gives two lines: "<Name>" and the city line, joined with
        // CR LF.
        addressLineDone = addressLineDone || cityStateZip.Contains(field);
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace brevanto
