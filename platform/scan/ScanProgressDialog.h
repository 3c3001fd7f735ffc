#pragma once

#include <functional>

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// Shows how far a scan is while it runs on its own thread. Cancel (the button,
// Escape or closing the window) asks the scan to stop; the dialog stays until the
// scan has ended and Finish closes it.
class TScanProgressDialog : public QDialog {
    Q_OBJECT

public:
    explicit TScanProgressDialog(QWidget* parent = nullptr);

    // Called once when the user cancels.
    std::function<void()> OnCancel;

    // percent of the image, -1 while its size is unknown.
    void SetProgress(int percent);
    void Finish();

    QLabel* Message = nullptr;
    QProgressBar* Progress = nullptr;
    QPushButton* CancelButton = nullptr;

    void reject() override;

private:
    bool FFinished = false;
};
