/*
 * Asks the print run's three questions in modal message boxes and hands each answer straight back
 * to the caller, keeping no state between calls. Only the merge question is filled in, with the
 * document word.
 */
#include "editor/print/PrintMessageBoxes.h"

#include "editor/common/DocumentWord.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/rtl/Format.h"

#include <QString>

namespace brevanto {

namespace {

// The string-table word for the kind of document, lower-cased in the merge question.
constexpr const char* SPrintMergeQuestion = "Print one %s for each database record?";
constexpr const char* SPrintCropMarksQuestion = "Print crop marks?";
constexpr const char* SPrintOtherSide =
    "When the printer is ready, prepare it to print the other side of the page by turning the page over, "
    "putting the page back in the printer, and pressing the OK button.  Press the Cancel button to stop "
    "printing the other side of the page.";

} // namespace

bool TPrintMessageBoxes::MergePrint() {
    // The document word is lower-cased because it fills the %s in the middle of the sentence.
    return Confirm(Format(SPrintMergeQuestion, {QString::fromUtf8(SDocumentWord).toLower()}));
}

bool TPrintMessageBoxes::CropMarks() {
    // No is the default button, so crop marks are printed only when the user actively picks yes.
    return ConfirmDefaultNo(QString::fromUtf8(SPrintCropMarksQuestion));
}

bool TPrintMessageBoxes::OtherSideReady() {
    return ConfirmOKCancel(QString::fromUtf8(SPrintOtherSide)) == mrOk;
}

} // namespace brevanto
