#pragma once

#include "foundation/dialogs/Dialog.h"

#include <functional>
#include <memory>

#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class TBitBtn;
class TBitmap;
class TDTPImageDialog;
class TGraphic;
class TPMultiImage;
class TPictureObject;

inline constexpr const char* SNewPicture = "New Picture";

// The properties dialog of a picture ("Picture Object Properties"): shows the
// picture, chooses a new one, edits a bitmap, restores the object to the
// picture's own size and sets the centring. OK gives the object a copy of the
// picture shown.
class TPictureForm : public TDialog {
    Q_OBJECT
public:
    explicit TPictureForm(TPictureObject& object, QWidget* parent = nullptr);
    ~TPictureForm() override;

    // Shows the dialog for the object and applies it on OK; true then.
    static bool Edit(TPictureObject& object);

    // The picture shown; null when there is none.
    const TGraphic* ShownGraphic() const { return FShown.get(); }
    void SetShownGraphic(std::unique_ptr<TGraphic> graphic);
    // "&Restore to original size" shows while the picture's size differs from
    // the object's, "&Modify Picture..." for a bitmap that an editor can take.
    void UpdateVisibility();
    void NewClick();
    // A picture was chosen through "&New Picture...": OK places it into the
    // object's area.
    bool NewPictureChosen() const { return FNewPictureChosen; }
    void ModifyClick();
    TDTPImageDialog& ImageDialog() const { return *FImageDialog; }

    // Runs the open dialog; true when a file was chosen. Tests put their own in.
    std::function<bool(TDTPImageDialog& dialog)> RunImageDialog;
    // The bitmap editor "&Modify Picture..." opens: true when it changed the
    // bitmap. The image operations dialog unless another is put in; without
    // one the button stays hidden.
    static std::function<bool(TBitmap& bitmap, QWidget* parent)> BitmapEditor;

    QLabel* LPicture = nullptr;
    QFrame* PicturePanel = nullptr;
    TPMultiImage* Image = nullptr;
    QPushButton* New = nullptr;
    QPushButton* Modify = nullptr;
    QCheckBox* CRestore = nullptr;
    QCheckBox* CCenterH = nullptr;
    QCheckBox* CCenterV = nullptr;
    QCheckBox* Default = nullptr;
    TBitBtn* OK = nullptr;
    TBitBtn* Cancel = nullptr;
    TBitBtn* Help = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void ShowInImage();
    QString InitialFolder() const;

    TPictureObject& FObject;
    std::unique_ptr<TDTPImageDialog> FImageDialog;
    std::unique_ptr<TGraphic> FShown;
    bool FShownOnce = false;
    bool FNewPictureChosen = false;
};
