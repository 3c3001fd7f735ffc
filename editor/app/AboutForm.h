#pragma once

#include <QDialog>

class QLabel;
class TBitBtn;

namespace brevanto {

inline constexpr const char* SVersionWord = "Version ";

// "About the Program": the program's title, icon and version.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    QLabel* ProgramName = nullptr;
    QLabel* Icon = nullptr;
    QLabel* Version = nullptr;
    QLabel* Picture = nullptr;
    TBitBtn* Close = nullptr;
};

} // namespace brevanto
