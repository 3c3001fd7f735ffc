/*
 * Builds a form from an open SANE device's option descriptors and sends each change straight back
 * to the device. Build walks the descriptors and calls AddOption for each shown one. AddOption
 * reads the option's current value and gets a control from NumberControl or TextControl. Each
 * control's signal goes through SetWord or SetText into SetOption, which puts any refusal in
 * Status. When the device refuses a value, reloads its options or stores a value inexactly,
 * SetOption queues a fresh Build that recreates every control from the device. Controls keep only
 * the option index, not the descriptor.
 */
#include "platform/scan/ScanOptionsDialog.h"

#include "platform/rtl/EventBoundary.h"

#include <limits>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The suffix after a number, with a leading space so it reads "300 dpi"; units without one
// (SANE_UNIT_NONE included) give an empty string.
QString OptionUnit(SANE_Unit unit) {
    switch (unit) {
    case SANE_UNIT_PIXEL:
        return QStringLiteral(" px");
    case SANE_UNIT_BIT:
        return QStringLiteral(" bit");
    case SANE_UNIT_MM:
        return QStringLiteral(" mm");
    case SANE_UNIT_DPI:
        return QStringLiteral(" dpi");
    case SANE_UNIT_PERCENT:
        return QStringLiteral(" %");
    case SANE_UNIT_MICROSECOND:
        return QStringLiteral(" µs");
    default:
        return {};
    }
}

// Options shown: those the user may set, in effect, of one value (lists of values
// such as gamma tables are left to the device's defaults).
bool IsShownOption(const SANE_Option_Descriptor& option) {
    // Group headers are kept whatever their capabilities, so the form keeps the device's sections.
    if (option.type == SANE_TYPE_GROUP)
        return true;
    // A nameless option is dropped as well, since AddOption names each control after its option.
    if (!SANE_OPTION_IS_ACTIVE(option.cap) || !SANE_OPTION_IS_SETTABLE(option.cap) || !option.name)
        return false;
    // Bool, int and fixed options pass only when they hold one word: an int option of size 16 with
    // 4-byte words is a list and is hidden. Strings and buttons pass at any size.
    bool word =
        option.type == SANE_TYPE_BOOL || option.type == SANE_TYPE_INT || option.type == SANE_TYPE_FIXED;
    return !word || option.size == SANE_Int(sizeof(SANE_Word));
}

// A null SANE string becomes an empty QString instead of being read.
QString OptionText(SANE_String_Const text) {
    return text ? QString::fromUtf8(text) : QString();
}

// Fixed values are SANE's 16.16 fixed point, so 65536 shows as "1" and 98304 as "1.5"; other words
// print as integers.
QString NumberText(const SANE_Option_Descriptor& option, SANE_Word value) {
    return option.type == SANE_TYPE_FIXED ? QString::number(SANE_UNFIX(value)) : QString::number(value);
}

} // namespace

