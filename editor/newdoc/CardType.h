#pragma once

#include "carddoc/CardLayout.h"
#include "foundation/dialogs/Dialog.h"

#include <bitset>
#include <memory>

class QLabel;
class QListWidget;
class QListWidgetItem;
class TBitBtn;
class TCard;
class TDragListBox;

namespace brevanto {

class TEditorHost;

inline constexpr int CardTypeHelpContext = 10007;
inline constexpr const char* SCheckOneGroup = "You must check at least one item.";
inline constexpr const char* SUseTemplate = "Use a template?";

using TCardTypes = std::bitset<CardCategoryCount>;

// The type picker: the user chooses a document type, from the groups of types
// checked, and how to make it: blank in the type's layout, from a template of
// the type, or through the new-document wizard. The picker makes the card
// (NewCard) and closes with OK; Cancel makes nothing.
//
// Making it runs FormCreate: a picker that is left a single type decides alone,
// without being shown; ModalResult then tells how it ended (mrNone: it has not
// decided and is to be shown).
class TCardTypeForm : public TDialog {
    Q_OBJECT
public:
    // allowed: the types the list may show.
    explicit TCardTypeForm(TEditorHost& main, QWidget* parent = nullptr,
                           TCardTypes allowed = TCardTypes().set());
    ~TCardTypeForm() override;

    QLabel* PLabel = nullptr;
    TDragListBox* List = nullptr;
    QLabel* Image = nullptr;
    QLabel* CategoryLabel = nullptr;
    // The groups, each item checkable, its group's number as its data.
    QListWidget* CategoryList = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* UseWizard = nullptr;
    TBitBtn* UseTemplate = nullptr;
    TBitBtn* Cancel = nullptr;
    TBitBtn* Help = nullptr;

    TCardTypes AllowedTypes() const { return FAllowedTypes; }
    // The layout of the document to make.
    TCardLayout NewLayout() const { return FNewLayout; }
    // The card made; the caller takes it after OK.
    std::unique_ptr<TCard> TakeNewCard();
    // The card was read from a template.
    bool TemplateUsed() const { return FTemplateUsed; }
    // The chosen type; 0 when the list is empty.
    TCardCategory SelectedCategory() const;

    // Shows the picker unless it has decided already; the result is its
    // ModalResult.
    int Execute();

    void FormCreate();
    void FormDestroy();
    void FillTypeList();
    void AddCategory(TCardCategory type);
    void CategoryListClickCheck(QListWidgetItem* item);
    void ListClick();
    void OKClick();
    void UseTemplateClick();
    void UseWizardClick();

private:
    void Arrange();
    void FillCategoryList();
    void FitCategoryList();
    void DecideAlone();
    // Ends the picker with result, shown or not.
    void Finish(int result);

    TEditorHost& FMain;
    TCardTypes FAllowedTypes;
    TCardLayout FNewLayout = TCardLayout::BifoldVertical;
    std::unique_ptr<TCard> FNewCard;
    bool FTemplateUsed = false;
    bool FCheckingCategory = false;
};

// The type picker while it exists; null otherwise.
extern TCardTypeForm* CardTypeForm;

} // namespace brevanto
