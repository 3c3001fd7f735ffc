#pragma once

#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

// One parameter of a vCard property: "TYPE=home,pref" gives the name "TYPE" and
// the values "home" and "pref". Names are upper-cased; values are as written,
// without their quotes.
struct TVCardParameter {
    QString Name;
    QStringList Values;
};

// One property of a vCard, as in "item1.ADR;TYPE=home:;;1 Main St;Springfield;;;".
class TVCardProperty {
public:
    // The group before the name ("item1"), empty when there is none.
    QString Group;
    // Upper-cased: "ADR".
    QString Name;
    std::vector<TVCardParameter> Parameters;
    // The value as written, its escapes kept (quoted-printable values decoded).
    QString RawValue;

    // Every value of the parameters named name (case-blind), in order.
    QStringList ParameterValues(const QString& name) const;
    // Whether a TYPE parameter (either "TYPE=home,work" or "TYPE=home;TYPE=work",
    // and the bare "HOME" of older cards) holds type, case-blind.
    bool HasType(const QString& type) const;
    // Whether it has a TYPE other than the given ones.
    bool HasTypeOtherThan(const QStringList& types) const;
    bool HasAnyType() const;
    // The preference: PREF=n (1 is the most preferred), 1 for TYPE=pref, 101 when
    // neither is given.
    int Preference() const;

    // The value as text: escapes ("\n", "\,", "\;", "\\") resolved, commas kept.
    QString Text() const;
    // A structured value (N, ADR, ORG): the components separated by ";", each a
    // list separated by ",", escapes resolved.
    QList<QStringList> Components() const;
    // Component index with its list values joined by separator; empty when the
    // value has no such component.
    QString Component(int index, const QString& separator = QStringLiteral(" ")) const;
    // For an ADR: the post office box, the extended address (apartment, suite)
    // and the street as one line, "PO Box 12, Apt 4, 1 Main St"; empty
    // components add nothing.
    QString AddressLine() const;
};

// One vCard: its properties in the order written.
class TVCard {
public:
    std::vector<TVCardProperty> Properties;

    // The first property named name (case-blind), null when there is none.
    const TVCardProperty* Find(const QString& name) const;
    // Every property named name, in order.
    std::vector<const TVCardProperty*> FindAll(const QString& name) const;
    // The text of the first property named name; empty when there is none.
    QString Text(const QString& name) const;
    // The label some programs give a group ("item1.X-ABLabel:_$!<Spouse>!$_"),
    // empty when the group has none.
    QString GroupLabel(const QString& group) const;
    // VERSION, e.g. "3.0" or "4.0".
    QString Version() const { return Text(QStringLiteral("VERSION")); }
};

// Resolves the escapes of a text value.
QString UnescapeVCardText(QStringView text);
