/*
 * Keeps the parameters as TParam objects owned through unique_ptr in a vector, so a returned
 * reference survives later CreateParam calls. It stays valid until Rebuild or Clear drops that
 * parameter. Lookups by name compare case-blind and return the first match.
 */
#include "platform/db/sql/Params.h"

#include "platform/db/core/DBExceptions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

TParam& TParams::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(Format(SListIndexError, {index}));
    return *FItems[static_cast<std::size_t>(index)];
}

TParam* TParams::FindParam(const QString& name) const {
    // This is a linear scan, so with duplicate names only the first is found.
    for (const auto& param : FItems)
        if (param->Name().compare(name, Qt::CaseInsensitive) == 0)
            return param.get();
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name) const {
    TParam* param = FindParam(name);
    if (!param)
        DatabaseError(Format(SParameterNotFound, {name}));
    return *param;
}

TParam& TParams::CreateParam(const QString& name) {
    // No check for an existing name is made, so this can add a second parameter with the same
    // name.
    FItems.push_back(std::make_unique<TParam>(name));
    return *FItems.back();
}

void TParams::Rebuild(const QStringList& names) {
    std::vector<std::unique_ptr<TParam>> items;
    for (const QString& name : names) {
        // A matched entry is moved out and left null, and the null test in the predicate skips it.
        // An old parameter is therefore never claimed twice.
        auto kept = std::find_if(FItems.begin(), FItems.end(), [&](const std::unique_ptr<TParam>& param) {
            return param && param->Name().compare(name, Qt::CaseInsensitive) == 0;
        });
        items.push_back(kept != FItems.end() ? std::move(*kept) : std::make_unique<TParam>(name));
    }
    // Old parameters whose names are not in the list are destroyed here.
    FItems = std::move(items);
}
