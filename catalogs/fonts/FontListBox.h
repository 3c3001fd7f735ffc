#pragma once

#include <functional>

#include <QListWidget>
#include <QStringList>

namespace qlafont {

enum class TFontType { ftScreen, ftPrinter, ftBoth };

// Where the font list takes its names from: the screen's fonts and the current
// printer's (tests give their own).
struct TFontSources {
    std::function<QStringList()> ScreenFonts;
    std::function<QStringList()> PrinterFonts;
    // The families fontconfig lists, and the fonts of the current printer.
    static TFontSources Installed();
};

// A sorted list of font names, each drawn in its own face: the screen's fonts
// that the printer lacks, the printer's that the screen lacks, or both lists
// without duplicates (FontType).
class TFontListBox : public QListWidget {
    Q_OBJECT
public:
    inline static const QString NoSelection = QStringLiteral("<none>");

    explicit TFontListBox(QWidget* parent = nullptr);

    TFontType FontType() const { return FFontType; }
    // Fills the list again.
    void SetFontType(TFontType fontType);
    // "<none>" when no item is selected.
    QString SelectedFont() const;
    // Selects the item of that name when there is one; otherwise the selection stays.
    void SetSelectedFont(const QString& name);

    const TFontSources& Sources() const { return FSources; }
    // Fills the list again from the new sources.
    void SetSources(TFontSources sources);

    // The names the list shows for a font type, sorted.
    static QStringList FontNames(TFontType fontType, const TFontSources& sources);

private:
    void FillList();

    TFontType FFontType = TFontType::ftScreen;
    TFontSources FSources;
};

} // namespace qlafont
