/*
 * Properties dialog of a picture object, working on a private copy FShown of the object's graphic.
 * New replaces the copy via the image dialog and ReadPictureFile, and Modify edits a bitmap copy
 * in place through BitmapEditor. After each change, ShowInImage and UpdateVisibility refresh the
 * preview and which buttons appear. On OK, done copies FShown back into the object. Edit, the
 * entry point, seeds the centring boxes, runs the dialog, then applies placement, size restoring
 * and centring and marks the card modified.
 */
#include "carddoc/dialogs/PictureForm.h"

#include "carddoc/Card.h"
#include "carddoc/MainFormServices.h"
#include "carddoc/ObjectDefaults.h"
#include "carddoc/dialogs/DTPImageDialog.h"
#include "carddoc/dialogs/ImageOperationsDialog.h"
#include "carddoc/dialogs/ObjectDialogButtons.h"
#include "carddoc/dialogs/PictureFile.h"
#include "carddoc/objects/Picture.h"
#include "carddoc/objects/PicturePlacement.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/gdi/Bitmap.h"
#include "platform/image/PMultiImage.h"
#include "platform/metafile/Metafile.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/UserFolders.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Replaceable at run time; while it is empty, Modify stays hidden and ModifyClick does nothing.
std::function<bool(TBitmap& bitmap, QWidget* parent)> TPictureForm::BitmapEditor =
    &TImageOperationsDialog::Edit;

namespace {

constexpr int PictureFormHelpContext = 10022;
constexpr int PictureFormWidth = 278;
constexpr int PictureFormHeight = 327;
constexpr int PictureImageSide = 117;

QCheckBox* NewCheckBox(QWidget* parent, const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromUtf8(name));
    return box;
}

// Repaints through whichever card form MainForm reports as active; without MainForm nothing is
// repainted.
void InvalidateOnWindow(TPictureObject& object) {
    if (TCardFormServices* form = MainForm ? MainForm->ActiveCardForm() : nullptr)
        form->InvalidateObject(&object);
}

} // namespace

TPictureForm::TPictureForm(TPictureObject& object, QWidget* parent)
    : TDialog(parent), FObject(object), FImageDialog(std::make_unique<TDTPImageDialog>(this)) {
    setWindowTitle(QStringLiteral("Picture Object Properties"));
    SetHelpContext(PictureFormHelpContext);
    resize(PictureFormWidth, PictureFormHeight);
    // NewClick runs the image dialog only through this member.
    RunImageDialog = [](TDTPImageDialog& dialog) { return dialog.Execute(); };

    auto* layout = new QVBoxLayout(this);
    LPicture = new QLabel(QStringLiteral("Picture:"), this);
    PicturePanel = new QFrame(this);
    PicturePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(PicturePanel);
    Image = new TPMultiImage(PicturePanel);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setFixedSize(PictureImageSide, PictureImageSide);
    panelLayout->addWidget(Image);
    New = new QPushButton(QStringLiteral("&New Picture..."), this);
    New->setObjectName(QStringLiteral("New"));
    Modify = new QPushButton(QStringLiteral("&Modify Picture..."), this);
    Modify->setObjectName(QStringLiteral("Modify"));
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(PicturePanel);
    auto* pictureButtons = new QVBoxLayout;
    pictureButtons->addWidget(New);
    pictureButtons->addWidget(Modify);
    pictureButtons->addStretch();
    pictureRow->addLayout(pictureButtons);
    CRestore = NewCheckBox(this, "CRestore", "&Restore to original size");
    CCenterH = NewCheckBox(this, "CCenterH", "Center Hori&zontally");
    CCenterV = NewCheckBox(this, "CCenterV", "Center &Vertically");
    layout->addWidget(LPicture);
    layout->addLayout(pictureRow);
    layout->addWidget(CRestore);
    layout->addWidget(CCenterH);
    layout->addWidget(CCenterV);

    const TObjectDialogButtons buttons = CreateObjectDialogButtons(this);
    Default = buttons.Default;
    OK = buttons.OK;
    Cancel = buttons.Cancel;
    Help = buttons.Help;
    layout->addWidget(buttons.Row);

    connect(New, &QPushButton::clicked, this, [this] { RunEventHandler(this, [this] { NewClick(); }); });
    connect(Modify, &QPushButton::clicked, this,
            [this] { RunEventHandler(this, [this] { ModifyClick(); }); });

    Default->setChecked(false);
    CRestore->setChecked(false);
    // An empty graphic counts as no picture: Restore and Modify stay hidden, and the first show
    // opens the file dialog.
    if (object.Graphic() && !object.Graphic()->Empty())
        FShown = TPictureObject::CopyGraphic(*object.Graphic());
    ShowInImage();
    UpdateVisibility();
}

TPictureForm::~TPictureForm() = default;

void TPictureForm::SetShownGraphic(std::unique_ptr<TGraphic> graphic) {
    FShown = std::move(graphic);
    ShowInImage();
    UpdateVisibility();
}

