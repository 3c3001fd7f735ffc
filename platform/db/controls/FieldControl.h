#pragma once

#include "platform/db/core/FieldDataLink.h"

#include <functional>
#include <memory>

class QFocusEvent;
class TDataSource;
class TField;

// What the controls that show one field of the current record share (edit,
// memo, image, text): the link to the field with its properties, and the steps
// of editing through it. A control derives from its Qt widget first and from
// this second, so that the link goes before the widget does.
class TFieldControl {
public:
    TDataSource* DataSource() const { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource* dataSource);
    const QString& DataField() const { return FDataLink->FieldName(); }
    void SetDataField(const QString& dataField);
    TField* Field() const { return FDataLink->Field(); }
    bool ReadOnly() const { return FDataLink->ReadOnly(); }
    void SetReadOnly(bool readOnly);

protected:
    TFieldControl();
    virtual ~TFieldControl();
    TFieldControl(const TFieldControl&) = delete;
    TFieldControl& operator=(const TFieldControl&) = delete;

    TFieldDataLink& DataLink() const { return *FDataLink; }

    // The field's value is to be shown again (another record, another field, a write).
    virtual void DataChange() = 0;
    // The link became active or inactive, or started or ended editing, or a
    // property changed that decides whether the field can be edited.
    virtual void StateChange() {}
    // The control is to write its text into the field.
    virtual void UpdateData() {}

    // The user changed the control's text. The data set is put into edit state
    // first; when that showed the field's value over the user's text (an empty
    // set inserts a record), restore puts the text back. Answers False, and shows
    // the field's value again, when the set cannot be edited.
    bool UserEdited(const std::function<void()>& restore);
    // Writes the text the user typed into the field; an error is shown and the
    // text kept. True when nothing is left to write.
    bool WritePendingText();
    // A context menu takes the focus for a moment only, and a window that is no
    // longer active keeps its focus control: neither leaves the control.
    static bool FocusStays(const QFocusEvent& event);
    // The text could not be written as the focus left: the control takes the
    // focus back once the focus change is done, so that the user corrects it.
    void TakeFocusBack();

private:
    std::unique_ptr<TFieldDataLink> FDataLink;
};
