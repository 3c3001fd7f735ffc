#pragma once

#include <QDialog>

class TDataSource;
class TwwDBGrid;
class TwwTable;

namespace qlafont {

// "Font Display": every catalog font with its sample, in a grid of tall rows.
class TSampleGridForm : public QDialog {
    Q_OBJECT
public:
    inline static constexpr int SampleRowHeightPercent = 643;

    // settingsFile holds the table password; raises the database engine's error
    // when the catalog cannot be opened.
    explicit TSampleGridForm(const QString& settingsFile, QWidget* parent = nullptr);

    TwwTable* wwTable1() const { return FwwTable1; }
    TwwDBGrid* wwDBGrid1() const { return FwwDBGrid1; }

    void ReturnToMain1Click();

private:
    void FormCreate();

    QString FSettingsFile;
    TwwTable* FwwTable1 = nullptr;
    TDataSource* FwwDataSource1 = nullptr;
    TwwDBGrid* FwwDBGrid1 = nullptr;
};

} // namespace qlafont
