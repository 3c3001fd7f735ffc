#pragma once

#include <array>

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace qlafont {

class TFontListBox;

// "Master installed font display": the fonts installed for the screen, the
// printer or both, each name in its own face, with their number.
class TInstalledFontsForm : public QDialog {
    Q_OBJECT
public:
    inline static const char* const SFontsAvailable = " fonts available";

    explicit TInstalledFontsForm(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1() const { return FRadioGroup1; }
    QRadioButton* FontTypeButton(int index) const {
        return FFontTypeButtons.at(static_cast<std::size_t>(index));
    }
    TFontListBox* ZVFontListBox1() const { return FZVFontListBox1; }
    QLabel* Label1() const { return FLabel1; }

    // The chosen font type (0 screen, 1 printer, 2 both) fills the list and shows its count.
    void RadioGroup1Click(int index);
    void ReturnToMain1Click();

private:
    QGroupBox* FRadioGroup1 = nullptr;
    QButtonGroup* FFontTypes = nullptr;
    std::array<QRadioButton*, 3> FFontTypeButtons{};
    TFontListBox* FZVFontListBox1 = nullptr;
    QLabel* FLabel1 = nullptr;
};

} // namespace qlafont
