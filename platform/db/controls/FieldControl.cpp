/*
 * Implements the shared field-control steps on a TFieldDataLink that the control owns. The link's
 * callbacks go to the control's virtual DataChange, StateChange and UpdateData, and each property
 * setter ends in StateChange. A user edit enters edit state through UserEdited before the link is
 * marked modified. Errors from Edit and UpdateRecord are shown through RunReportingErrors instead
 * of propagating.
 */
#include "platform/db/controls/FieldControl.h"

#include "platform/db/controls/DBMessages.h"

#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

TFieldControl::TFieldControl() : FDataLink(std::make_unique<TFieldDataLink>()) {
    // The link calls back only once the control is whole: no data set event
    // comes before the control has a data source.
    FDataLink->OnDataChange = [this](TFieldDataLink*) { DataChange(); };
    FDataLink->OnEditingChange = [this](TFieldDataLink*) { StateChange(); };
    FDataLink->OnActiveChange = [this](TFieldDataLink*) { StateChange(); };
    FDataLink->OnUpdateData = [this](TFieldDataLink*) { UpdateData(); };
}

TFieldControl::~TFieldControl() = default;

void TFieldControl::SetDataSource(TDataSource* dataSource) {
    FDataLink->SetDataSource(dataSource);
    StateChange();
}

void TFieldControl::SetDataField(const QString& dataField) {
    FDataLink->SetFieldName(dataField);
    StateChange();
}

void TFieldControl::SetReadOnly(bool readOnly) {
    FDataLink->SetReadOnly(readOnly);
    StateChange();
}

bool TFieldControl::UserEdited(const std::function<void()>& restore) {
    if (!FDataLink->Editing()) {
        // Edit can fail with an exception or return without the link editing; either way Reset
        // shows the field's value again and the edit is refused.
        if (!RunReportingErrors([this] { FDataLink->Edit(); }) || !FDataLink->Editing()) {
            FDataLink->Reset();
            return false;
        }
        // Runs only when edit state was newly entered, since only then can the field's value have
        // replaced the user's text.
        restore();
    }
    FDataLink->Modified();
    return true;
}

bool TFieldControl::WritePendingText() {
    // Not editing means nothing is pending, so the answer is True without calling UpdateRecord.
    return !FDataLink->Editing() || RunReportingErrors([this] { FDataLink->UpdateRecord(); });
}

bool TFieldControl::FocusStays(const QFocusEvent& event) {
    return event.reason() == Qt::PopupFocusReason || event.reason() == Qt::ActiveWindowFocusReason;
}

void TFieldControl::TakeFocusBack() {
    // The cast finds the widget half of a control derived from a Qt widget and from this class;
    // without a widget nothing is scheduled.
    auto* control = dynamic_cast<QWidget*>(this);
    if (control != nullptr) {
        // A zero timer lets the focus change in progress finish first; with control as context,
        // the call is dropped if the control is destroyed before it runs.
        QTimer::singleShot(0, control, [control] { control->setFocus(Qt::OtherFocusReason); });
    }
}
