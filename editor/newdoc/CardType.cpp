/*
 * Lists the document types of the groups checked in a second list, enables the ways of making the
 * chosen type, and makes the card on the path the user takes. The constructor wires the signals
 * and runs FormCreate, which fills both lists from the settings file and, when only one type is
 * left, takes a path at once without being shown. The template and wizard paths hide the picker
 * and set mrCancel first; every path sets mrOk only after its card is made, and the caller then
 * takes it with TakeNewCard. The destructor writes the group checks back to the settings file, and
 * the global CardTypeForm points to the picker while it exists.
 */
#include "editor/newdoc/CardType.h"

#include "carddoc/Card.h"
#include "carddoc/TemplateTable.h"
#include "editor/commands/EditorHost.h"
#include "editor/common/ButtonRow.h"
#include "editor/common/DocumentWord.h"
#include "editor/newdoc/CardCategories.h"
#include "editor/newdoc/NewDocumentWizard.h"
#include "editor/newdoc/OpenTemp.h"
#include "editor/newdoc/OpenWizardGuard.h"
#include "editor/newdoc/WizardDocument.h"
#include "editor/newdoc/WizardSheet.h"
#include "editor/settings/EditorSettings.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/DragListBox.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/utilities/StringRoutines.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/ini/MemIniFile.h"
#include "platform/printer/Printer.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QScrollBar>
#include <QVBoxLayout>

namespace brevanto {

TCardTypeForm* CardTypeForm = nullptr;

namespace {

constexpr int CardTypeWidth = 367;
constexpr int CardTypeHeight = 379;
constexpr int TypeListLines = 21;

} // namespace

TCardTypeForm::TCardTypeForm(TEditorHost& main, QWidget* parent, TCardTypes allowed)
    : TDialog(parent), FMain(main), FAllowedTypes(allowed) {
    // Set before FormCreate runs, so the pointer already names this picker during a decision taken
    // inside the constructor.
    CardTypeForm = this;
    setWindowTitle(QStringLiteral("Card Type"));
    SetHelpContext(CardTypeHelpContext);
    PLabel = new QLabel(QStringLiteral("&Pick the type of card to create:"), this);
    List = new TDragListBox(this);
    List->setObjectName(QStringLiteral("List"));
    List->SetLines(TypeListLines);
    PLabel->setBuddy(List);
    Image = new QLabel(this);
    Image->setAlignment(Qt::AlignCenter);
    Image->setMinimumSize(96, 96);
    CategoryLabel = new QLabel(QStringLiteral("&Show document types:"), this);
    CategoryList = new QListWidget(this);
    CategoryList->setObjectName(QStringLiteral("CategoryList"));
    CategoryLabel->setBuddy(CategoryList);
    OK = new TOKButton(this);
    OK->setText(QStringLiteral("&Blank card"));
    UseWizard = new TBitBtn(this);
    UseWizard->setText(QStringLiteral("Use &Wizard..."));
    UseTemplate = new TBitBtn(this);
    UseTemplate->setText(QStringLiteral("Use &Template..."));
    Cancel = new TCancelButton(this);
    Help = new THelpButton(this);
    Arrange();
    resize(CardTypeWidth, CardTypeHeight);

    List->OnClick = [this](QObject*) { ListClick(); };
    // itemChanged fires on every check change. The initial checks set in FillCategoryList are made
    // with signals blocked, so they do not come here.
    connect(CategoryList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        RunEventHandler(this, [=, this] { CategoryListClickCheck(item); });
    });
    connect(OK, &QPushButton::clicked, this, [this] { RunEventHandler(this, [this] { OKClick(); }); });
    connect(UseWizard, &QPushButton::clicked, this,
            [this] { RunEventHandler(this, [this] { UseWizardClick(); }); });
    connect(UseTemplate, &QPushButton::clicked, this,
            [this] { RunEventHandler(this, [this] { UseTemplateClick(); }); });
    // Runs last, after every connection, because a single type is decided here and its path needs
    // the buttons and lists set up.
    FormCreate();
}

TCardTypeForm::~TCardTypeForm() {
    RunEventHandler(this, [this] { FormDestroy(); });
    // Cleared only when it still points to this picker.
    if (CardTypeForm == this)
        CardTypeForm = nullptr;
}

