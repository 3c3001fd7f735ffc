#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace orvessa {

// The phrase catalog's about box: the program's icon, product name and version,
// the maker, a link to the program's help page and an OK button.
class TPhraseAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TPhraseAboutBox(QWidget* parent = nullptr);

    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Maker;
    QLabel* WebLink;
    QPushButton* OKButton;
};

} // namespace orvessa
