/*
 * Builds the locate dialog and runs searches on a data source's data set. The settings live in
 * members: FillControls copies them into the widgets before a modal run, and ReadControls copies
 * them back when First or Next is clicked, so they persist between Execute calls. Find needs an
 * open data set and a search field, runs LocateText under RunReportingErrors and shows the
 * not-found note only when the search itself did not fail. A click that finds a record accepts the
 * dialog, which is how Execute reports success.
 */
#include "platform/db/controls/wwLocateDialog.h"

#include "platform/db/controls/DBMessages.h"
#include "platform/db/core/DataSource.h"
#include "platform/db/core/Field.h"
#include "platform/rtl/EventBoundary.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TwwLocateDialog::TwwLocateDialog(QWidget* parent)
    : QDialog(parent), FieldCombo(new QComboBox(this)), ValueEdit(new QLineEdit(this)),
      ExactMatchRadio(new QRadioButton(QStringLiteral("&Exact match"), this)),
      MatchStartRadio(new QRadioButton(QStringLiteral("Partial match at &beginning"), this)),
      MatchAnywhereRadio(new QRadioButton(QStringLiteral("Partial match &anywhere"), this)),
      CaseSensitiveCheck(new QCheckBox(QStringLiteral("&Case sensitive"), this)),
      FirstButton(new QPushButton(QStringLiteral("First"), this)),
      NextButton(new QPushButton(QStringLiteral("Next"), this)),
      CancelButton(new QPushButton(QStringLiteral("Cancel"), this)) {
    setWindowTitle(QStringLiteral("Locate Field Value"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Field &value:"), ValueEdit);
    form->addRow(QStringLiteral("&Fields:"), FieldCombo);
    auto* matchGroup = new QGroupBox(QStringLiteral("Match type"), this);
    auto* matchLayout = new QVBoxLayout(matchGroup);
    matchLayout->addWidget(ExactMatchRadio);
    matchLayout->addWidget(MatchStartRadio);
    matchLayout->addWidget(MatchAnywhereRadio);
    // A row of our own: a button box would order the buttons by the desktop's
    // convention, apart from the tab order.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FirstButton);
    buttons->addWidget(NextButton);
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(matchGroup);
    layout->addWidget(CaseSensitiveCheck);
    layout->addLayout(buttons);
    SetTabOrder();
    // First searches from the first record, Next from the record after the current one.
    connect(FirstButton, &QPushButton::clicked, this,
            [this] { RunEventHandler(this, [this] { FindClicked(false); }); });
    connect(NextButton, &QPushButton::clicked, this,
            [this] { RunEventHandler(this, [this] { FindClicked(true); }); });
    // Cancel rejects, so Execute answers False.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The controls were made in the order of their members; Tab follows the layout:
// top to bottom, left to right.
void TwwLocateDialog::SetTabOrder() {
    QWidget* const order[] = {ValueEdit,       FieldCombo,         ExactMatchRadio,
                              MatchStartRadio, MatchAnywhereRadio, CaseSensitiveCheck,
                              FirstButton,     NextButton,         CancelButton};
    // Chains neighbouring pairs: eight setTabOrder calls for nine widgets.
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

bool TwwLocateDialog::Execute() {
    FillControls();
    return exec() == QDialog::Accepted;
}

bool TwwLocateDialog::FindFirst() {
    return Find(false);
}

bool TwwLocateDialog::FindNext() {
    return Find(true);
}

QStringList TwwLocateDialog::SearchableFields() const {
    QStringList names;
    // FDataSource is a QPointer, so a data source deleted meanwhile reads as null here and gives
    // an empty list.
    const TDataSet* dataSet = FDataSource != nullptr ? FDataSource->DataSet() : nullptr;
    if (dataSet == nullptr) {
        return names;
    }
    for (const auto& field : dataSet->Fields()) {
        // fsAllFields takes every field; fsVisibleFields only those with Visible set.
        if (FFieldSelection == TwwFieldSelection::fsAllFields || field->Visible()) {
            names.append(field->FieldName());
        }
    }
    return names;
}

void TwwLocateDialog::FillControls() {
    FieldCombo->clear();
    FieldCombo->addItems(SearchableFields());
    // The match ignores case; an unknown or empty FSearchField falls back to the first field
    // listed.
    const int fieldIndex = FieldCombo->findText(FSearchField, Qt::MatchFixedString);
    FieldCombo->setCurrentIndex(std::max(fieldIndex, 0));
    ValueEdit->setText(FFieldValue);
    // Selected so that typing replaces the previous value.
    ValueEdit->selectAll();
    ExactMatchRadio->setChecked(FMatchType == TTextMatch::mtExactMatch);
    MatchStartRadio->setChecked(FMatchType == TTextMatch::mtPartialMatchStart);
    MatchAnywhereRadio->setChecked(FMatchType == TTextMatch::mtPartialMatchAny);
    CaseSensitiveCheck->setChecked(FCaseSensitive);
    // Enter triggers whichever button FDefaultButton names.
    const bool findFirst = FDefaultButton == TwwDefaultButton::dbFindFirst;
    FirstButton->setDefault(findFirst);
    NextButton->setDefault(!findFirst);
    ValueEdit->setFocus();
}

void TwwLocateDialog::ReadControls() {
    // An empty combo leaves the previous FSearchField in place.
    if (FieldCombo->currentIndex() >= 0) {
        FSearchField = FieldCombo->currentText();
    }
    FFieldValue = ValueEdit->text();
    // Any state other than the first two radios checked reads as partial match anywhere.
    FMatchType = ExactMatchRadio->isChecked()   ? TTextMatch::mtExactMatch
                 : MatchStartRadio->isChecked() ? TTextMatch::mtPartialMatchStart
                                                : TTextMatch::mtPartialMatchAny;
    FCaseSensitive = CaseSensitiveCheck->isChecked();
}

bool TwwLocateDialog::Find(bool fromNextRecord) {
    TDataSet* dataSet = FDataSource != nullptr ? FDataSource->DataSet() : nullptr;
    // A missing or closed data set or an empty field name answers False with no message.
    if (dataSet == nullptr || !dataSet->Active() || FSearchField.isEmpty()) {
        return false;
    }
    bool found = false;
    // If LocateText throws, found stays False and searched is False, so the error already shown is
    // not followed by the not-found note.
    const bool searched = RunReportingErrors([&] {
        found = dataSet->LocateText(FSearchField, FFieldValue, FMatchType, FCaseSensitive, fromNextRecord);
    });
    if (searched && !found && FShowMessages) {
        ShowDBMessage(TDBMessageKind::Information, QString::fromLatin1(SNoMatchingRecord));
    }
    return found;
}

void TwwLocateDialog::FindClicked(bool fromNextRecord) {
    ReadControls();
    // Not found or failed keeps the dialog open for the user to change the settings.
    if (Find(fromNextRecord)) {
        accept();
    }
}
