#include "platform/addressbook/VCard.h"

namespace {

constexpr int NoPreference = 101;

// Splits text at every separator that no backslash escapes; escapes are kept.
QList<QStringView> SplitUnescaped(QStringView text, QChar separator) {
    QList<QStringView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\') {
            ++i;
        } else if (text[i] == separator) {
            parts.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    parts.append(text.mid(start));
    return parts;
}

} // namespace

QString UnescapeVCardText(QStringView text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c != u'\\' || i + 1 == text.size()) {
            result.append(c);
            continue;
        }
        QChar next = text[++i];
        result.append(next == u'n' || next == u'N' ? QChar(u'\n') : next);
    }
    return result;
}

QStringList TVCardProperty::ParameterValues(const QString& name) const {
    QStringList values;
    for (const TVCardParameter& parameter : Parameters)
        if (parameter.Name.compare(name, Qt::CaseInsensitive) == 0)
            values += parameter.Values;
    return values;
}

bool TVCardProperty::HasType(const QString& type) const {
    return ParameterValues(QStringLiteral("TYPE")).contains(type, Qt::CaseInsensitive);
}

bool TVCardProperty::HasTypeOtherThan(const QStringList& types) const {
    const QStringList present = ParameterValues(QStringLiteral("TYPE"));
    for (const QString& type : present)
        if (!types.contains(type, Qt::CaseInsensitive))
            return true;
    return false;
}

bool TVCardProperty::HasAnyType() const {
    return !ParameterValues(QStringLiteral("TYPE")).isEmpty();
}

int TVCardProperty::Preference() const {
    int best = NoPreference;
    for (const QString& value : ParameterValues(QStringLiteral("PREF"))) {
        bool ok = false;
        int preference = value.trimmed().toInt(&ok);
        if (ok && preference >= 1 && preference < best)
            best = preference;
    }
    if (best == NoPreference && HasType(QStringLiteral("pref")))
        best = 1;
    return best;
}

QString TVCardProperty::Text() const {
    return UnescapeVCardText(RawValue);
}

QList<QStringList> TVCardProperty::Components() const {
    QList<QStringList> components;
    for (QStringView component : SplitUnescaped(RawValue, u';')) {
        QStringList values;
        for (QStringView value : SplitUnescaped(component, u','))
            values.append(UnescapeVCardText(value));
        components.append(values);
    }
    return components;
}

QString TVCardProperty::Component(int index, const QString& separator) const {
    const QList<QStringList> components = Components();
    if (index < 0 || index >= components.size())
        return QString();
    QStringList values = components[index];
    values.removeAll(QString());
    return values.join(separator);
}

QString TVCardProperty::AddressLine() const {
    // The components keep the order ADR gives them, which is the order the
    // card's author wrote them in and the one a one-line address reads in: the
    // box or the place in the building before the street, as in "PO Box 12,
    // Apt 4, 1 Main St". They are joined by ", ", as the pieces of one address
    // line and the several values of one component are, so that an envelope or
    // a label shows them all on the street's line.
    constexpr int PostOfficeBox = 0, Street = 2;
    const QString separator = QStringLiteral(", ");
    QStringList line;
    for (int index = PostOfficeBox; index <= Street; ++index) {
        const QString component = Component(index, separator).trimmed();
        if (!component.isEmpty())
            line.append(component);
    }
    return line.join(separator);
}

const TVCardProperty* TVCard::Find(const QString& name) const {
    for (const TVCardProperty& property : Properties)
        if (property.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &property;
    return nullptr;
}

std::vector<const TVCardProperty*> TVCard::FindAll(const QString& name) const {
    std::vector<const TVCardProperty*> found;
    for (const TVCardProperty& property : Properties)
        if (property.Name.compare(name, Qt::CaseInsensitive) == 0)
            found.push_back(&property);
    return found;
}

QString TVCard::Text(const QString& name) const {
    const TVCardProperty* property = Find(name);
    return property ? property->Text() : QString();
}

QString TVCard::GroupLabel(const QString& group) const {
    if (group.isEmpty())
        return QString();
    for (const TVCardProperty& property : Properties)
        if (property.Name == QLatin1String("X-ABLABEL") &&
            property.Group.compare(group, Qt::CaseInsensitive) == 0)
            return property.Text();
    return QString();
}
