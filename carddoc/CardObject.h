#pragma once

#include "foundation/storage/Stored.h"
#include "platform/rtl/Types.h"

#include <cstdint>

#include <QString>

// The base of every page object. Its rectangle is kept in hundredths of an inch
// relative to the top-left of its panel.
//
// (The full set of operations of the page object base is declared here as it is
// built; the fields below are its stored state.)
class TCardObject : public TStored {
public:
    bool CenterH = false;
    bool CenterV = false;
    uint8_t Selected = 0;
    bool Locked = false;
    uint8_t LinkType = 0;
    QString LinkTarget;
    TRect Bounds;

    // Re-applies centring, snapping and the kind's own size rule.
    void Realign();

protected:
    TCardObject(bool centerH, bool centerV);
    explicit TCardObject(TStored::EmptyInstance empty) : TStored(empty) {}
};