// The image control shows bitmaps: a metafile is shown drawn into one.
void TPictureForm::ShowInImage() {
    // Clearing first means a failure below leaves the control empty rather than showing the old
    // picture.
    Image->Clear();
    if (!FShown)
        return;
    try {
        if (const auto* metafile = dynamic_cast<const TMetafile*>(FShown.get()))
            Image->SetPicture(TBitmap::FromImage(metafile->ToImage(metafile->BoundedSize(PictureImageSide))));
        else
            Image->SetPicture(static_cast<const TBitmap&>(*FShown));
    } catch (const EInvalidGraphic&) {
        // A picture that cannot be drawn leaves the control empty.
    }
}

void TPictureForm::UpdateVisibility() {
    if (!FShown) {
        CRestore->setVisible(false);
        Modify->setVisible(false);
        return;
    }
    const TRect& bounds = FObject.Bounds();
    const TPoint ownSize = PictureOwnSize(*FShown);
    // Shown only when the picture's own size differs from the object's area, e.g. a 200x100
    // picture in a 150x75 area.
    CRestore->setVisible(ownSize.X != bounds.Width() || ownSize.Y != bounds.Height());
    Modify->setVisible(dynamic_cast<const TBitmap*>(FShown.get()) != nullptr && BitmapEditor != nullptr);
}

QString TPictureForm::InitialFolder() const {
    // The last picture folder is used when it still exists; otherwise the user's documents folder.
    const QString folder = MainForm ? MainForm->PictureFolder() : QString();
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    return UserDocumentsFolder();
}

void TPictureForm::NewClick() {
    TDTPImageDialog& dialog = *FImageDialog;
    dialog.setWindowTitle(QString::fromUtf8(SNewPicture));
    QString requested;
    for (;;) {
        dialog.setDirectory(requested.isEmpty() ? InitialFolder() : requested);
        // Clearing before each run keeps an earlier jump request from reopening the dialog
        // forever.
        dialog.ClearRequestedFolder();
        const bool chosen = RunImageDialog(dialog);
        // A jump button ended the dialog: it opens again in its folder.
        requested = dialog.RequestedFolder();
        // A jump is checked before the dialog's own answer, so a jump reopens the dialog even when
        // it did not report a choice.
        if (!requested.isEmpty())
            continue;
        if (!chosen)
            return;
        break;
    }
    update();
    // If ReadPictureFile raises, FShown, FNewPictureChosen and the picture folder are left
    // unchanged.
    SetShownGraphic(ReadPictureFile(dialog.FileName()));
    FNewPictureChosen = true;
    // The next picture is looked for where this one was found.
    if (MainForm)
        MainForm->SetPictureFolder(QFileInfo(dialog.FileName()).absolutePath());
}

void TPictureForm::ModifyClick() {
    auto* bitmap = dynamic_cast<TBitmap*>(FShown.get());
    if (!bitmap || !BitmapEditor)
        return;
    // The bitmap is edited inside FShown only; the object changes only when OK copies it back.
    if (BitmapEditor(*bitmap, this)) {
        ShowInImage();
        UpdateVisibility();
    }
}

void TPictureForm::showEvent(QShowEvent* event) {
    TDialog::showEvent(event);
    // Only the first show can open the file dialog by itself.
    if (FShownOnce)
        return;
    FShownOnce = true;
    // Without a picture the open dialog comes at once.
    if (!FShown)
        QMetaObject::invokeMethod(
            this, [this] { RunEventHandler(this, [this] { NewClick(); }); }, Qt::QueuedConnection);
}

void TPictureForm::done(int result) {
    TDialog::done(result);
    // Nothing is copied unless the dialog closed with OK.
    if (ModalResult() == mrNone || result != mrOk)
        return;
    if (FShown)
        FObject.SetGraphic(TPictureObject::CopyGraphic(*FShown));
    // Only the two centring choices become defaults, and only when Default is checked.
    if (Default->isChecked() && MainForm) {
        MainForm->Defaults().Picture.CenterHorizontally = CCenterH->isChecked();
        MainForm->Defaults().Picture.CenterVertically = CCenterV->isChecked();
    }
}

bool TPictureForm::Edit(TPictureObject& object) {
    TPictureForm form(object);
    // The boxes take the object's current centring before the dialog is shown.
    form.CCenterH->setChecked(object.CenterH);
    form.CCenterV->setChecked(object.CenterV);
    if (form.ShowModal() != mrOk)
        return false;
    // The old area is repainted before the changes and the new one after, so both the place the
    // picture leaves and the place it takes are redrawn.
    InvalidateOnWindow(object);
    // A new picture goes into the object's area, with its proportions kept.
    if (form.NewPictureChosen() && object.Graphic())
        object.PlaceGraphic(TPictureObject::CopyGraphic(*object.Graphic()), object.Bounds());
    // Checked is enough: a box that hid itself when the sizes came to agree
    // still restores the size of the picture the object now holds.
    if (form.CRestore->isChecked())
        object.SetBounds(object.OriginalSizeBounds());
    object.CenterH = form.CCenterH->isChecked();
    object.CenterV = form.CCenterV->isChecked();
    // Realigns after the centring flags are set, so the new flags take effect.
    object.Realign();
    InvalidateOnWindow(object);
    if (TCard* card = object.GetCard())
        card->SetModified(true);
    return true;
}
