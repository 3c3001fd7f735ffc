/*
 * Main window of the phrase catalog. A read-only memo and edit show the current row of the phrase
 * table through FwwDataSource1, beside a navigator, keyword buttons that filter the table, and
 * menus for copying, printing, font, locating and help. The constructor creates the data source
 * first, then the controls, menus and locate dialog bound to it, and last FormCreate, which
 * registers the password and opens the tables. F1 help walks from the focused widget, or the
 * highlighted menu command, up its parents to the first nonzero help context; failing that, the
 * contents open.
 */
#include "catalogs/phrases/PhraseForm.h"

#include "catalogs/phrases/PhraseAboutBox.h"
#include "catalogs/phrases/PhraseSettings.h"
#include "catalogs/phrases/PrintWrap.h"
#include "platform/db/Session.h"
#include "platform/db/Table.h"
#include "platform/db/controls/DBEdit.h"
#include "platform/db/controls/DBMemo.h"
#include "platform/db/controls/DBNavigator.h"
#include "platform/db/controls/wwLocateDialog.h"
#include "platform/db/core/wwDataSource.h"
#include "platform/db/wwTable.h"
#include "platform/gdi/Canvas.h"
#include "platform/help/Help.h"
#include "platform/help/HelpContext.h"
#include "platform/printer/PrintDialog.h"
#include "platform/printer/Printer.h"
#include "platform/printer/PrinterTextFile.h"
#include "platform/rtl/EventBoundary.h"

#include <QAction>
#include <QFontDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvessa {

// One entry per keyword button, in button order: its caption, the filter set on the Keywords
// field, and the status text Label1 shows while that filter is active.
const std::array<TKeywordButton, KeywordButtonCount> KeywordButtons{{
    {"Anniversary", "Keywords ='ann*'", "Active phrase search: Anniversary"},
    {"Apology", "Keywords ='apology'", "Active phrase search: Apology"},
    {"Beauty", "Keywords ='beau*'", "Active phrase search: Beauty"},
    {"Birthday", "Keywords ='birth*'", "Active phrase search: Birthday"},
    {"Business", "Keywords ='busi*'", "Active phrase search: Business"},
    {"Christmas", "Keywords ='Chris*'", "Active phrase search: Christmas"},
    {"Education", "Keywords ='edu*'", "Active phrase search: Education"},
    {"Family", "Keywords ='fam*'", "Active phrase search: Family"},
    {"Friendship", "Keywords ='friend*'", "Active phrase search: Friendship"},
    {"Happiness", "Keywords ='hap*'", "Active phrase search: Happiness"},
    {"Humor", "Keywords ='humor'", "Active phrase search: Humor"},
    {"Life", "Keywords ='life'", "Active phrase search: Life"},
    {"Love", "Keywords ='love'", "Active phrase search: Love"},
    {"Money", "Keywords ='money'", "Active phrase search: Money"},
    {"Patriotic", "Keywords ='patr*'", "Active phrase search: Patriotic"},
    {"Religion", "Keywords ='religion'", "Active phrase search: Religion"},
    {"Sympathy", "Keywords ='symp*'", "Active phrase search: Sympathy"},
}};

namespace {

constexpr int PhraseHelp = 201;
constexpr int KeywordsHelp = 200;
// A single context shared by every keyword button. The menu commands pass their own contexts
// directly in CreateMenu.
constexpr int KeywordButtonHelp = 2000;
constexpr int AllPhrasesHelp = 2100;
constexpr int NavigatorHelp = 2200;

// The canvas font that prints like the control's font on screen.
void AssignScreenFont(TFont& target, const QFont& source) {
    TFont font;
    font.SetName(source.family());
    // QFont::pointSize() is -1 for a font sized in pixels. Then points are pixels × 72 /
    // TFont::DefaultPixelsPerInch, truncated; for example, at 96 pixels per inch, 20 pixels gives
    // 20 × 72 / 96 = 15 points.
    font.SetSize(source.pointSize() > 0 ? source.pointSize()
                                        : source.pixelSize() * 72 / TFont::DefaultPixelsPerInch);
    TFontStyles style;
    if (source.bold())
        style.Include(fsBold);
    if (source.italic())
        style.Include(fsItalic);
    if (source.underline())
        style.Include(fsUnderline);
    if (source.strikeOut())
        style.Include(fsStrikeOut);
    font.SetStyle(style);
    target.Assign(font);
}

} // namespace

