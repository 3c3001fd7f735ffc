#pragma once

#include <QDialog>

class QLabel;

// The about box: the program's icon, name and version, its makers and an OK button.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* ProductName() const { return FProductName; }
    QLabel* Version() const { return FVersion; }

private:
    QLabel* FProductName = nullptr;
    QLabel* FVersion = nullptr;
};
