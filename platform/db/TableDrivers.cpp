/*
 * Chooses the driver for a table type, with a per-type override slot for tests. TableDriver
 * returns the slot's driver when one is set and the built-in one otherwise. TTableDriverOverride
 * stores the slot's former value and restores it on destruction, so nested overrides must end in
 * reverse order of their start. ttDefault and ttParadox share one slot and one driver.
 */
#include "platform/db/TableDrivers.h"

#include "platform/db/ascii/AsciiDriver.h"
#include "platform/db/dbase/DBaseDriver.h"
#include "platform/db/paradox/ParadoxDriver.h"

#include <array>

namespace {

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
    // Uses the normalized enum value as the array index, so every normalized type must be below 5.
    return Overrides()[static_cast<std::size_t>(Normalized(type))];
}

const TTableDriver& BuiltInDriver(TTableType type) {
    static const TDBaseDriver dbase;
    switch (Normalized(type)) {
    case TTableType::ttDBase:
    case TTableType::ttFoxPro:
        return dbase;
    case TTableType::ttASCII:
        return AsciiDriver();
    default:
        return ParadoxDriver();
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