TPhraseForm::TPhraseForm(QWidget* parent)
    : QMainWindow(parent), FPrintDialog1(std::make_unique<TPrintDialog>(this)) {
    setWindowTitle(QStringLiteral("Orvessa and Sentiments"));
    FTable1 = std::make_unique<TTable>();
    FwwTable1 = std::make_unique<TwwTable>();
    // Parented to the form, which deletes it. It must exist before CreateControls and
    // SetUpLocateDialog, which both bind to it.
    FwwDataSource1 = new TwwDataSource(this);
    CreateControls();
    CreateMenu();
    SetUpLocateDialog();
    // Called last because it writes Label1 and opens the tables. An exception from opening leaves
    // the constructor and reaches main.
    FormCreate();
}

TPhraseForm::~TPhraseForm() = default;

void TPhraseForm::CreateControls() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    // The memo and the edit are read-only views of the current row. The memo's stretch of 1 gives
    // it all the spare height.
    DBMemo1 = new TDBMemo(central);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(FwwDataSource1);
    DBMemo1->SetDataField(QStringLiteral("Phrase"));
    DBMemo1->SetReadOnly(true);
    DBMemo1->setToolTip(QStringLiteral("Phrase"));
    SetHelpContext(DBMemo1, PhraseHelp);
    layout->addWidget(DBMemo1, 1);

    DBEdit1 = new TDBEdit(central);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->SetDataSource(FwwDataSource1);
    DBEdit1->SetDataField(QStringLiteral("Keywords"));
    DBEdit1->SetReadOnly(true);
    SetHelpContext(DBEdit1, KeywordsHelp);
    layout->addWidget(DBEdit1);

    DBNavigator1 = new TDBNavigator(central);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->SetDataSource(FwwDataSource1);
    // Only the moving buttons are shown, since the tables are opened read-only.
    DBNavigator1->SetVisibleButtons(
        {TNavigateBtn::nbFirst, TNavigateBtn::nbPrior, TNavigateBtn::nbNext, TNavigateBtn::nbLast});
    DBNavigator1->SetHints({QStringLiteral("First selected phrase"),
                            QStringLiteral("Previous selected phrase"),
                            QStringLiteral("Next selected phrase"), QStringLiteral("Last selected phrase")});
    DBNavigator1->SetShowHint(true);
    SetHelpContext(DBNavigator1, NavigatorHelp);
    layout->addWidget(DBNavigator1);

    layout->addWidget(CreateKeywordButtons());

    Label1 = new QLabel(central);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);

    FontDialog1 = new QFontDialog(this);
    setCentralWidget(central);
    resize(520, 460);
}

// Lays the keyword buttons out six to a row, with All phrases in the next cell. With the 17 listed
// buttons, index 16 lands at row 2, column 4, and All phrases at row 17 / 6 = 2, column 17 % 6 =
// 5.
QWidget* TPhraseForm::CreateKeywordButtons() {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    constexpr int columns = 6;
    for (int index = 0; index < KeywordButtonCount; ++index) {
        auto* button = new QPushButton(QString::fromLatin1(KeywordButtons[index].Caption), panel);
        SetHelpContext(button, KeywordButtonHelp);
        connect(button, &QPushButton::clicked, this,
                [this, index] { RunEventHandler(this, [this, index] { KeywordButtonClick(index); }); });
        grid->addWidget(button, index / columns, index % columns);
        KeywordButton[index] = button;
    }
    AllPhrasesButton = new QPushButton(QStringLiteral("All phrases"), panel);
    SetHelpContext(AllPhrasesButton, AllPhrasesHelp);
    connect(AllPhrasesButton, &QPushButton::clicked, this,
            [this] { RunEventHandler(this, [this] { AllPhrasesClick(); }); });
    grid->addWidget(AllPhrasesButton, KeywordButtonCount / columns, KeywordButtonCount % columns);
    return panel;
}

