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

void RegisterClassAlias(const TStoredClass& info, const QString& alias) {
    Registry().insert(Key(alias), &info);
}

const TStoredClass& FindClass(const QString& name) {
    const TStoredClass* info = GetClass(name);
    if (!info)
        throw EClassNotFound(Format("Class %s not found", {name}));
    return *info;
}

const TStoredClass* GetClass(const QString& name) {
    return Registry().value(Key(name), nullptr);
}
