#include "platform/db/TableDrivers.h"

#include "platform/db/core/DBExceptions.h"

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

} // namespace

const TTableDriver& TableDriver(TTableType type) {
    static const TUnsupportedDriver paradox(QStringLiteral(".DB"));
    static const TUnsupportedDriver dbase(QStringLiteral(".DBF"));
    static const TUnsupportedDriver ascii(QStringLiteral(".TXT"));
    switch (type) {
    case TTableType::ttDBase:
    case TTableType::ttFoxPro:
        return dbase;
    case TTableType::ttASCII:
        return ascii;
    case TTableType::ttParadox:
    case TTableType::ttDefault:
        break;
    }
    return paradox;
}
