#pragma once

#include "foundation/storage/MultiObjectTable.h"
#include "foundation/storage/NamedObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QChar>
#include <QPointer>
#include <QString>

class TDataSet;

// The merge placeholders of a headline's text: a field name between "<" and ">"
// stands for the field's value in the current record of the card's merge table,
// a prompt between "[" and "]" for a text the user types when the document is
// personalized. Each keeps its name (the text between the brackets, at most 255
// characters) and where its opening bracket stands in the headline's text.

// What a placeholder's prompt asks; its value is the text typed.
inline constexpr const char* SPersonalizePrompt = "Enter personalized text for \"%s\":";

// Asks the user for the values of a headline's prompts, one after the other,
// while it lives (the personalize dialog of the editor).
class TPersonalizeDialog {
public:
    virtual ~TPersonalizeDialog() = default;
    // Shows prompt with value; false when the user cancelled, and value stays.
    virtual bool Ask(const QString& prompt, QString& value) = 0;
};

// Makes the personalize dialog for a headline whose text is originalText (shown
// to the user beside the prompts). The editor installs it; without one no prompt
// is asked.
using TPersonalizeDialogFactory =
    std::function<std::unique_ptr<TPersonalizeDialog>(const QString& originalText)>;
void SetPersonalizeDialogFactory(TPersonalizeDialogFactory factory);
// Null when none is installed.
std::unique_ptr<TPersonalizeDialog> CreatePersonalizeDialog(const QString& originalText);

// Placeholder names keep at most this many characters.
inline constexpr int MaxPlaceholderName = 255;

class TReplacementText : public TNamedObject {
public:
    // 1-based index of the opening bracket in the headline's text.
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t position) { FPosition = position; }

    // The text that stands in the placeholder's place.
    virtual QString GetText() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual QChar OpeningBracket() const = 0;
    virtual QChar ClosingBracket() const = 0;
    // How many characters of text the placeholder covers at its position, both
    // brackets included: up to the closing bracket, however long the name was
    // before it was cut. 0 when the text holds no such placeholder there.
    int32_t SpanIn(const QString& text) const;

    // Name and position.
    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

protected:
    TReplacementText(const QString& name, int32_t position) : TNamedObject(name), FPosition(position) {}
    explicit TReplacementText(TStored::EmptyInstance empty) : TNamedObject(empty) {}

private:
    int32_t FPosition = 0;
};

// A prompt: its value is typed by the user, empty until asked.
class TPersonalizedText : public TReplacementText {
    STORED_CLASS(TPersonalizedText)
public:
    TPersonalizedText(const QString& name, int32_t position) : TReplacementText(name, position) {}

    QString GetText() const override { return FText; }
    void SetText(const QString& text) override { FText = text; }
    QChar OpeningBracket() const override { return u'['; }
    QChar ClosingBracket() const override { return u']'; }

    // The question this prompt puts to the user.
    QString Prompt() const;
    // Asks for the value through dialog: false when the user cancelled, and the
    // value stays as it was.
    bool Ask(TPersonalizeDialog& dialog);

    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

private:
    QString FText;
};

// A database field: its value comes from the current record of the merge table
// it is bound to.
class TDatabaseText : public TReplacementText {
    STORED_CLASS(TDatabaseText)
public:
    TDatabaseText(const QString& name, int32_t position, TDataSet* dataset);

    // The field's text in the current record when the table is bound, open, has
    // the field and holds a record; otherwise the placeholder as typed.
    QString GetText() const override;
    // The value comes from the table only.
    void SetText(const QString&) override {}
    QChar OpeningBracket() const override { return u'<'; }
    QChar ClosingBracket() const override { return u'>'; }

    // The merge table (not owned; forgotten when it goes).
    TDataSet* Dataset() const;
    void SetDataset(TDataSet* dataset);

    // Also the table it is bound to.
    void AssignTo(TStored& dest) const override;

private:
    QPointer<TDataSet> FDataset;
};

// The placeholders of a headline, in text order. Stored as the plain table of
// objects of mixed classes; a file can put nothing but placeholders in it.
using TReplacementTableBase = TObjectTableOf<TReplacementText, TMultiObjectTable>;
class TReplacementTable : public TReplacementTableBase {
    STORED_CLASS(TReplacementTable)
public:
    TReplacementTable() = default;
};

// The placeholders of text in text order, database placeholders bound to
// dataset. A placeholder ends at its closing bracket on the same line; an opening
// bracket inside an open one starts it anew; names are cut to 255 characters.
std::vector<std::unique_ptr<TReplacementText>> ParsePlaceholders(const QString& text, TDataSet* dataset);
// text with every placeholder of table replaced by its value.
QString SubstitutePlaceholders(const QString& text, const TReplacementTable& table);
