#pragma once

#include "carddoc/CardLayout.h"
#include "foundation/dialogs/Dialog.h"

#include <memory>

#include <QString>

class QFrame;
class QLabel;
class TBitBtn;
class TBitmap;
class TCard;
class TDragListBox;
class TTemplate;
class TTextDisplay;

namespace brevanto {

class TPreviewPanel;

class TEditorHost;

inline constexpr int OpenTemplateHelpContext = 10011;
inline constexpr const char* SNoTemplateSelected = "There is no template selected.";
inline constexpr const char* SDeleteTemplate = "Delete the template with the description '%s'?";

// "Open Template": the templates of one document type by their descriptions,
// each shown with its preview picture, the thumbnail of its layout and its
// text; the user picks one (TemplateFile) or deletes templates.
class TOpenTemplateForm : public TDialog {
    Q_OBJECT
public:
    TOpenTemplateForm(TEditorHost& main, TCardCategory category, QWidget* parent = nullptr);
    ~TOpenTemplateForm() override;

    QLabel* DLabel = nullptr;
    TDragListBox* DescriptionList = nullptr;
    QLabel* TLabel = nullptr;
    TTextDisplay* CardText = nullptr;
    QLabel* SLabel = nullptr;
    QLabel* CardShape = nullptr;
    QLabel* FLabel = nullptr;
    QLabel* FileName = nullptr;
    TPreviewPanel* PPreview = nullptr;
    QLabel* PreviewImage = nullptr;
    QFrame* Shape = nullptr;
    QLabel* NoPreview = nullptr;
    TBitBtn* DeleteTemplate = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* Cancel = nullptr;
    TBitBtn* Help = nullptr;

    // The template read for the preview; null when none could be read.
    TCard* PreviewCard() const { return FPreviewCard.get(); }
    // After OK: the chosen template's file, spelled as it is on disk.
    const QString& TemplateFile() const { return FTemplateFile; }

    // Shows the selected template.
    void DescriptionListClick();
    void DeleteTemplateClick();
    bool CloseQuery() override;

private:
    // The catalogue entry of the selected item; null when none.
    TTemplate* SelectedTemplate() const;
    void ClearPreview();
    void Arrange();

    TEditorHost& FMain;
    std::unique_ptr<TCard> FPreviewCard;
    QString FTemplateFile;
};

// The template chooser while it is open; null otherwise.
extern TOpenTemplateForm* OpenTemplateForm;

} // namespace brevanto
