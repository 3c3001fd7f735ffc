#pragma once

#include "carddoc/objects/Replacement.h"
#include "foundation/dialogs/Dialog.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TBitBtn;

namespace brevanto {

class TSpeechSinkScope;

inline constexpr int PersonalizeHelpContext = 10012;

// "Personalize": asks for the personalized text of one placeholder of a text,
// showing the whole text it stands in. While it exists it takes the recognized
// speech text into its entry. The headlines ask their prompts in it.
class TPersonalizeForm : public TDialog, public TPersonalizeDialog {
    Q_OBJECT
public:
    explicit TPersonalizeForm(QWidget* parent = nullptr);
    ~TPersonalizeForm() override;

    QLabel* LText = nullptr;
    QPlainTextEdit* Text = nullptr;
    QLabel* LPText = nullptr;
    QLineEdit* PText = nullptr;
    QToolButton* BSpeechStartStop = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* Cancel = nullptr;
    TBitBtn* Help = nullptr;

    // The text that holds the placeholders.
    void SetOriginalText(const QString& text);
    // Shows prompt with value; on OK value takes the entry. False on Cancel, and
    // value stays.
    bool Ask(const QString& prompt, QString& value) override;

private:
    std::unique_ptr<TSpeechSinkScope> FSpeechSink;
};

// From now on the headlines ask their prompts in this form (the editor's
// RegisterObjectKinds installs it).
void InstallPersonalizeForm();

} // namespace brevanto
