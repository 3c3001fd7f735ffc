#pragma once

#include "platform/db/controls/FieldControl.h"

#include <QLabel>

// A label showing the display text of one field of the current record. With
// AutoSize it takes the size of its text whenever the text changes.
class TDBText : public QLabel, public TFieldControl {
    Q_OBJECT
public:
    explicit TDBText(QWidget* parent = nullptr);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);

protected:
    void DataChange() override;

private:
    bool FAutoSize = false;
};
