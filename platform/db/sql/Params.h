#pragma once

#include "platform/db/sql/Param.h"

#include <memory>
#include <vector>

#include <QStringList>

// EDatabaseError of ParamByName, the class library's text.
inline constexpr const char* SParameterNotFound = "Parameter '%s' not found";

// The parameters of a query's statement, in order of first use. Names compare
// case-blind.
class TParams {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError "List index out of bounds (%d)".
    TParam& Items(int index) const;
    // Null when there is none.
    TParam* FindParam(const QString& name) const;
    // Raises EDatabaseError "Parameter '%s' not found".
    TParam& ParamByName(const QString& name) const;
    TParam& CreateParam(const QString& name);
    void Clear() { FItems.clear(); }
    // Makes the list the parameters named, keeping the values of those that were
    // there already.
    void Rebuild(const QStringList& names);

private:
    std::vector<std::unique_ptr<TParam>> FItems;
};
