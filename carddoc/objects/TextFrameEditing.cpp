/*
 * Holds the one installed editing handler in a file-local pointer, null until set.
 */
#include "carddoc/objects/TextFrameEditing.h"

namespace {

TTextFrameEditing* Installed = nullptr;

} // namespace

TTextFrameEditing* TextFrameEditing() {
    return Installed;
}

void SetTextFrameEditing(TTextFrameEditing* editing) {
    Installed = editing;
}
