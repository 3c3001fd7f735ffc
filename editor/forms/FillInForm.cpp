/*
 * Builds the fill-in dialog: a wrapping prompt over a one-line entry with a speech button, then OK
 * and Cancel. Every text change, every show and every SetAllowEmpty call re-runs EditChange, so OK
 * always reflects whether a blank entry is acceptable. The speech scope is created last, once both
 * the edit and its button exist.
 */
#include "editor/forms/FillInForm.h"

#include "editor/common/ButtonRow.h"
#include "editor/tools/SpeechTextSink.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/StdBtns.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace brevanto {

namespace {

constexpr int FillInFormWidth = 340;
constexpr int MaxFieldEntryLength = 255;

} // namespace

TFillInForm::TFillInForm(QWidget* parent) : TDialog(parent) {
    setWindowTitle(QStringLiteral("Fill In Data"));
    // Adds minimize and maximize buttons on top of the dialog's own window flags.
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    resize(FillInFormWidth, sizeHint().height());
    Prompt = new QLabel(this);
    Prompt->setWordWrap(true);
    Edit = new TEditNoBlank(this);
    Edit->SetMaxLength(MaxFieldEntryLength);
    // The edit rejects blanks until SetAllowEmpty(true) relaxes it.
    Edit->SetAcceptBlank(false);
    // The field's value is kept in the document's file.
    Edit->SetAnsiOnly(true);
    Prompt->setBuddy(Edit);
    connect(Edit, &QLineEdit::textChanged, this, [this] { EditChange(); });
    BSpeechStartStop = new QToolButton(this);
    OK = new TOKButton(this);
    Cancel = new TCancelButton(this);

    auto* entry = new QHBoxLayout;
    entry->addWidget(Edit, 1);
    entry->addWidget(BSpeechStartStop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Prompt);
    layout->addLayout(entry);
    layout->addLayout(ButtonRow({OK, Cancel}));
    FSpeechSink = std::make_unique<TSpeechSinkScope>(*Edit, *BSpeechStartStop);
}

TFillInForm::~TFillInForm() = default;

void TFillInForm::SetAllowEmpty(bool allow) {
    FAllowEmpty = allow;
    // An optional field may be left blank.
    Edit->SetAcceptBlank(allow);
    // Re-checks OK at once. Example: making a field required while the edit is empty disables OK
    // straight away.
    EditChange();
}

void TFillInForm::EditChange() {
    // Example: for a required field (FAllowEmpty false) with empty text, OK is disabled; typing
    // one letter enables it.
    OK->setEnabled(FAllowEmpty || !Edit->text().isEmpty());
}

void TFillInForm::showEvent(QShowEvent* event) {
    // Runs before the base show, so OK is correct for whatever text was set before the dialog
    // appeared.
    EditChange();
    TDialog::showEvent(event);
}

} // namespace brevanto
