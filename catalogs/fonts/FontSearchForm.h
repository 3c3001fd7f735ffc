#pragma once

#include <vector>

#include <QMainWindow>

class QAction;
class QLabel;
class QPushButton;
class TDataSource;
class TDBEdit;
class TDBImage;
class TDBMemo;
class TDBNavigator;
class TTable;
class TwwTable;

namespace qlafont {

class TSingleInstanceGuard;

// The main window "Font search": one catalog font at a time with its name,
// description, sample and file name, a navigator, and the category buttons that
// filter the catalog.
class TFontSearchForm : public QMainWindow {
    Q_OBJECT
public:
    // The guard's lock name, the same in every copy of the program.
    inline static const QString RunOnceName = QStringLiteral("Quillara-Font-Search");

    // settingsFile holds the table password. Raises the database engine's error
    // when the catalog cannot be opened; a second copy of the program opens nothing
    // (ZVRunOnce1()->SecondInstance()).
    explicit TFontSearchForm(const QString& settingsFile, QWidget* parent = nullptr);
    ~TFontSearchForm() override;

    TTable* Table1() const { return FTable1; }
    TwwTable* wwTable1() const { return FwwTable1; }
    TDBEdit* DBEdit1() const { return FDBEdit1; }
    TDBMemo* DBMemo1() const { return FDBMemo1; }
    TDBImage* DBImage1() const { return FDBImage1; }
    TDBEdit* DBEdit2() const { return FDBEdit2; }
    TDBNavigator* DBNavigator1() const { return FDBNavigator1; }
    QLabel* Label5() const { return FLabel5; }
    TSingleInstanceGuard* ZVRunOnce1() const { return FZVRunOnce1; }
    // The category buttons in the order of CategoryButtons; the last is "All fonts".
    QPushButton* CategoryButton(std::size_t index) const { return FCategoryButtons.at(index); }
    QAction* AllFonts1() const { return FAllFonts1; }
    QAction* Grid1() const { return FGrid1; }
    QAction* Contents1() const { return FContents1; }

    // A category button's click: the catalog's filter and the status text.
    void CategoryClick(std::size_t index);
    void Exit1Click();
    void AllFonts1Click();
    void Grid1Click();
    void Contents1Click();
    void About1Click();

private:
    void FormCreate();
    QWidget* CreateRecordPanel();
    QWidget* CreateCategoryPanel();
    void CreateMenu();

    QString FSettingsFile;
    TTable* FTable1 = nullptr;
    TwwTable* FwwTable1 = nullptr;
    TDataSource* FDataSource1 = nullptr;
    TDBEdit* FDBEdit1 = nullptr;
    TDBMemo* FDBMemo1 = nullptr;
    TDBImage* FDBImage1 = nullptr;
    TDBEdit* FDBEdit2 = nullptr;
    TDBNavigator* FDBNavigator1 = nullptr;
    QLabel* FLabel5 = nullptr;
    std::vector<QPushButton*> FCategoryButtons;
    QAction* FAllFonts1 = nullptr;
    QAction* FGrid1 = nullptr;
    QAction* FContents1 = nullptr;
    TSingleInstanceGuard* FZVRunOnce1 = nullptr;
};

} // namespace qlafont
