#pragma once

#include <array>
#include <memory>

#include <QMainWindow>
#include <QString>

class QAction;
class QFontDialog;
class QLabel;
class QMenu;
class QPushButton;
class TDBEdit;
class TDBMemo;
class TDBNavigator;
class TPrintDialog;
class TTable;
class TwwDataSource;
class TwwLocateDialog;
class TwwTable;

namespace orvessa {

// One keyword button: its caption, the filter it sets ("Keywords ='ann*'") and
// the status line it shows.
struct TKeywordButton {
    const char* Caption;
    const char* Filter;
    const char* Status;
};

inline constexpr int KeywordButtonCount = 17;
extern const std::array<TKeywordButton, KeywordButtonCount> KeywordButtons;

inline constexpr const char* SAllPhrasesSelected = "All phrases selected";

// The phrase catalog's main window: one phrase of the table "phrase.DB" (alias
// "brevlin") at a time with its keywords, a navigator, the keyword buttons that
// filter the table, and the commands that copy, print, restyle and locate the
// phrase. The table is only read. Creating the window opens the tables; their
// errors (a missing password setting, alias or table, a wrong password) are
// raised from the constructor.
class TPhraseForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TPhraseForm(QWidget* parent = nullptr);
    ~TPhraseForm() override;

    TDBMemo* DBMemo1 = nullptr;
    TDBEdit* DBEdit1 = nullptr;
    TDBNavigator* DBNavigator1 = nullptr;
    std::array<QPushButton*, KeywordButtonCount> KeywordButton{};
    QPushButton* AllPhrasesButton = nullptr;
    QLabel* Label1 = nullptr;
    QFontDialog* FontDialog1 = nullptr;
    TwwLocateDialog* wwLocateDialog1 = nullptr;

    QAction* Exit1 = nullptr;
    QAction* CopyPhrase1 = nullptr;
    QAction* PrintPhrase1 = nullptr;
    QAction* Font1 = nullptr;
    QAction* Locate1 = nullptr;
    QAction* Contents1 = nullptr;
    QAction* About1 = nullptr;

    TTable* Table1() const { return FTable1.get(); }
    TwwTable* wwTable1() const { return FwwTable1.get(); }
    TwwDataSource* wwDataSource1() const { return FwwDataSource1; }
    TPrintDialog& PrintDialog1() const { return *FPrintDialog1; }

    // The handlers of the buttons and menu commands.
    void KeywordButtonClick(int index);
    void AllPhrasesClick();
    void CopyPhraseClick();
    void PrintPhraseClick();
    void FontClick();
    void LocateClick();
    void ContentsClick();
    void AboutClick();
    void ExitClick();

    // The help context of a control or command (0: none).
    static int HelpContext(const QObject* object);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void CreateMenu();
    QWidget* CreateKeywordButtons();
    void SetUpLocateDialog();
    void FormCreate();
    QAction* AddCommand(QMenu* menu, const QString& caption, int helpContext, void (TPhraseForm::*handler)());
    void ShowHelpFor(const QObject* object);

    std::unique_ptr<TTable> FTable1;
    std::unique_ptr<TwwTable> FwwTable1;
    TwwDataSource* FwwDataSource1 = nullptr;
    std::unique_ptr<TPrintDialog> FPrintDialog1;
};

} // namespace orvessa
