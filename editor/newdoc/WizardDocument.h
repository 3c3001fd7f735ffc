#pragma once

#include "carddoc/CardLayout.h"
#include "carddoc/SheetGeometry.h"

#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

class TCard;

namespace brevanto {

struct TWizardAnswers;

// The card a new document of the type gets from the wizard's answers: made in
// layout, with headlines, a text frame, a picture, address blocks or label text
// ready placed on the panels of its first page. A label or banner document takes
// sheet (WizardSheet: the wizard's label stock, or as wide as the banner's text);
// without one its sheet stays empty. The merge table a label document names is
// connected. A table that cannot be connected leaves the document without it
// (its name kept, as for a document read) and its message in messages.
std::unique_ptr<TCard> BuildWizardDocument(TCardCategory type, TCardLayout layout,
                                           const TWizardAnswers& answers, QStringList* messages = nullptr,
                                           const std::optional<TSheetGeometry>& sheet = std::nullopt);

// The type whose rules fill a document of the type: the NCR picture card is
// filled as an award, landscape on a portrait sheet and portrait otherwise, and
// the NCR label types as labels.
TCardCategory FillingType(TCardCategory type, bool portrait);

} // namespace brevanto
