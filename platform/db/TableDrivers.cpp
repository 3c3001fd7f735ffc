#include "platform/db/TableDrivers.h"

#include "platform/db/ascii/AsciiDriver.h"
#include "platform/db/core/DBExceptions.h"

#include <array>

namespace {

// Stands for a format whose driver is not built yet: every operation raises
// "Capability not supported.".
class TUnsupportedDriver : public TTableDriver {
public:
    explicit TUnsupportedDriver(QString extension) : FExtension(std::move(extension)) {}

    QString DefaultExtension() const override { return FExtension; }
    QStringList FamilyPatterns() const override { return {}; }
    void CheckStructure(const TTableStructure&) const override { Unsupported(); }
    TTableStructure ReadStructure(const QString&, const QStringList&) const override { Unsupported(); }
    void CreateTable(const QString&, const TTableStructure&) const override { Unsupported(); }
    std::unique_ptr<TTableFile> Open(const QString&, TOpenMode, const QStringList&) const override {
        Unsupported();
    }

private:
    [[noreturn]] static void Unsupported() { throw EDBEngineError(TDBErrorCode::NotSupported); }

    QString FExtension;
};

// ttParadox stands for ttDefault too.
TTableType Normalized(TTableType type) {
    return type == TTableType::ttDefault ? TTableType::ttParadox : type;
}

// The overrides of the tests, by type.
std::array<const TTableDriver*, 5>& Overrides() {
    static std::array<const TTableDriver*, 5> overrides{};
    return overrides;
}

const TTableDriver*& OverrideOf(TTableType type) {
    return Overrides()[static_cast<std::size_t>(Normalized(type))];
}

const TTableDriver& BuiltInDriver(TTableType type) {
    static const TUnsupportedDriver paradox(QStringLiteral(".DB"));
    static const TUnsupportedDriver dbase(QStringLiteral(".DBF"));
    switch (Normalized(type)) {
    case TTableType::ttDBase:
    case TTableType::ttFoxPro:
        return dbase;
    case TTableType::ttASCII:
        return AsciiDriver();
    default:
        return paradox;
    }
}

} // namespace

const TTableDriver& TableDriver(TTableType type) {
    const TTableDriver* overridden = OverrideOf(type);
    return overridden != nullptr ? *overridden : BuiltInDriver(type);
}

TTableDriverOverride::TTableDriverOverride(TTableType type, const TTableDriver& driver)
    : FType(type), FFormer(OverrideOf(type)) {
    OverrideOf(type) = &driver;
}

TTableDriverOverride::~TTableDriverOverride() {
    OverrideOf(FType) = FFormer;
}
