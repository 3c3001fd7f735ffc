/*
 * Holds one process-wide TEditingAids, left at its defaults until SetEditingAids copies over it.
 */
#include "carddoc/EditingAids.h"

namespace {

TEditingAids& CurrentAids() {
    static TEditingAids aids;
    return aids;
}

} // namespace

const TEditingAids& EditingAids() {
    return CurrentAids();
}

void SetEditingAids(const TEditingAids& aids) {
    CurrentAids() = aids;
}
