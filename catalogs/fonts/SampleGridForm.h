#pragma once

#include <QDialog>

class TDataSource;
class TwwDBGrid;
class TwwTable;

namespace qlafont {

// "Font Display": every catalog font with its sample, in a grid of tall rows. The
// names' column is as wide as the longest name, the rows are tall enough for the
// tallest sample, and the samples' column fills the rest of the window's width,
// never narrower than the widest sample.
class TSampleGridForm : public QDialog {
    Q_OBJECT
public:
    inline static constexpr int SampleRowHeightPercent = 643;
    inline static constexpr int NameColumn = 0;
    inline static constexpr int SampleColumn = 1;

    // settingsFile holds the table password; raises the database engine's error
    // when the catalog cannot be opened.
    explicit TSampleGridForm(const QString& settingsFile, QWidget* parent = nullptr);

    TwwTable* wwTable1() const { return FwwTable1; }
    TwwDBGrid* wwDBGrid1() const { return FwwDBGrid1; }

    void ReturnToMain1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    // Sizes the columns and rows to the names and samples, and the window to them.
    void FitToContents();
    void StretchSampleColumn();
    // The width that shows both columns whole.
    int WidthShowingAll() const;

    QString FSettingsFile;
    TwwTable* FwwTable1 = nullptr;
    TDataSource* FwwDataSource1 = nullptr;
    TwwDBGrid* FwwDBGrid1 = nullptr;
    QObject* FGridViewport = nullptr;
    // The widest sample and the room around it.
    int FSampleWidth = 0;
};

} // namespace qlafont
