#pragma once

#include "editor/print/PrintQuestions.h"

namespace brevanto {

// The print run's questions as the editor asks them: message boxes, with the
// default button each question has always had.
class TPrintMessageBoxes : public TPrintQuestions {
public:
    bool MergePrint() override;
    bool CropMarks() override;
    bool OtherSideReady() override;
};

} // namespace brevanto
