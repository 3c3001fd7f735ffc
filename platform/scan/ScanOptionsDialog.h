#pragma once

#include <sane/sane.h>

#include <QDialog>

class QFormLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// The device's own settings before a scan: every option of an open SANE device
// that the user may set and that is in effect, in the device's order and groups,
// each control named after its option ("resolution", "mode"). A change goes to the
// device at once; when the device answers that it changed other options, or
// refuses the value, the controls are read from the device anew. Scan accepts.
class TScanOptionsDialog : public QDialog {
    Q_OBJECT

public:
    TScanOptionsDialog(SANE_Handle device, const QString& title, QWidget* parent = nullptr);

    QScrollArea* Options = nullptr;
    // What the device said to the last change it refused.
    QLabel* Status = nullptr;
    QPushButton* ScanButton = nullptr;

private:
    void Build();
    void AddOption(QFormLayout* form, SANE_Int index, const SANE_Option_Descriptor& option);
    QWidget* NumberControl(SANE_Int index, const SANE_Option_Descriptor& option, SANE_Word value);
    QWidget* TextControl(SANE_Int index, const SANE_Option_Descriptor& option, const QByteArray& value);
    void SetOption(SANE_Int index, void* value);
    void SetWord(SANE_Int index, SANE_Word value);
    void SetText(SANE_Int index, const QString& text);
    void RebuildLater();

    SANE_Handle FDevice;
};