// Adds a menu command whose member-function handler runs inside RunEventHandler, as every handler
// on this form does. A helpContext of 0 sets no context, so F1 falls back to the parents' context
// or to the contents.
QAction* TPhraseForm::AddCommand(QMenu* menu, const QString& caption, int helpContext,
                                 void (TPhraseForm::*handler)()) {
    QAction* action = menu->addAction(caption);
    if (helpContext != 0)
        SetHelpContext(action, helpContext);
    connect(action, &QAction::triggered, this,
            [this, handler] { RunEventHandler(this, [this, handler] { (this->*handler)(); }); });
    return action;
}

// Exit and About pass 0 and so have no help topic of their own.
void TPhraseForm::CreateMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    Exit1 = AddCommand(file, QStringLiteral("E&xit"), 0, &TPhraseForm::ExitClick);
    // "..." marks the commands that ask something in a dialog before they act.
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    CopyPhrase1 =
        AddCommand(edit, QStringLiteral("&Copy phrase to clipboard"), 2300, &TPhraseForm::CopyPhraseClick);
    PrintPhrase1 = AddCommand(edit, QStringLiteral("&Print phrase..."), 2500, &TPhraseForm::PrintPhraseClick);
    Font1 = AddCommand(edit, QStringLiteral("&Font..."), 2700, &TPhraseForm::FontClick);
    QMenu* search = menuBar()->addMenu(QStringLiteral("&Search"));
    Locate1 = AddCommand(search, QStringLiteral("&Locate..."), 2800, &TPhraseForm::LocateClick);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    Contents1 = AddCommand(help, QStringLiteral("&Contents"), 2900, &TPhraseForm::ContentsClick);
    About1 = AddCommand(help, QStringLiteral("&About"), 0, &TPhraseForm::AboutClick);
    // F1 on a highlighted command opens its topic.
    for (QMenu* menu : {file, edit, search, help})
        menu->installEventFilter(this);
}

// Shares the controls' data source, so a found phrase becomes the row they show. It searches
// Phrase for the text anywhere in it, ignoring case.
void TPhraseForm::SetUpLocateDialog() {
    wwLocateDialog1 = new TwwLocateDialog(this);
    wwLocateDialog1->SetCaption(QStringLiteral("Locate Phrase"));
    wwLocateDialog1->SetDataSource(FwwDataSource1);
    wwLocateDialog1->SetSearchField(QStringLiteral("Phrase"));
    wwLocateDialog1->SetMatchType(TTextMatch::mtPartialMatchAny);
    wwLocateDialog1->SetCaseSensitive(false);
    wwLocateDialog1->SetDefaultButton(TwwDefaultButton::dbFindNext);
    wwLocateDialog1->SetFieldSelection(TwwFieldSelection::fsAllFields);
    wwLocateDialog1->SetShowMessages(true);
}

void TPhraseForm::FormCreate() {
    Label1->setText(QString::fromLatin1(SAllPhrasesSelected));
    // The table is encrypted, so the password from the settings must be in the session before
    // either table opens.
    Session().AddPassword(ReadTablePassword());

    FTable1->SetDatabaseName(QStringLiteral("brevlin"));
    FTable1->SetTableName(QStringLiteral("phrase.DB"));
    FTable1->SetReadOnly(true);
    FTable1->Open();

    FwwTable1->SetDatabaseName(QStringLiteral("brevlin"));
    FwwTable1->SetTableName(QStringLiteral("phrase"));
    FwwTable1->SetReadOnly(true);
    // The keyword filters then ignore letter case.
    FwwTable1->SetFilterOptions(TFilterOption::foCaseInsensitive);
    FwwDataSource1->SetDataSet(FwwTable1.get());
    FwwTable1->Open();
}