TScanOptionsDialog::TScanOptionsDialog(SANE_Handle device, const QString& title, QWidget* parent)
    : QDialog(parent), FDevice(device) {
    setWindowTitle(title);
    resize(440, 480);
    Options = new QScrollArea(this);
    Options->setWidgetResizable(true);
    Status = new QLabel(this);
    Status->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ScanButton = buttons->button(QDialogButtonBox::Ok);
    ScanButton->setText(QStringLiteral("&Scan"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { RunEventHandler(this, [&] { accept(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { RunEventHandler(this, [&] { reject(); }); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Options, 1);
    layout->addWidget(Status);
    layout->addWidget(buttons);
    // Build comes last because it fills the scroll area made above.
    Build();
}

void TScanOptionsDialog::Build() {
    // A fresh page on each call, so a rebuild replaces every control at once.
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // In SANE, option 0 holds the number of options, so the walk starts at 1. It ends at the first
    // index with no descriptor rather than trusting that count.
    for (SANE_Int index = 1;; ++index) {
        const SANE_Option_Descriptor* option = sane_get_option_descriptor(FDevice, index);
        if (!option)
            break;
        if (IsShownOption(*option))
            AddOption(form, index, *option);
    }
    Options->setWidget(page); // frees the controls shown before
}

void TScanOptionsDialog::AddOption(QFormLayout* form, SANE_Int index, const SANE_Option_Descriptor& option) {
    QString title = OptionText(option.title);
    if (option.type == SANE_TYPE_GROUP) {
        // The label reads rich text, so the title is escaped to show any "<" or "&" as typed.
        auto* group = new QLabel(QStringLiteral("<b>%1</b>").arg(title.toHtmlEscaped()));
        form->addRow(group);
        return;
    }
    QWidget* control = nullptr;
    // A button has no value: a click sends SET_VALUE with a null value. The title moves onto the
    // button, so its row has no label.
    if (option.type == SANE_TYPE_BUTTON) {
        auto* button = new QPushButton(title);
        connect(button, &QPushButton::clicked, this,
                [this, index] { RunEventHandler(this, [&] { SetOption(index, nullptr); }); });
        control = button;
        title.clear();
    } else {
        // At least one word, so a bool, int or fixed value can be read as a SANE_Word. Strings get
        // their full size, zero-filled.
        std::vector<char> value(std::max<SANE_Int>(option.size, SANE_Int(sizeof(SANE_Word))), 0);
        // An option whose value the device will not give is left out of the form.
        if (sane_control_option(FDevice, index, SANE_ACTION_GET_VALUE, value.data(), nullptr) !=
            SANE_STATUS_GOOD)
            return;
        if (option.type == SANE_TYPE_STRING)
            control = TextControl(index, option, QByteArray(value.data(), qsizetype(value.size())));
        else
            control = NumberControl(index, option, *reinterpret_cast<const SANE_Word*>(value.data()));
    }
    // The name is non-null here because IsShownOption drops nameless options.
    control->setObjectName(QString::fromUtf8(option.name));
    control->setToolTip(OptionText(option.desc));
    form->addRow(title, control);
}

QWidget* TScanOptionsDialog::NumberControl(SANE_Int index, const SANE_Option_Descriptor& option,
                                           SANE_Word value) {
    if (option.type == SANE_TYPE_BOOL) {
        auto* box = new QCheckBox;
        box->setChecked(value != SANE_FALSE);
        connect(box, &QCheckBox::toggled, this, [this, index](bool on) {
            RunEventHandler(this, [&] { SetWord(index, on ? SANE_TRUE : SANE_FALSE); });
        });
        return box;
    }
    // A SANE word list holds its count first and then the values, so {3, 75, 150, 300} gives three
    // items. The item equal to the current value is selected; if none matches, the first item
    // stays selected.
    if (option.constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        auto* combo = new QComboBox;
        const SANE_Word* list = option.constraint.word_list;
        for (SANE_Word i = 1; i <= list[0]; ++i) {
            combo->addItem(NumberText(option, list[i]) + OptionUnit(option.unit), list[i]);
            if (list[i] == value)
                combo->setCurrentIndex(combo->count() - 1);
        }
        // activated fires only on a user's choice, so filling the combo sends nothing. Item data
        // holds the raw word, still in fixed point for a fixed option.
        connect(combo, &QComboBox::activated, this, [this, index, combo](int i) {
            RunEventHandler(this, [&] { SetWord(index, combo->itemData(i).toInt()); });
        });
        return combo;
    }
    // With no range constraint, the spin box spans every word value.
    const SANE_Range* range =
        option.constraint_type == SANE_CONSTRAINT_RANGE ? option.constraint.range : nullptr;
    if (option.type == SANE_TYPE_FIXED) {
        auto* spin = new QDoubleSpinBox;
        spin->setDecimals(2);
        // Unconstrained fixed values span SANE_UNFIX of the word limits, about -32768 to 32768.
        spin->setRange(range ? SANE_UNFIX(range->min) : SANE_UNFIX(std::numeric_limits<SANE_Word>::min()),
                       range ? SANE_UNFIX(range->max) : SANE_UNFIX(std::numeric_limits<SANE_Word>::max()));
        // A quant of 0 means any value is allowed, so the default step stays.
        if (range && range->quant > 0)
            spin->setSingleStep(SANE_UNFIX(range->quant));
        spin->setSuffix(OptionUnit(option.unit));
        // The value is set before the signal is connected, so filling the control sends nothing
        // back to the device.
        spin->setValue(SANE_UNFIX(value));
        // valueChanged then fires once an edit is finished or an arrow is used, not on each
        // keystroke, so the device gets one set per edit.
        spin->setKeyboardTracking(false);
        connect(spin, &QDoubleSpinBox::valueChanged, this,
                [this, index](double v) { RunEventHandler(this, [&] { SetWord(index, SANE_FIX(v)); }); });
        return spin;
    }
    auto* spin = new QSpinBox;
    spin->setRange(range ? range->min : std::numeric_limits<SANE_Word>::min(),
                   range ? range->max : std::numeric_limits<SANE_Word>::max());
    if (range && range->quant > 0)
        spin->setSingleStep(range->quant);
    spin->setSuffix(OptionUnit(option.unit));
    spin->setValue(value);
    spin->setKeyboardTracking(false);
    connect(spin, &QSpinBox::valueChanged, this,
            [this, index](int v) { RunEventHandler(this, [&] { SetWord(index, v); }); });
    return spin;
}

QWidget* TScanOptionsDialog::TextControl(SANE_Int index, const SANE_Option_Descriptor& option,
                                         const QByteArray& value) {
    QString current = QString::fromUtf8(value.constData()); // ends at the value's terminator
    if (option.constraint_type == SANE_CONSTRAINT_STRING_LIST) {
        auto* combo = new QComboBox;
        // A SANE string list ends with a null pointer.
        for (const SANE_String_Const* item = option.constraint.string_list; *item; ++item)
            combo->addItem(QString::fromUtf8(*item));
        // When current is not in the list, the first item stays selected.
        combo->setCurrentText(current);
        connect(combo, &QComboBox::textActivated, this,
                [this, index](const QString& text) { RunEventHandler(this, [&] { SetText(index, text); }); });
        return combo;
    }
    auto* edit = new QLineEdit(current);
    // The option's size counts the terminator, so a size of 32 allows 31 characters; the max keeps
    // a size of 0 from giving a negative length.
    edit->setMaxLength(std::max(0, option.size - 1));
    // editingFinished comes on Return or when focus leaves, so text goes to the device once per
    // edit.
    connect(edit, &QLineEdit::editingFinished, this,
            [this, index, edit] { RunEventHandler(this, [&] { SetText(index, edit->text()); }); });
    return edit;
}

void TScanOptionsDialog::SetWord(SANE_Int index, SANE_Word value) {
    SetOption(index, &value);
}

// The descriptor is read anew: the device may have changed it since the control was made.
void TScanOptionsDialog::SetText(SANE_Int index, const QString& text) {
    const SANE_Option_Descriptor* option = sane_get_option_descriptor(FDevice, index);
    if (!option || option->type != SANE_TYPE_STRING)
        return;
    // A zero-filled buffer of the option's size, at least 1 byte. The text is cut to size - 1
    // bytes so the last byte stays a terminator: with size 8, "ABCDEFGHIJ" is sent as "ABCDEFG".
    std::vector<char> value(std::max<SANE_Int>(option->size, 1), 0);
    QByteArray bytes = text.toUtf8().left(qsizetype(value.size()) - 1);
    std::copy(bytes.begin(), bytes.end(), value.begin());
    SetOption(index, value.data());
}

void TScanOptionsDialog::SetOption(SANE_Int index, void* value) {
    SANE_Int info = 0;
    SANE_Status status = sane_control_option(FDevice, index, SANE_ACTION_SET_VALUE, value, &info);
    // A success clears Status, so it shows only the latest refusal.
    Status->setText(status == SANE_STATUS_GOOD ? QString() : QString::fromLocal8Bit(sane_strstatus(status)));
    // A refusal rebuilds the form so the controls return to the device's value. RELOAD_OPTIONS
    // means other options may have changed or become active or inactive. INEXACT means the device
    // stored something other than what the control shows.
    if (status != SANE_STATUS_GOOD || (info & (SANE_INFO_RELOAD_OPTIONS | SANE_INFO_INEXACT)))
        RebuildLater();
}

// The control that changed is among those a rebuild frees, so it waits until
// the control's signal has returned.
void TScanOptionsDialog::RebuildLater() {
    // The call is tied to this dialog, so it is dropped if the dialog is destroyed before the
    // event loop reaches it.
    QMetaObject::invokeMethod(
        this, [this] { RunEventHandler(this, [&] { Build(); }); }, Qt::QueuedConnection);
}
