/*
 * Keeps the process-wide registry of stored classes in a function-local hash made on first use.
 * Each name goes in twice, as given and upper-cased. Lookups try the exact name first, then the
 * upper-cased key, so they ignore case. FindClass raises when both miss.
 */
#include "foundation/storage/Stored.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <QHash>

namespace {

QHash<QString, const TStoredClass*>& Registry() {
    static QHash<QString, const TStoredClass*> registry;
    return registry;
}

QString Key(const QString& name) {
    return name.toUpper();
}

} // namespace

void RegisterClass(const TStoredClass& info) {
    RegisterClassAlias(info, info.Name);
}

// Each name is kept as given, for the usual exact lookup, and upper-cased for
// the case-blind one.
void RegisterClassAlias(const TStoredClass& info, const QString& alias) {
    Registry().insert(alias, &info);
    Registry().insert(Key(alias), &info);
}

const TStoredClass& FindClass(const QString& name) {
    const TStoredClass* info = GetClass(name);
    if (!info)
        throw EClassNotFound(Format("Class %s not found", {name}));
    return *info;
}

// A name asked for in its registered spelling hits here, and only a miss pays for upper-casing.
const TStoredClass* GetClass(const QString& name) {
    auto exact = Registry().constFind(name);
    if (exact != Registry().constEnd())
        return *exact;
    return Registry().value(Key(name), nullptr);
}
