/*
 * Builds the personalize dialog and registers it as the factory's dialog. The original text sits
 * in a read-only, disabled box. The entry below it is capped at 80 characters and prepared for the
 * document's file by SetTextForFile. Ask sets the prompt and current value, shows the dialog
 * modally, and copies the entry back only on OK. InstallPersonalizeForm gives the factory a lambda
 * that makes a new form for each original text, so each request gets its own dialog and speech
 * scope.
 */
#include "editor/forms/PersonalizeForm.h"

#include "editor/common/ButtonRow.h"
#include "editor/tools/SpeechTextSink.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/dialogs/TypedLetters.h"
#include "foundation/winutil/MessageBoxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace brevanto {

namespace {

constexpr int MaxPersonalizedLength = 80;

} // namespace

TPersonalizeForm::TPersonalizeForm(QWidget* parent) : TDialog(parent) {
    setWindowTitle(QStringLiteral("Personalize"));
    SetHelpContext(PersonalizeHelpContext);
    LText = new QLabel(QStringLiteral("Original text:"), this);
    Text = new QPlainTextEdit(this);
    Text->setReadOnly(true);
    // Read-only and disabled: the text can be seen but neither edited nor focused.
    Text->setEnabled(false);
    LPText = new QLabel(this);
    LPText->setWordWrap(true);
    PText = new QLineEdit(this);
    PText->setMaxLength(MaxPersonalizedLength);
    // The personalized text is kept in the document's file.
    SetTextForFile(PText);
    LPText->setBuddy(PText);
    BSpeechStartStop = new QToolButton(this);
    OK = new TOKButton(this);
    Cancel = new TCancelButton(this);
    Help = new THelpButton(this);

    auto* entry = new QHBoxLayout;
    entry->addWidget(PText, 1);
    entry->addWidget(BSpeechStartStop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LText);
    layout->addWidget(Text, 1);
    layout->addWidget(LPText);
    layout->addLayout(entry);
    layout->addLayout(ButtonRow({OK, Cancel, Help}));
    // The speech scope is built once both the entry and its button exist, and it lives as long as
    // the form.
    FSpeechSink = std::make_unique<TSpeechSinkScope>(*PText, *BSpeechStartStop);
}

TPersonalizeForm::~TPersonalizeForm() = default;

void TPersonalizeForm::SetOriginalText(const QString& text) {
    Text->setPlainText(text);
}

bool TPersonalizeForm::Ask(const QString& prompt, QString& value) {
    LPText->setText(prompt);
    // The caller's value pre-fills the entry, so OK without typing returns it unchanged.
    PText->setText(value);
    // Any result other than mrOk counts as Cancel, and value keeps its old text.
    if (ShowModal() != mrOk)
        return false;
    value = PText->text();
    return true;
}

void InstallPersonalizeForm() {
    SetPersonalizeDialogFactory([](const QString& originalText) -> std::unique_ptr<TPersonalizeDialog> {
        // The form has no parent; whoever called the factory owns it through the returned
        // unique_ptr.
        auto form = std::make_unique<TPersonalizeForm>();
        form->SetOriginalText(originalText);
        // Converts to the TPersonalizeDialog base, which is what the factory's callers use.
        return form;
    });
}

} // namespace brevanto
