#pragma once

namespace brevanto {

// The questions a print run asks the user, one method each, answered when asked:
// the editor asks them with message boxes (TPrintMessageBoxes), tests with a fake.
class TPrintQuestions {
public:
    virtual ~TPrintQuestions() = default;

    // A merge table is connected: print one document for each of its records?
    virtual bool MergePrint() = 0;
    // A business-card sheet: print crop marks?
    virtual bool CropMarks() = 0;
    // The first side of a sheet has gone to the printer: true once the user has
    // turned the paper over and put it back, false to stop printing.
    virtual bool OtherSideReady() = 0;
};

} // namespace brevanto
