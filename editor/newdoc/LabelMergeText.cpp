/*
 * Builds the text of a merge label from field names. It guesses which fields are city, state and
 * ZIP from their names, joins their placeholders into one address line, and puts every other field
 * on a "<field>" line of its own.
 */
#include "editor/newdoc/LabelMergeText.h"

namespace brevanto {

bool TCityStateZip::Contains(const QString& field) const {
    // An empty field never matches, so a part with no chosen field (empty) cannot claim an unnamed
    // field.
    return !field.isEmpty() && (field == City || field == State || field == Zip);
}

TCityStateZip GuessCityStateZip(const QStringList& fields) {
    TCityStateZip found;
    for (const QString& field : fields) {
        const QString name = field.toUpper();
        if (name.contains(QStringLiteral("CITY")))
            found.City = field;
        else if (name.contains(QStringLiteral("STATE")))
            found.State = field;
        else if (name.contains(QStringLiteral("ZIP")))
            found.Zip = field;
    }
    return found;
}

namespace {

// No field gives an empty placeholder, which JoinChosen then leaves out together with its
// separator.
QString Placeholder(const QString& field) {
    return field.isEmpty() ? QString() : QLatin1Char('<') + field + QLatin1Char('>');
}

// The parts that have a field, separator between them.
QString JoinChosen(const QString& first, const QString& separator, const QString& second) {
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + separator + second;
}

} // namespace

QString CityStateZipLine(const TCityStateZip& fields) {
    // With no State and Zip "Zip", stateZip is "<Zip>"; with City "City" the line is "<City>,
    // <Zip>".
    const QString stateZip = JoinChosen(Placeholder(fields.State), QStringLiteral(" "), Placeholder(fields.Zip));
    return JoinChosen(Placeholder(fields.City), QStringLiteral(", "), stateZip);
}

QString LabelMergeText(const QStringList& fields, const TCityStateZip& cityStateZip) {
    QStringList lines;
    bool addressLineDone = false;
    for (const QString& field : fields) {
        if (!cityStateZip.Contains(field))
            lines.append(QLatin1Char('<') + field + QLatin1Char('>'));
        else if (!addressLineDone)
            lines.append(CityStateZipLine(cityStateZip));
        // Set after the append, so the first chosen field writes the line and later chosen fields
        // write nothing.
        addressLineDone = addressLineDone || cityStateZip.Contains(field);
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace brevanto