// The types on the left; the chosen type's picture, the groups and the ways to
// make the document on the right.
void TCardTypeForm::Arrange() {
    auto* left = new QVBoxLayout;
    left->addWidget(PLabel);
    left->addWidget(List, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(Image, 0, Qt::AlignHCenter);
    right->addStretch(1);
    right->addWidget(CategoryLabel);
    right->addWidget(CategoryList);
    for (QWidget* button :
         {static_cast<QWidget*>(OK), static_cast<QWidget*>(UseWizard), static_cast<QWidget*>(UseTemplate),
          static_cast<QWidget*>(Cancel), static_cast<QWidget*>(Help)})
        right->addWidget(button);
    CategoryList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CategoryList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
}

std::unique_ptr<TCard> TCardTypeForm::TakeNewCard() {
    return std::move(FNewCard);
}

TCardCategory TCardTypeForm::SelectedCategory() const {
    const int index = List->ItemIndex();
    // The list item's object holds the type number stored by AddCategory.
    return index < 0 ? TCardCategory(0) : TCardCategory(List->Objects(index).toInt());
}

int TCardTypeForm::Execute() {
    // A picker that decided in FormCreate already has a result and is not shown.
    if (ModalResult() == mrNone)
        ShowModal();
    return ModalResult();
}

void TCardTypeForm::FormCreate() {
    const QString word = QString::fromUtf8(SDocumentWord);
    // The word "card" in the button, the prompt and the title is replaced by SDocumentWord, in
    // lower case for the first two.
    OK->setText(ReplaceAll(OK->text(), QStringLiteral("card"), word.toLower()));
    PLabel->setText(ReplaceAll(PLabel->text(), QStringLiteral("card"), word.toLower()));
    setWindowTitle(ReplaceAll(windowTitle(), QStringLiteral("Card"), word));
    FillCategoryList();
    FitCategoryList();
    if (CategoryList->count() == 1) {
        CategoryList->item(0)->setCheckState(Qt::Checked);
        CategoryList->hide();
        CategoryLabel->hide();
    }
    FillTypeList();
    // FillTypeList ends in ListClick, so the enabled states that DecideAlone reads already match
    // the single type.
    if (List->Count() == 1)
        DecideAlone();
}

// The standard types and the photo sheets of the measurement system in use; the
// NCR types are not offered.
// The groups show whole, without scrolling.
void TCardTypeForm::FitCategoryList() {
    const int frame = 2 * CategoryList->frameWidth();
    // The frame width counts twice, for the top and bottom frame, plus each row's height: two rows
    // of 18 with a frame width of 1 give 38.
    int height = frame;
    for (int i = 0; i < CategoryList->count(); ++i)
        height += CategoryList->sizeHintForRow(i);
    CategoryList->setFixedHeight(height);
    CategoryList->setMinimumWidth(CategoryList->sizeHintForColumn(0) + frame);
    // Every type's name shows whole, whichever groups are shown.
    int widest = 0;
    for (int type = 0; type < CardCategoryCount; ++type)
        widest = std::max(widest, List->fontMetrics().horizontalAdvance(CategoryName(TCardCategory(type))));
    // The width is the widest name over all types, plus both frames, a vertical scroll bar and 8
    // spare pixels, so the list keeps one width when groups are checked or unchecked.
    List->setMinimumWidth(widest + 2 * List->frameWidth() + List->verticalScrollBar()->sizeHint().width() + 8);
}

void TCardTypeForm::FillCategoryList() {
    // Blocked so the items added and checked here do not call CategoryListClickCheck.
    const QSignalBlocker quiet(CategoryList);
    const int photoGroup = MetricMeasure ? KodakMetricTypesGroup : KodakTypesGroup;
    for (int group : {StandardTypesGroup, photoGroup}) {
        auto* item = new QListWidgetItem(QString::fromUtf8(CategoryGroups[group].Name), CategoryList);
        // The group's number, which FillTypeList reads to find its range.
        item->setData(Qt::UserRole, group);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    }
    // Every group is checked by default; these values are used when the settings file cannot be
    // read.
    QList<bool> checks(CategoryList->count(), true);
    try {
        TMemIniFile ini(FMain.IniFileName());
        checks = ReadCategoryChecks(ini, CategoryList->count());
    } catch (const Exception&) {
        // A settings file that cannot be read shows every group.
    }
    for (int i = 0; i < CategoryList->count(); ++i)
        CategoryList->item(i)->setCheckState(checks[i] ? Qt::Checked : Qt::Unchecked);
}

void TCardTypeForm::FormDestroy() {
    QList<bool> checks;
    for (int i = 0; i < CategoryList->count(); ++i)
        checks.append(CategoryList->item(i)->checkState() == Qt::Checked);
    TMemIniFile ini(FMain.IniFileName());
    WriteCategoryChecks(ini, checks);
    ini.UpdateFile();
}

// A single type: the wizard makes it, unless it offers none (forms, photo
// sheets): then a template when the user wants one, else a blank document.
void TCardTypeForm::DecideAlone() {
    hide();
    if (UseWizard->isEnabled()) {
        UseWizardClick();
        return;
    }
    // The user is asked only when a template of the type exists. A no falls through to a blank
    // document when one is allowed; when nothing can be made, the picker ends cancelled.
    if (UseTemplate->isEnabled() && Confirm(QString::fromUtf8(SUseTemplate)))
        UseTemplateClick();
    else if (OK->isEnabled())
        OKClick();
    else
        Finish(mrCancel);
}

void TCardTypeForm::FillTypeList() {
    List->clear();
    for (int i = 0; i < CategoryList->count(); ++i) {
        // Unchecked groups add none of their types.
        if (CategoryList->item(i)->checkState() != Qt::Checked)
            continue;
        const TCategoryGroup& group = CategoryGroups[CategoryList->item(i)->data(Qt::UserRole).toInt()];
        for (int type = group.First; type <= group.Last; ++type) {
            // Only types in the allowed set are listed, in group and number order.
            if (FAllowedTypes.test(size_t(type)))
                AddCategory(TCardCategory(type));
        }
    }
    if (List->Count() > 0)
        List->SetItemIndex(0);
    // Called even for an empty list, so the picture is cleared and every way to make a document is
    // disabled.
    ListClick();
}

void TCardTypeForm::AddCategory(TCardCategory type) {
    List->AddItem(CategoryName(type), int(type));
}

void TCardTypeForm::CategoryListClickCheck(QListWidgetItem* item) {
    if (FCheckingCategory)
        return;
    // Set while checking because setCheckState below changes the item again and would re-enter
    // this handler.
    FCheckingCategory = true;
    bool anyChecked = false;
    for (int i = 0; i < CategoryList->count(); ++i)
        anyChecked = anyChecked || CategoryList->item(i)->checkState() == Qt::Checked;
    // The user unchecked the last checked group, so the item is checked again after the message.
    if (!anyChecked) {
        InformationBox(QString::fromUtf8(SCheckOneGroup));
        item->setCheckState(Qt::Checked);
    }
    FCheckingCategory = false;
    FillTypeList();
}

void TCardTypeForm::ListClick() {
    const bool any = List->Count() > 0;
    // With an empty list this is 0, but the false value of any keeps the picture empty and the
    // buttons off.
    const TCardCategory type = SelectedCategory();
    Image->setPixmap(any ? QPixmap::fromImage(CategoryBitmap(type)) : QPixmap());
    OK->setEnabled(any && BlankAllowed(type));
    // The wizard also needs the host to be able to create one.
    UseWizard->setEnabled(any && WizardAllowed(type) && FMain.CreatesNewDocumentWizard());
    const TTemplateTable* templates = FMain.TemplateTable();
    // Enabled only when a template table exists and holds at least one template of the type.
    UseTemplate->setEnabled(any && templates && templates->GetCategoryCount(type) > 0);
    // Each selection resets the layout to the type's starting one; the wizard path may replace it.
    FNewLayout = CategoryLayouts[type];
}

void TCardTypeForm::Finish(int result) {
    SetModalResult(result);
    // A picker hidden by a path it took leaves its modal loop with this result.
    setResult(result);
}

void TCardTypeForm::OKClick() {
    // A blank card of the type, in the layout ListClick chose.
    FNewCard = std::make_unique<TCard>(FNewLayout, SelectedCategory());
    Finish(mrOk);
}

// The chosen template is read without a window; a template that cannot be read
// is reported (OpenDocumentWindowless) and nothing is made.
void TCardTypeForm::UseTemplateClick() {
    hide();
    // mrCancel is set first, so leaving the chooser, or a template that cannot be read, ends the
    // picker cancelled.
    Finish(mrCancel);
    QString templateFile;
    {
        // The chooser's parent is the picker's parent, since the picker is hidden. The chooser is
        // destroyed at the end of this block, before the template is read.
        TOpenTemplateForm chooser(FMain, SelectedCategory(), parentWidget());
        if (chooser.ShowModal() != mrOk)
            return;
        templateFile = chooser.TemplateFile();
    }
    FNewCard = FMain.OpenDocumentWindowless(templateFile);
    if (!FNewCard)
        return;
    FTemplateUsed = true;
    Finish(mrOk);
}

void TCardTypeForm::UseWizardClick() {
    hide();
    Finish(mrCancel);
    const TCardCategory type = SelectedCategory();
    std::unique_ptr<TNewDocumentWizard> wizard = FMain.CreateNewDocumentWizard(type, false);
    // A null wizard leaves the picker cancelled.
    if (!wizard)
        return;
    // Kept until the method returns, over the wizard's whole run and the making of the document.
    TOpenWizardGuard open(FMain, wizard.get());
    if (!wizard->Execute())
        return;
    const TWizardAnswers answers = wizard->Answers();
    // The type's starting layout from ListClick is kept wherever the answers do not choose one.
    FNewLayout = WizardLayout(type, answers, FNewLayout);
    QStringList messages;
    FNewCard = BuildWizardDocument(type, FNewLayout, answers, &messages,
                                   WizardSheet(*wizard, FNewLayout, Printer()));
    // The result is set before the messages are shown one by one in error boxes.
    Finish(mrOk);
    // The document goes on without what it could not connect.
    for (const QString& message : messages)
        ErrorBox(message);
}

} // namespace brevanto
