/*
 * Keeps a QStringList inside a QObject: the base class lets only subclasses reach it, and
 * TDataStringList opens it to everyone for reading, editing in place and replacing as a whole.
 */
#pragma once

#include <QObject>
#include <QStringList>

// A component that carries a list of strings.
class TCustomDataStringList : public QObject {
    Q_OBJECT
public:
    explicit TCustomDataStringList(QObject* owner = nullptr);

protected:
    QStringList& StringList() { return FStrings; }
    const QStringList& StringList() const { return FStrings; }

private:
    QStringList FStrings;
};

class TDataStringList : public TCustomDataStringList {
    Q_OBJECT
public:
    using TCustomDataStringList::TCustomDataStringList;

    QStringList& Strings() { return StringList(); }
    const QStringList& Strings() const { return StringList(); }
    // Copies strings into the same list object, so references taken earlier from Strings() see the
    // new contents.
    void SetStrings(const QStringList& strings) { StringList() = strings; }
};
