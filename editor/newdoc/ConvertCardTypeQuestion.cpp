/*
 * Asks an old-format document's type and description in the modal type dialog, built with the
 * old-format flag set.
 */
#include "editor/newdoc/ConvertCardTypeQuestion.h"

#include "carddoc/Card.h"
#include "editor/newdoc/ConvertCardType.h"

namespace brevanto {

TCardTypeAnswer TConvertCardTypeQuestion::Ask(TCard& card, const QString& fileTitle, const TBitmap* preview) {
    TConvertCardTypeForm dialog(card, true, FParent);
    dialog.SetFileName(fileTitle);
    dialog.SetPreview(preview);
    dialog.ShowModal();
    // Read without checking the modal result, because the old-format dialog hides Cancel and
    // ignores closing.
    return TCardTypeAnswer{dialog.SelectedCategory(), dialog.Description()};
}

} // namespace brevanto