// at() throws std::out_of_range for an index outside KeywordButtons. Filtering is switched off
// while the filter text changes and back on to apply it, so each keyword replaces the previous one
// rather than adding to it.
void TPhraseForm::KeywordButtonClick(int index) {
    const TKeywordButton& button = KeywordButtons.at(static_cast<std::size_t>(index));
    FwwTable1->SetFiltered(false);
    FwwTable1->SetFilter(QString::fromLatin1(button.Filter));
    FwwTable1->SetFiltered(true);
    Label1->setText(QString::fromLatin1(button.Status));
}

void TPhraseForm::AllPhrasesClick() {
    FwwTable1->SetFiltered(false);
    Label1->setText(QString::fromLatin1(SAllPhrasesSelected));
}

// Selects the whole memo first so that the entire phrase is copied, not only the part that was
// selected. The selection stays afterwards.
void TPhraseForm::CopyPhraseClick() {
    DBMemo1->selectAll();
    DBMemo1->copy();
}

// A cancelled print dialog prints nothing. Otherwise, the memo's lines go to the printer as text
// between Rewrite and CloseFile.
void TPhraseForm::PrintPhraseClick() {
    if (!FPrintDialog1->Execute())
        return;
    TPrinter& printer = Printer();
    TPrinterTextFile output(printer);
    output.Rewrite();
    TCanvas& canvas = printer.Canvas();
    // Must come before the wrapping below, which measures widths in the canvas font; this is also
    // how the memo's chosen font reaches the paper.
    AssignScreenFont(canvas.Font(), DBMemo1->font());
    // A line as wide on paper as on screen may be wider than the page: it goes on
    // in the lines below instead of running off the paper.
    const auto width = [&canvas](const QString& text) { return canvas.TextWidth(text); };
    for (const QString& line : DBMemo1->DisplayLines()) {
        for (const QString& printed : WrapToWidth(line, width, printer.PageWidth()))
            output.Writeln(printed);
    }
    output.CloseFile();
}

// The dialog opens on the memo's current font. Cancelling it leaves the memo unchanged.
void TPhraseForm::FontClick() {
    FontDialog1->setCurrentFont(DBMemo1->font());
    if (FontDialog1->exec() == QDialog::Accepted)
        DBMemo1->setFont(FontDialog1->selectedFont());
    DBEdit1->setFont(font());
}

void TPhraseForm::LocateClick() {
    wwLocateDialog1->Execute();
}

void TPhraseForm::ContentsClick() {
    OpenHelpContents();
}

void TPhraseForm::AboutClick() {
    TPhraseAboutBox aboutBox(this);
    aboutBox.exec();
}

void TPhraseForm::ExitClick() {
    close();
}

// Walks from object up through its parents and returns the first nonzero context, or 0 when none
// is found, including for null. For example, Exit has no context, so the walk goes on through its
// menu, the menu bar and the form.
int TPhraseForm::HelpContext(const QObject* object) {
    for (; object != nullptr; object = object->parent()) {
        const int context = ::HelpContext(object);
        if (context != 0)
            return context;
    }
    return 0;
}

void TPhraseForm::ShowHelpFor(const QObject* object) {
    const int context = HelpContext(object);
    if (context != 0)
        OpenHelpContext(context);
    else
        OpenHelpContents();
}

// Catches F1 in the watched menus. With a command highlighted, it shows that command's help and
// consumes the key so the menu does not act on it; otherwise the event goes on as usual.
bool TPhraseForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        const auto* menu = qobject_cast<QMenu*>(watched);
        if (menu != nullptr && menu->activeAction() != nullptr) {
            const QAction* action = menu->activeAction();
            RunEventHandler(this, [this, action] { ShowHelpFor(action); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// F1 anywhere else in the window asks for help on the focused widget. With no focus, HelpContext
// gets null, returns 0, and the contents open.
void TPhraseForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        RunEventHandler(this, [this] { ShowHelpFor(focusWidget()); });
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace orvessa
