#pragma once

#include "platform/db/core/DataSet.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDataSource;

enum class TwwDefaultButton { dbFindFirst, dbFindNext };
enum class TwwFieldSelection { fsAllFields, fsVisibleFields };

// Shown when a search finds nothing and ShowMessages is on.
inline constexpr const char* SNoMatchingRecord = "No matching record found.";

// The catalogs' locate dialog: finds the first or the next record of a data
// source's data set whose field text matches a value (exactly, at its start or
// anywhere, with or without regard to case) and makes it current. The dialog
// offers the fields to search (all of them or the visible ones), the value, the
// match type and the case, and the buttons "First", "Next" and "Cancel"; a
// search that finds a record closes it.
class TwwLocateDialog : public QDialog {
    Q_OBJECT
public:
    explicit TwwLocateDialog(QWidget* parent = nullptr);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* dataSource) { FDataSource = dataSource; }
    const QString& SearchField() const { return FSearchField; }
    void SetSearchField(const QString& fieldName) { FSearchField = fieldName; }
    TTextMatch MatchType() const { return FMatchType; }
    void SetMatchType(TTextMatch matchType) { FMatchType = matchType; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool caseSensitive) { FCaseSensitive = caseSensitive; }
    TwwDefaultButton DefaultButton() const { return FDefaultButton; }
    void SetDefaultButton(TwwDefaultButton button) { FDefaultButton = button; }
    TwwFieldSelection FieldSelection() const { return FFieldSelection; }
    void SetFieldSelection(TwwFieldSelection selection) { FFieldSelection = selection; }
    bool ShowMessages() const { return FShowMessages; }
    void SetShowMessages(bool showMessages) { FShowMessages = showMessages; }
    // The value searched for; kept from one Execute to the next.
    const QString& FieldValue() const { return FFieldValue; }
    void SetFieldValue(const QString& value) { FFieldValue = value; }

    // Fills the controls from the settings and shows the dialog modally; True
    // when a record was found.
    bool Execute();
    // Search with the settings as they are, from the first record or from the one
    // after the current one; True when a record was found and made current. Not
    // found: the message when ShowMessages is on.
    bool FindFirst();
    bool FindNext();
    // Puts the settings into the controls (Execute does it first).
    void FillControls();

    QComboBox* FieldCombo;
    QLineEdit* ValueEdit;
    QRadioButton* ExactMatchRadio;
    QRadioButton* MatchStartRadio;
    QRadioButton* MatchAnywhereRadio;
    QCheckBox* CaseSensitiveCheck;
    QPushButton* FirstButton;
    QPushButton* NextButton;
    QPushButton* CancelButton;

private:
    void SetTabOrder();
    void ReadControls();
    bool Find(bool fromNextRecord);
    void FindClicked(bool fromNextRecord);
    QStringList SearchableFields() const;

    QPointer<TDataSource> FDataSource;
    QString FSearchField;
    QString FFieldValue;
    TTextMatch FMatchType = TTextMatch::mtPartialMatchStart;
    bool FCaseSensitive = false;
    TwwDefaultButton FDefaultButton = TwwDefaultButton::dbFindNext;
    TwwFieldSelection FFieldSelection = TwwFieldSelection::fsAllFields;
    bool FShowMessages = true;
};
