#pragma once

#include "carddoc/CardTypeQuestion.h"

class QWidget;

namespace brevanto {

// Asks the type and description of a document of an old format in the type and
// description dialog, which the user must answer.
class TConvertCardTypeQuestion : public TCardTypeQuestion {
public:
    // parent: the window the dialog belongs to.
    explicit TConvertCardTypeQuestion(QWidget* parent) : FParent(parent) {}

    TCardTypeAnswer Ask(TCard& card, const QString& fileTitle, const TBitmap* preview) override;

private:
    QWidget* FParent;
};

} // namespace brevanto
