/*
 * Implements the checking line edits. Every text change reaches Change, which applies the
 * character case, calls OnChange, then either normalises the text through the virtual Reformat
 * (when the field lacks focus) or checks it under acChange. Leaving the field runs Validate, which
 * asks the virtual IsValid and the letters refusal, and on failure refocuses the field and shows
 * ErrorMessage. TEditNoBlank, TEditNumber and TEditReal override those three virtuals and keep
 * Low, High, the clamped text and MaxLength in step, parsing with TryStrToInt and TryStrToFloat.
 */
#include "foundation/dialogs/EVerify.h"

#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/TypedLetters.h"
#include "foundation/utilities/StringRoutines.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/ansi/AnsiStrings.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <cstdint>

#include <QApplication>
#include <QFocusEvent>
#include <QRegularExpression>
#include <QValidator>

namespace {

// Decimal digits pass in every base; a to f, in either case, pass only for base 16.
bool IsDigitOf(QChar c, int base) {
    if (c >= u'0' && c <= u'9')
        return true;
    const QChar lower = c.toLower();
    return base == 16 && lower >= u'a' && lower <= u'f';
}

} // namespace

// Limits what the user types or pastes, but not the texts the program sets (as
// QLineEdit's maxLength would, cutting a value short while its range changes).
class TLengthLimit : public QValidator {
public:
    explicit TLengthLimit(QObject* parent) : QValidator(parent) {}

    // Zero turns the limit off; TEditVerify::SetMaxLength keeps it equal to FMaxLength.
    int Limit = 0;

    // Invalid, not Intermediate, makes QLineEdit refuse the keystroke or paste outright, so typing
    // never grows the text past Limit.
    State validate(QString& input, int&) const override {
        return Limit == 0 || input.size() <= Limit ? Acceptable : Invalid;
    }
};

// On any failure answers false and leaves value as it was; trailing spaces, a second sign or an
// empty digit part all fail.
bool TryStrToInt(const QString& text, int32_t& value) {
    qsizetype at = 0;
    while (at < text.size() && text[at] == u' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at] == u'-';
        ++at;
    }
    int base = 10;
    if (text.mid(at, 1) == u'$') {
        base = 16;
        at += 1;
    } else if (text.mid(at, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) {
        base = 16;
        at += 2;
    }
    const QString digits = text.mid(at);
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [base](QChar c) { return IsDigitOf(c, base); }))
        return false;
    bool ok = false;
    const qulonglong magnitude = digits.toULongLong(&ok, base);
    // Hexadecimal texts give the 32-bit pattern ("$FFFFFFFF" is -1).
    const qulonglong limit = base == 16 ? 0xFFFFFFFFull : (negative ? 2147483648ull : 2147483647ull);
    // The decimal limits allow "-2147483648" (magnitude 2147483648) but refuse "2147483648".
    if (!ok || magnitude > limit)
        return false;
    // Hexadecimal magnitudes become signed 32 bits before the sign applies, so "$80000000" is
    // -2147483648 and "-$FFFFFFFF" is 1.
    int64_t result =
        base == 16 ? static_cast<int32_t>(static_cast<uint32_t>(magnitude)) : static_cast<int64_t>(magnitude);
    value = static_cast<int32_t>(negative ? -result : result);
    return true;
}

