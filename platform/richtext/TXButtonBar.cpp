/*
 * Builds the text button bar: a font name box, an editable size box, and checkable buttons for
 * bold, italic, underline and four alignments. Each change goes through Apply to the control that
 * holds the caret. After every change, and on SetControl, ControlChanged reads that control's font
 * and formats back into the widgets with their signals blocked, so showing a state never applies
 * it. The bar and its control point at each other, so the destructor clears the control's handle
 * to the bar.
 */
#include "platform/richtext/TXButtonBar.h"

#include "platform/richtext/FontNameBox.h"
#include "platform/richtext/TXTextControl.h"
#include "platform/rtl/EventBoundary.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QToolButton>

namespace {

constexpr int FontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The size box's validator accepts whole numbers from 1 up to this value.
constexpr int LargestFontSize = 1638;

} // namespace

TTXButtonBar::TTXButtonBar(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    FFontName = new TFontNameBox(this);
    FFontName->setToolTip(tr("Font"));
    layout->addWidget(FFontName);
    // activated comes only from a choice in the list, not from SetFontName, so filling the box
    // from the control never applies a font.
    connect(FFontName, &QComboBox::activated, this, [this] {
        Apply([this](TTXTextControl& control) { control.SetFontName(FFontName->FontName()); });
    });
    FFontSize = new QComboBox(this);
    FFontSize->setEditable(true);
    FFontSize->setToolTip(tr("Font size"));
    FFontSize->setValidator(new QIntValidator(1, LargestFontSize, FFontSize));
    for (const int size : FontSizes)
        FFontSize->addItem(QString::number(size));
    layout->addWidget(FFontSize);
    // A choice from the list or Return in the edit field applies the size; typing alone does not.
    connect(FFontSize, &QComboBox::activated, this, [this] { ApplyFontSize(); });
    connect(FFontSize->lineEdit(), &QLineEdit::returnPressed, this, [this] { ApplyFontSize(); });
    FBold = AddButton(tr("B"), tr("Bold"), [this](bool on) {
        QTextCharFormat format;
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        ApplyCharFormat(format);
    });
    FItalic = AddButton(tr("I"), tr("Italic"), [this](bool on) {
        QTextCharFormat format;
        format.setFontItalic(on);
        ApplyCharFormat(format);
    });
    FUnderline = AddButton(tr("U"), tr("Underline"), [this](bool on) {
        QTextCharFormat format;
        format.setFontUnderline(on);
        ApplyCharFormat(format);
    });
    // Each button's label is drawn in the style it applies.
    QFont look = FBold->font();
    look.setBold(true);
    FBold->setFont(look);
    look = FItalic->font();
    look.setItalic(true);
    FItalic->setFont(look);
    look = FUnderline->font();
    look.setUnderline(true);
    FUnderline->setFont(look);
    FAlignLeft = AddAlignment(tr("Left"), tr("Align left"), Qt::AlignLeft);
    FAlignCenter = AddAlignment(tr("Center"), tr("Center"), Qt::AlignHCenter);
    FAlignRight = AddAlignment(tr("Right"), tr("Align right"), Qt::AlignRight);
    FAlignJustify = AddAlignment(tr("Justify"), tr("Justify"), Qt::AlignJustify);
    layout->addStretch();
    ControlChanged();
}

TTXButtonBar::~TTXButtonBar() {
    if (FControl != nullptr)
        FControl->SetButtonBarHandle(nullptr);
}

QToolButton* TTXButtonBar::AddButton(const QString& text, const QString& hint,
                                     const std::function<void(bool)>& clicked) {
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setToolTip(hint);
    button->setCheckable(true);
    // NoFocus leaves the focus in the text control when a button is clicked.
    button->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(button);
    connect(button, &QToolButton::clicked, this, clicked);
    return button;
}

QToolButton* TTXButtonBar::AddAlignment(const QString& text, const QString& hint, Qt::Alignment alignment) {
    // The checked state is ignored: a click always sets this alignment. ControlChanged then
    // rechecks all alignment buttons from the control, so exactly the matching one shows checked.
    return AddButton(text, hint, [this, alignment](bool) {
        Apply([alignment](TTXTextControl& control) {
            QTextBlockFormat format;
            format.setAlignment(alignment);
            control.MergeSelectionBlockFormat(format);
        });
    });
}

void TTXButtonBar::Apply(const std::function<void(TTXTextControl&)>& change) {
    // With no served control nothing changes. After a change the focus goes back to the control so
    // that typing continues there.
    RunEventHandler(this, [&] {
        TTXTextControl* control = Served();
        if (control == nullptr)
            return;
        change(*control);
        control->setFocus(Qt::OtherFocusReason);
    });
    // Runs even when nothing was applied, so a checkable button the user toggled is reset to the
    // state read back from the control.
    ControlChanged();
}

void TTXButtonBar::ApplyCharFormat(const QTextCharFormat& format) {
    Apply([&format](TTXTextControl& control) { control.MergeSelectionCharFormat(format); });
}

void TTXButtonBar::ApplyFontSize() {
    // toInt gives 0 for empty or non-numeric text, and the size > 0 check skips it.
    const int size = FFontSize->currentText().toInt();
    if (size > 0)
        Apply([size](TTXTextControl& control) { control.SetFontSize(static_cast<int16_t>(size)); });
}

TTXTextControl* TTXButtonBar::Control() const {
    return FControl;
}

void TTXButtonBar::SetControl(TTXTextControl* control) {
    FControl = control;
    ControlChanged();
}

TTXTextControl* TTXButtonBar::Served() const {
    // The bar serves the set control's CaretControl, which may be a control other than the one
    // set.
    return FControl != nullptr ? &FControl->CaretControl() : nullptr;
}

void TTXButtonBar::ControlChanged() {
    // The blockers last until return, so none of the updates below emits signals back into Apply.
    const QSignalBlocker blockName(FFontName);
    const QSignalBlocker blockSize(FFontSize);
    TTXTextControl* control = Served();
    // With no control, both boxes are emptied and every button is unchecked.
    if (control == nullptr) {
        FFontName->SetFontName(QString());
        FFontSize->setEditText(QString());
        for (QToolButton* button :
             {FBold, FItalic, FUnderline, FAlignLeft, FAlignCenter, FAlignRight, FAlignJustify})
            button->setChecked(false);
        return;
    }
    // The name as the text has it ("Arial"), not the family it resolves to.
    FFontName->SetFontName(control->FontName());
    const int16_t size = control->FontSize();
    // A size of 0 or less leaves the size box empty.
    FFontSize->setEditText(size > 0 ? QString::number(size) : QString());
    const QTextCharFormat format = control->SelectionCharFormat();
    // Any weight from Bold upward checks the bold button.
    FBold->setChecked(format.fontWeight() >= QFont::Bold);
    FItalic->setChecked(format.fontItalic());
    FUnderline->setChecked(format.fontUnderline());
    // Only the horizontal bits are compared, so vertical alignment flags never affect which button
    // is checked.
    const Qt::Alignment alignment = control->SelectionBlockFormat().alignment() & Qt::AlignHorizontal_Mask;
    // A block with no alignment set (0) shows as left.
    FAlignLeft->setChecked(alignment == Qt::AlignLeft || alignment == Qt::AlignLeading || alignment == 0);
    FAlignCenter->setChecked(alignment == Qt::AlignHCenter);
    FAlignRight->setChecked(alignment == Qt::AlignRight || alignment == Qt::AlignTrailing);
    FAlignJustify->setChecked(alignment == Qt::AlignJustify);
}
