#pragma once

#include <QDialog>

class QLabel;

namespace qlafont {

// The about box: the program's icon, name and version, its makers and an OK button.
class TFontAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TFontAboutBox(QWidget* parent = nullptr);

    QLabel* ProductName() const { return FProductName; }
    QLabel* Version() const { return FVersion; }

private:
    QLabel* FProductName = nullptr;
    QLabel* FVersion = nullptr;
};

} // namespace qlafont
