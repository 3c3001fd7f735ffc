#pragma once

#include <cstdint>
#include <functional>

#include <QLineEdit>

// Edit fields that check their input: not blank, an integer in a range or a real
// number in a range. An invalid field reports itself in an "Information" box and
// takes the focus back with its text selected. TDialog checks them in tab order
// when it ends with mrOk; AutoCheck makes a field check itself while the user types
// or when the focus leaves it.

class TLengthLimit;

enum TAutoCheck { acNone, acChange, acExit };
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

inline constexpr const char* SInvalidField = "This field's value is not valid.";
inline constexpr const char* SBlankField = "You cannot enter a blank string in this field.";
inline constexpr const char* SNumberRange = "You must enter a number from %d to %d in this field.";
inline constexpr const char* SRealRange = "You must enter a number from %0.*f to %0.*f in this field.";
// Text typed into a field whose text goes to a file that keeps Windows-1252
// letters only.
inline constexpr const char* SLettersNotKept =
    "These letters cannot be saved: %s. Please type the text without them.";

// A merge field goes into a document by its name: a name with letters a
// document cannot keep would come back as another name.
inline constexpr const char* SFieldNameNotKept =
    "The field %s cannot be used in a document, because these letters of its name cannot be saved: "
    "%s. Please give the column a name without them in the table.";

// The message for text that has letters a Windows-1252 file cannot keep; empty
// when it has none.
QString LettersNotKeptMessage(const QString& text);
// The message for a merge field whose name has such letters; empty when it has
// none.
QString FieldNameNotKeptMessage(const QString& fieldName);

// Accepts every text; the base of the checking edits.
//
// The text is normalised by Reformat whenever the program changes it (while the
// field does not have the focus) and when the focus leaves the field. Leaving for
// a button whose Cancel is set neither checks nor normalises, so Cancel always works.
class TEditVerify : public QLineEdit {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TEditVerify(QWidget* parent = nullptr);
    ~TEditVerify() override;

    TAutoCheck AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(TAutoCheck check) { FAutoCheck = check; }
    // Select all text when the field gets the focus other than by the mouse.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool on) { FAutoSelect = on; }
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase charCase);
    // Longest text the user can enter; 0 means no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int length);
    // The text goes to a file that keeps Windows-1252 letters only: text with
    // other letters is refused, naming them (TypedLetters.h: SetTextForFile).
    bool AnsiOnly() const;
    void SetAnsiOnly(bool on);
    // A character other than null hides what is typed.
    QChar PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(QChar ch);

    // The text changed (by the user or the program).
    TNotifyEvent OnChange;
    // The focus left the field and it was accepted.
    TNotifyEvent OnExit;

    virtual QString ErrorMessage() const;
    virtual void Reformat();
    virtual bool IsValid() const;

    // True when edit is valid; otherwise focuses it, selects its text (with
    // AutoSelect), shows its ErrorMessage in an information box and answers false.
    static bool Validate(TEditVerify* edit);

protected:
    virtual void Change();
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool ApplyCharCase();
    bool LeavingForCancel() const;

    TAutoCheck FAutoCheck = acNone;
    bool FAutoSelect = true;
    TEditCharCase FCharCase = ecNormal;
    int FMaxLength = 0;
    QChar FPasswordChar;
    TLengthLimit* FLengthLimit = nullptr;
    QMetaObject::Connection FTextConnection;
};

// Refuses a text of blanks only, unless AcceptBlank is set or the field is disabled
// or hidden; normalising trims the blanks at both ends.
class TEditNoBlank : public TEditVerify {
    Q_OBJECT
public:
    explicit TEditNoBlank(QWidget* parent = nullptr);

    bool AcceptBlank() const { return FAcceptBlank; }
    void SetAcceptBlank(bool on) { FAcceptBlank = on; }

    QString ErrorMessage() const override;
    void Reformat() override;
    bool IsValid() const override;

private:
    bool FAcceptBlank = false;
};

// An integer from Low to High (0 to 100 at first). Low and High keep Low <= High
// and Value within them, and MaxLength fits the longer of their texts.
class TEditNumber : public TEditVerify {
    Q_OBJECT
public:
    explicit TEditNumber(QWidget* parent = nullptr);

    int32_t Low() const { return FLow; }
    void SetLow(int32_t low);
    int32_t High() const { return FHigh; }
    void SetHigh(int32_t high);
    // The text as an integer, 0 when it is none; written clamped to Low..High.
    int32_t Value() const;
    void SetValue(int32_t value);

    QString ErrorMessage() const override;
    void Reformat() override;
    bool IsValid() const override;

private:
    void UpdateMaxLength();

    int32_t FLow = 0;
    int32_t FHigh = 100;
};

// A real number from Low to High (0 to 100 at first) shown with Places decimals
// (2 at first), with "." as the decimal point. A text of just "-" counts as 0 when
// Low is negative, so that the user can start typing a negative number.
class TEditReal : public TEditVerify {
    Q_OBJECT
public:
    explicit TEditReal(QWidget* parent = nullptr);

    double Low() const { return FLow; }
    void SetLow(double low);
    double High() const { return FHigh; }
    void SetHigh(double high);
    int Places() const { return FPlaces; }
    void SetPlaces(int places);
    // The text as a number, 0 when it is none; written clamped to Low..High.
    double Value() const;
    void SetValue(double value);

    QString ErrorMessage() const override;
    void Reformat() override;
    bool IsValid() const override;

private:
    QString FixedText(double value) const;
    void UpdateMaxLength();

    double FLow = 0;
    double FHigh = 100;
    int FPlaces = 0;
};

// The run-time library's conversions of the fields: leading blanks, a sign and
// decimal digits (or "$" / "0x" and hexadecimal digits) for integers; blanks
// around a number with an optional "." fraction and exponent for reals.
bool TryStrToInt(const QString& text, int32_t& value);
bool TryStrToFloat(const QString& text, double& value);
