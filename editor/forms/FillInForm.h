#pragma once

#include "foundation/dialogs/Dialog.h"

#include <memory>

class QLabel;
class QToolButton;
class TBitBtn;
class TEditNoBlank;

namespace brevanto {

class TSpeechSinkScope;

inline constexpr const char* SFillInPrompt = "Fill in data for %s:";

// "Fill In Data": asks for the value of one form field. While it exists it takes
// the recognized speech text into its edit.
class TFillInForm : public TDialog {
    Q_OBJECT
public:
    explicit TFillInForm(QWidget* parent = nullptr);
    ~TFillInForm() override;

    QLabel* Prompt = nullptr;
    TEditNoBlank* Edit = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* Cancel = nullptr;
    QToolButton* BSpeechStartStop = nullptr;

    // When false, OK needs an entry.
    bool AllowEmpty() const { return FAllowEmpty; }
    void SetAllowEmpty(bool allow);
    // OK is enabled when an empty entry is allowed or the edit holds text.
    void EditChange();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool FAllowEmpty = true;
    std::unique_ptr<TSpeechSinkScope> FSpeechSink;
};

} // namespace brevanto