// The whole text must match: "1.", ".5" and " 2e3 " pass, while ".", "1e" and "1,5" fail.
bool TryStrToFloat(const QString& text, double& value) {
    static const QRegularExpression number(
        QStringLiteral("^ *([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?) *$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    const double result = match.captured(1).toDouble(&ok);
    if (!ok)
        return false;
    value = result;
    return true;
}

// TEditVerify

TEditVerify::TEditVerify(QWidget* parent) : QLineEdit(parent) {
    FLengthLimit = new TLengthLimit(this);
    setValidator(FLengthLimit);
    FTextConnection =
        connect(this, &QLineEdit::textChanged, this, [this] { RunEventHandler(this, [this] { Change(); }); });
    connect(this, &QObject::objectNameChanged, this,
            [this] { RunEventHandler(this, [this] { Reformat(); }); });
}

TEditVerify::~TEditVerify() {
    // A change while the line edit is taken apart must not reach Change.
    disconnect(FTextConnection);
}

// The existing text is converted at once; the textChanged this causes reaches Change, where
// ApplyCharCase finds nothing left to change.
void TEditVerify::SetCharCase(TEditCharCase charCase) {
    FCharCase = charCase;
    ApplyCharCase();
}

void TEditVerify::SetMaxLength(int length) {
    FMaxLength = std::max(0, length);
    FLengthLimit->Limit = FMaxLength;
}

bool TEditVerify::AnsiOnly() const {
    return TextGoesToFile(this);
}

void TEditVerify::SetAnsiOnly(bool on) {
    if (on)
        SetTextForFile(this);
    else
        SetTextUnlimited(this);
}

void TEditVerify::SetPasswordChar(QChar ch) {
    FPasswordChar = ch;
    setEchoMode(ch.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

QString TEditVerify::ErrorMessage() const {
    return QString::fromUtf8(SInvalidField);
}

void TEditVerify::Reformat() {}

bool TEditVerify::IsValid() const {
    return true;
}

QString LettersNotKeptMessage(const QString& text) {
    const QStringList letters = UnencodableCharacters(text);
    return letters.isEmpty()
               ? QString()
               : Format(QString::fromUtf8(SLettersNotKept), {letters.join(QStringLiteral(", "))});
}

QString FieldNameNotKeptMessage(const QString& fieldName) {
    const QStringList letters = UnencodableCharacters(fieldName);
    return letters.isEmpty()
               ? QString()
               : Format(QString::fromUtf8(SFieldNameNotKept), {fieldName, letters.join(QStringLiteral(", "))});
}

// A letters refusal beats validity: a field IsValid accepts still fails when it holds letters the
// file cannot keep, and the box then names them.
bool TEditVerify::Validate(TEditVerify* edit) {
    const QString refused = LettersRefusal(edit);
    if (edit->IsValid() && refused.isEmpty())
        return true;
    edit->setFocus(Qt::OtherFocusReason);
    if (edit->AutoSelect())
        edit->selectAll();
    InformationBox(refused.isEmpty() ? edit->ErrorMessage() : refused);
    return false;
}

void TEditVerify::Change() {
    // A change of case sets the text again, and that change is the one handled.
    if (ApplyCharCase())
        return;
    if (OnChange)
        OnChange(this);
    // A program change to an unfocused field is normalised at once; while the user types, only
    // acChange checks, and normalising waits for the exit.
    if (!hasFocus())
        Reformat();
    else if (FAutoCheck == acChange)
        Validate(this);
}

// A mouse click keeps its own selection; with AutoSelect off, the select-all QLineEdit does on
// Tab, Backtab or shortcut focus is undone.
void TEditVerify::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (FAutoSelect && reason != Qt::MouseFocusReason)
        selectAll();
    else if (!FAutoSelect && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                              reason == Qt::ShortcutFocusReason))
        deselect();
}

void TEditVerify::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A window that loses activation keeps its focused control: that is no exit.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // A failed check, or leaving for Cancel, skips both Reformat and OnExit; with acNone the field
    // is always reformatted and reported.
    RunEventHandler(this, [this] {
        if (FAutoCheck != acNone && (LeavingForCancel() || !Validate(this)))
            return;
        Reformat();
        if (OnExit)
            OnExit(this);
    });
}

// Answers true only when it replaced the text; the cursor is put back because setText moves it to
// the end.
bool TEditVerify::ApplyCharCase() {
    const QString current = text();
    const QString wanted = FCharCase == ecUpperCase   ? current.toUpper()
                           : FCharCase == ecLowerCase ? current.toLower()
                                                      : current;
    if (wanted == current)
        return false;
    const int cursor = cursorPosition();
    setText(wanted);
    setCursorPosition(cursor);
    return true;
}

bool TEditVerify::LeavingForCancel() const {
    // By focusOutEvent the focus widget is already the one gaining focus, so a Cancel button being
    // clicked or tabbed to shows here.
    const auto* button = qobject_cast<const TBitBtn*>(QApplication::focusWidget());
    return button && button->Cancel() && button->window() == window();
}

// TEditNoBlank

TEditNoBlank::TEditNoBlank(QWidget* parent) : TEditVerify(parent) {}

QString TEditNoBlank::ErrorMessage() const {
    return QString::fromUtf8(SBlankField);
}

void TEditNoBlank::Reformat() {
    const QString trimmed = TrimSpaces(text());
    if (trimmed != text())
        setText(trimmed);
}

bool TEditNoBlank::IsValid() const {
    // Hidden means hidden on purpose: a field of a window not shown yet counts.
    const bool hidden = isHidden() && testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (!isEnabled() || hidden || FAcceptBlank)
        return true;
    return !TrimSpaces(text()).isEmpty();
}

// TEditNumber

TEditNumber::TEditNumber(QWidget* parent) : TEditVerify(parent) {
    // SetValue writes "0" first, so Value reads a number when SetHigh clamps; SetHigh also sets
    // MaxLength to 3.
    SetValue(FLow);
    SetHigh(100);
}

// Raising Low above High drags High along: Low 150 on 0..100 gives 150..150 and value 150.
void TEditNumber::SetLow(int32_t low) {
    FLow = low;
    FHigh = std::max(FHigh, low);
    SetValue(std::max(Value(), FLow));
    UpdateMaxLength();
}

void TEditNumber::SetHigh(int32_t high) {
    FHigh = high;
    FLow = std::min(FLow, high);
    SetValue(std::min(Value(), FHigh));
    UpdateMaxLength();
}

int32_t TEditNumber::Value() const {
    int32_t value = 0;
    return TryStrToInt(text(), value) ? value : 0;
}

// std::clamp needs FLow <= FHigh, which SetLow and SetHigh keep; the text is selected only while
// the field is visible.
void TEditNumber::SetValue(int32_t value) {
    setText(QString::number(std::clamp(value, FLow, FHigh)));
    if (isVisible() && AutoSelect())
        selectAll();
}

QString TEditNumber::ErrorMessage() const {
    return Format(SNumberRange, {FLow, FHigh});
}

// Rewrites the text as clamped decimal: " 0x1F" becomes "31", and "abc" reads as 0, which is then
// clamped.
void TEditNumber::Reformat() {
    SetValue(Value());
}

bool TEditNumber::IsValid() const {
    if (!isEnabled())
        return true;
    int32_t value = 0;
    return TryStrToInt(text(), value) && value >= FLow && value <= FHigh;
}

// The sign counts: -1000..100 gives 5.
void TEditNumber::UpdateMaxLength() {
    SetMaxLength(static_cast<int>(std::max(QString::number(FLow).size(), QString::number(FHigh).size())));
}

// TEditReal

TEditReal::TEditReal(QWidget* parent) : TEditVerify(parent) {
    // FPlaces starts at 0, so these write "0" and MaxLength 3; SetPlaces(2) then rewrites "0.00"
    // and sets MaxLength 6.
    SetValue(FLow);
    SetHigh(100.0);
    SetPlaces(2);
}

void TEditReal::SetLow(double low) {
    FLow = low;
    if (FHigh < low)
        FHigh = low;
    if (Value() < FLow)
        SetValue(FLow);
    UpdateMaxLength();
}

void TEditReal::SetHigh(double high) {
    FHigh = high;
    if (high < FLow)
        FLow = high;
    if (Value() > FHigh)
        SetValue(FHigh);
    UpdateMaxLength();
}

// MaxLength follows Places first, then the text is rewritten, e.g. "12.345" at 1 place becomes
// "12.3".
void TEditReal::SetPlaces(int places) {
    FPlaces = std::clamp(places, 0, 255);
    UpdateMaxLength();
    SetValue(Value());
}

double TEditReal::Value() const {
    double value = 0;
    return TryStrToFloat(text(), value) ? value : 0;
}

void TEditReal::SetValue(double value) {
    setText(FixedText(std::clamp(value, FLow, FHigh)));
    if (isVisible() && AutoSelect())
        selectAll();
}

QString TEditReal::ErrorMessage() const {
    // The message's "%0.*f" takes Places as its precision.
    QString format = QString::fromUtf8(SRealRange);
    format.replace(u'*', QString::number(FPlaces));
    return Format(format, {FLow, FHigh});
}

void TEditReal::Reformat() {
    SetValue(Value());
}

bool TEditReal::IsValid() const {
    if (!isEnabled())
        return true;
    double value = 0;
    // The lone "-" still needs 0 in range: for -10..-1 it fails.
    if (text() == u'-' && FLow < 0)
        value = 0;
    else if (!TryStrToFloat(text(), value))
        return false;
    return value >= FLow && value <= FHigh;
}

QString TEditReal::FixedText(double value) const {
    // Adding 0.0 turns a negative zero into zero, which shows without a sign.
    return QString::number(value + 0.0, 'f', FPlaces);
}

// For -5..100 at 2 places, "-5.00" and "100.00" give 6.
void TEditReal::UpdateMaxLength() {
    SetMaxLength(static_cast<int>(std::max(FixedText(FLow).size(), FixedText(FHigh).size())));
}
