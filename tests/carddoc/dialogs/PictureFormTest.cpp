// The picture properties dialog and its open-picture dialog: what shows when,
// choosing a picture, the jump buttons, restoring the picture's own size.
#include "carddoc/dialogs/PictureForm.h"

#include "carddoc/CardPage.h"
#include "carddoc/CardPanel.h"
#include "carddoc/dialogs/DTPImageDialog.h"
#include "carddoc/dialogs/ImageOperationsDialog.h"
#include "carddoc/dialogs/PictureFile.h"
#include "carddoc/objects/Picture.h"
#include "carddoc/objects/PicturePlacement.h"
#include "foundation/dialogs/BitBtn.h"
#include "foundation/utilities/FileNameRoutines.h"
#include "platform/gdi/Bitmap.h"
#include "platform/metafile/Metafile.h"
#include "tests/carddoc/CardTestSupport.h"
#include "tests/carddoc/objects/ObjectRecordTestSupport.h"
#include "tests/foundation/dialogs/DialogTestSupport.h"
#include "tests/support/DocumentsFolder.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Each test gets a card with a single picture object in its first panel, and the card is left
// unmodified. The static TPictureForm::BitmapEditor hook is copied when the fixture is built and
// put back in TearDown, so a test that replaces it cannot leak into the next.
class PictureFormTest : public CardModelTest {
protected:
    void SetUp() override {
        CardModelTest::SetUp();
        // The object is built here, its raw pointer kept, and ownership then moves into the card's
        // panel. Picture stays valid for as long as Card lives.
        auto owned = std::make_unique<TPictureObject>(false, false);
        Picture = owned.get();
        // The bounds 10..106 give a 96 x 96 object, the size the restore and placement tests
        // reason from.
        Picture->SetBounds(TRect{10, 10, 106, 106});
        Card.GetPage(0)->GetPanel(0)->Add(std::move(owned));
        // Adding the object marked the card modified; clearing it lets tests check that only an OK
        // sets it again.
        Card.SetModified(false);
    }
    void TearDown() override {
        TPictureForm::BitmapEditor = FSavedEditor;
        CardModelTest::TearDown();
    }
    // This registers what happens once the modal form shows: look runs first, then OK or Cancel is
    // clicked. It returns the result of TPictureForm::Edit, which these tests expect to be true
    // after OK and false after Cancel.
    bool Edit(std::function<void(TPictureForm&)> look, bool ok = true) {
        WhenFormShown<TPictureForm>(look,
                                    [ok](TPictureForm& form) { (ok ? form.OK : form.Cancel)->click(); });
        return TPictureForm::Edit(*Picture);
    }
    TCard Card{TCardLayout::CertificateLandscape, 1};
    TPictureObject* Picture = nullptr;

private:
    // A member initializer runs before SetUp and before any test body, so this copies the editor
    // that was in place before the test changed it.
    std::function<bool(TBitmap&, QWidget*)> FSavedEditor = TPictureForm::BitmapEditor;
};

TEST_F(PictureFormTest, RestoreShowsOnlyWhileTheSizesDiffer) {
    Picture->SetGraphic(std::make_unique<TMetafile>(GoodWmf()));
    TPictureForm form(*Picture);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Picture Object Properties"));
    EXPECT_EQ(form.HelpContext(), 10022);
    // The object is 96 x 96 hundredths, the picture 96 x 96 pixels.
    EXPECT_TRUE(form.CRestore->isHidden());
    // A 40 x 30 bitmap no longer matches the 96 x 96 object, so the restore box appears.
    form.SetShownGraphic(std::make_unique<TBitmap>(BmpOf(40, 30, 0xFF0000)));
    EXPECT_FALSE(form.CRestore->isHidden());
}

TEST_F(PictureFormTest, ModifyShowsForABitmapAndNeverForAMetafile) {
    // The stub stands in for the real editor: it swaps in a 2 x 2 bitmap and reports success, so
    // ModifyClick runs without opening any window.
    TPictureForm::BitmapEditor = [](TBitmap& bitmap, QWidget*) {
        bitmap = TBitmap(BmpOf(2, 2, 0x00FF00));
        return true;
    };
    TPictureForm form(*Picture);
    EXPECT_TRUE(form.Modify->isHidden());
    form.SetShownGraphic(std::make_unique<TBitmap>(BmpOf(4, 4, 0xFF0000)));
    EXPECT_FALSE(form.Modify->isHidden());
    form.ModifyClick();
    // A width of 2 shows that ModifyClick hands the shown bitmap to BitmapEditor and keeps what
    // the editor gave back.
    EXPECT_EQ(form.ShownGraphic()->Width(), 2);
    form.SetShownGraphic(std::make_unique<TMetafile>(GoodWmf()));
    EXPECT_TRUE(form.Modify->isHidden());
}

TEST_F(PictureFormTest, OKGivesTheObjectTheShownPictureAndRestoresItsSize) {
    Picture->SetGraphic(std::make_unique<TBitmap>(BmpOf(4, 4, 0xFF0000)));
    EXPECT_TRUE(Edit([](TPictureForm& form) {
        // The metafile is replaced by the bitmap shown after it; only the last graphic shown
        // reaches the object.
        form.SetShownGraphic(std::make_unique<TMetafile>(GoodWmf()));
        form.SetShownGraphic(std::make_unique<TBitmap>(BmpOf(50, 20, 0x0000FF)));
        form.CRestore->setChecked(true);
        form.CCenterH->setChecked(true);
        form.Default->setChecked(true);
    }));
    ASSERT_NE(Picture->Graphic(), nullptr);
    EXPECT_FALSE(Picture->IsMetafile());
    EXPECT_EQ(Picture->Graphic()->Width(), 50);
    // With restore checked, the bounds take the bitmap's 50 pixels of width; its 20 of height is
    // raised to 26.
    EXPECT_EQ(Picture->Bounds().Width(), 50);
    EXPECT_EQ(Picture->Bounds().Height(), 26); // at least the smallest size
    EXPECT_TRUE(Picture->CenterH);
    // Default being checked copies the centring choice into the picture defaults as well.
    EXPECT_TRUE(Main.ObjectDefaults.Picture.CenterHorizontally);
    EXPECT_TRUE(Card.Modified());
}

// "Restore to original size" applies whenever it is checked, also when the box
// has hidden itself since it was checked.
TEST_F(PictureFormTest, RestoreAppliesWheneverItIsChecked) {
    Picture->SetGraphic(std::make_unique<TBitmap>(BmpOf(4, 4, 0xFF0000)));
    EXPECT_TRUE(Edit([](TPictureForm& form) {
        form.SetShownGraphic(std::make_unique<TBitmap>(BmpOf(60, 40, 0x0000FF)));
        form.CRestore->setChecked(true);
        form.CRestore->setVisible(false);
    }));
    // The left and top stay at 10 while the width and height come from the 60 x 40 picture: 10 +
    // 60 = 70 and 10 + 40 = 50.
    EXPECT_EQ(Picture->Bounds(), (TRect{10, 10, 70, 50}));

    // Checked, then a picture of the object's own size: the box hides and the
    // object keeps that size.
    EXPECT_TRUE(Edit([](TPictureForm& form) {
        // The 90 x 80 picture differs from the object's present 60 x 40, so the box shows and can
        // be checked.
        form.SetShownGraphic(std::make_unique<TBitmap>(BmpOf(90, 80, 0x0000FF)));
        form.CRestore->setChecked(true);
        // This picture matches the object's own 60 x 40, so the box hides while staying checked,
        // and the bounds come out the same.
        form.SetShownGraphic(std::make_unique<TBitmap>(BmpOf(60, 40, 0x00FF00)));
        EXPECT_TRUE(form.CRestore->isHidden());
    }));
    EXPECT_EQ(Picture->Bounds(), (TRect{10, 10, 70, 50}));
}

// On Cancel the shown metafile, the Default box and vertical centring are all dropped. The
// defaults stay unset and the card stays as SetUp left it.
TEST_F(PictureFormTest, CancelLeavesTheObjectAsItWas) {
    Picture->SetGraphic(std::make_unique<TBitmap>(BmpOf(4, 4, 0xFF0000)));
    EXPECT_FALSE(Edit(
        [](TPictureForm& form) {
            form.SetShownGraphic(std::make_unique<TMetafile>(GoodWmf()));
            form.Default->setChecked(true);
            form.CCenterV->setChecked(true);
        },
        false));
    EXPECT_FALSE(Picture->IsMetafile());
    EXPECT_FALSE(Main.ObjectDefaults.Picture.CenterVertically);
    EXPECT_FALSE(Card.Modified());
}

// When the object has no graphic, Edit opens the New Picture dialog at once, as a child of the
// form, which is already visible. The Cancel click is queued so that it runs only after the open
// dialog's own loop has returned; the rejection then ends that loop, and Edit returns false.
TEST_F(PictureFormTest, WithoutAPictureTheOpenDialogComesAtOnce) {
    QString title;
    bool formShown = false;
    WhenModalShown([&](QWidget* dialog) {
        title = dialog->windowTitle();
        EXPECT_NE(qobject_cast<TDTPImageDialog*>(dialog), nullptr);
        // The picture form is the open dialog's parent; it ends once the open
        // dialog has.
        auto* form = qobject_cast<TPictureForm*>(dialog->parentWidget());
        ASSERT_NE(form, nullptr);
        formShown = form->isVisible();
        QMetaObject::invokeMethod(
            form, [form] { form->Cancel->click(); }, Qt::QueuedConnection);
        static_cast<QDialog*>(dialog)->reject();
    });
    EXPECT_FALSE(TPictureForm::Edit(*Picture));
    EXPECT_EQ(title, QStringLiteral("New Picture"));
    EXPECT_TRUE(formShown);
}

TEST_F(PictureFormTest, TheTexturesButtonReopensTheDialogInTheTexturesFolder) {
    Picture->SetGraphic(std::make_unique<TBitmap>(BmpOf(4, 4, 0xFF0000)));
    TPictureForm form(*Picture);
    QStringList requested;
    // RunImageDialog replaces the real modal run. Returning false means nothing was chosen on that
    // run.
    form.RunImageDialog = [&](TDTPImageDialog& dialog) {
        if (requested.isEmpty())
            dialog.TexturesButton->click();
        requested.append(dialog.RequestedFolder());
        return false;
    };
    form.NewClick();
    // Two entries show exactly one rerun: the first run records the Textures folder, and the
    // second, with no button clicked, records no request.
    EXPECT_EQ(requested, (QStringList{ProgramDirFile(QStringLiteral("Textures")), QString()}));
    EXPECT_EQ(form.ImageDialog().windowTitle(), QStringLiteral("New Picture"));
}

// The picture dialog starts in the user's documents folder (never the program
// folder), then where the last picture was found.
TEST_F(PictureFormTest, TheDialogStartsInTheDocumentsFolderThenWhereThePictureWasFound) {
    // documents.Path() is the folder the first run is expected to start in.
    const TDocumentsFolder documents;
    const QString wmf = Dir.WriteFile(QStringLiteral("shape.wmf"), GoodWmf());
    TPictureForm form(*Picture);
    QStringList startedIn;
    form.RunImageDialog = [&](TDTPImageDialog& dialog) {
        startedIn.append(dialog.directory().absolutePath());
        dialog.selectFile(wmf);
        return true;
    };
    form.NewClick();
    // The second run starts where the first run's file was found, and Main.Pictures records that
    // folder.
    form.NewClick();
    EXPECT_EQ(startedIn, (QStringList{documents.Path(), Dir.Path()}));
    EXPECT_EQ(Main.Pictures, Dir.Path());
}

TEST_F(PictureFormTest, AMissingDiscFolderIsAskedForOnceAndReported) {
    TPictureForm form(*Picture);
    int runs = 0;
    form.RunImageDialog = [&](TDTPImageDialog& dialog) {
        // BordersClick finds no borders folder. Both messages come from this one click: the first
        // asks for the disc, the second reports the failure.
        if (++runs == 1)
            dialog.BordersClick();
        return false;
    };
    form.NewClick();
    // A single run shows that the failed borders request does not bring the dialog back.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Messages.size(), 2);
    EXPECT_TRUE(
        Messages.value(0).startsWith(QStringLiteral("The borders were not found on the CD.  Please insert")));
    EXPECT_EQ(Messages.value(1), QStringLiteral("The borders were not found on the CD."));
}

TEST_F(PictureFormTest, AChosenFileBecomesTheShownPicture) {
    const QString wmf = Dir.WriteFile(QStringLiteral("shape.wmf"), GoodWmf());
    TPictureForm form(*Picture);
    form.RunImageDialog = [&](TDTPImageDialog& dialog) {
        dialog.selectFile(wmf);
        return true;
    };
    form.NewClick();
    // A chosen .wmf file is read as a TMetafile, and the Modify button hides as it does for any
    // metafile.
    ASSERT_NE(dynamic_cast<const TMetafile*>(form.ShownGraphic()), nullptr);
    EXPECT_TRUE(form.Modify->isHidden());
}

TEST_F(PictureFormTest, PictureFilesAreReadAsTheObjectKeepsThem) {
    const QByteArray bmp = BmpOf(3, 2, 0x123456);
    auto bitmap = ReadPictureFile(Dir.WriteFile(QStringLiteral("a.bmp"), bmp));
    // BMP and WMF files keep their bytes exactly as read. The PNG is turned into a graphic 5 wide,
    // and content that is not a picture throws Exception.
    EXPECT_EQ(static_cast<const TBitmap&>(*bitmap).Bytes(), bmp);
    auto metafile = ReadPictureFile(Dir.WriteFile(QStringLiteral("a.wmf"), GoodWmf()));
    EXPECT_EQ(static_cast<const TMetafile&>(*metafile).Bytes(), GoodWmf());
    QImage png(5, 4, QImage::Format_RGB32);
    png.fill(Qt::red);
    png.save(Dir.File(QStringLiteral("a.png")));
    auto fromPng = ReadPictureFile(Dir.File(QStringLiteral("a.png")));
    EXPECT_EQ(fromPng->Width(), 5);
    EXPECT_THROW(ReadPictureFile(Dir.WriteFile(QStringLiteral("no.png"), "not a picture")), Exception);
}

} // namespace

namespace {

// No test here replaces BitmapEditor, so the fixture's saved editor applies, and it opens
// TImageOperationsDialog on the shown bitmap.
TEST_F(PictureFormTest, ModifyOpensTheImageOperations) {
    TPictureForm form(*Picture);
    // A picture 3 wide and 2 high, its left column red.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(0, 1, qRgb(255, 0, 0));
    form.SetShownGraphic(std::make_unique<TBitmap>(TBitmap::FromImage(image)));
    ASSERT_FALSE(form.Modify->isHidden());
    WhenFormShown<TImageOperationsDialog>([](TImageOperationsDialog& dialog) { dialog.RotateRight->click(); },
                                          [](TImageOperationsDialog& dialog) { dialog.OK->click(); });
    form.Modify->click();
    const QImage turned = static_cast<const TBitmap&>(*form.ShownGraphic()).ToImage();
    // A quarter turn swaps the sides, so 3 x 2 becomes 2 x 3.
    ASSERT_EQ(turned.size(), QSize(2, 3));
    // A quarter turn to the right puts the left column on top.
    EXPECT_EQ(turned.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(turned.pixel(1, 0), qRgb(255, 0, 0));
    // The bottom row comes from the white right column.
    EXPECT_EQ(turned.pixel(0, 2), qRgb(255, 255, 255));
}

// The options behave as exclusive radio buttons: each check replaces the one before, and Apply
// works on the unchanged image every time. Invert gives cyan at (0, 0), the inverse of the
// original red, not of the rotated blue.
TEST(ImageOperationsDialogTest, EachOperation) {
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    TImageOperationsDialog dialog;
    dialog.FlipHorizontal->setChecked(true);
    // A horizontal flip of red, blue gives blue, red.
    EXPECT_EQ(dialog.Apply(image).pixel(0, 0), qRgb(0, 0, 255));
    dialog.Rotate180->setChecked(true);
    EXPECT_EQ(dialog.Apply(image).pixel(0, 0), qRgb(0, 0, 255));
    dialog.RotateLeft->setChecked(true);
    // A left turn of a 2 x 1 image gives 1 x 2, with the right pixel, blue, on top.
    EXPECT_EQ(dialog.Apply(image).size(), QSize(1, 2));
    EXPECT_EQ(dialog.Apply(image).pixel(0, 0), qRgb(0, 0, 255));
    dialog.Invert->setChecked(true);
    EXPECT_EQ(dialog.Apply(image).pixel(0, 0), qRgb(0, 255, 255));
    dialog.GreyScale->setChecked(true);
    const QRgb grey = dialog.Apply(image).pixel(0, 0);
    // Equal red and blue channels confirm that the pixel is grey.
    EXPECT_EQ(qRed(grey), qBlue(grey));
}

// This encodes the image into memory in the given format, giving the bytes a picture file of that
// kind would hold.
QByteArray FileOf(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture file of a format we read that cannot be read whole is damaged, and
// the message names it; only a format we do not read is unsupported.
TEST_F(PictureFormTest, ADamagedPictureFileIsReportedAsDamagedByName) {
    const QByteArray jpeg = FileOf(ImageAtResolution(200, 150, 96), "JPEG");
    // Its Huffman tables garbled.
    QByteArray garbled = jpeg;
    // This finds the marker of the tables the comment above refers to. The check below makes sure
    // it was found past the first byte, so the header before it stays intact.
    const qsizetype tables = garbled.indexOf(QByteArray("\xFF\xC4", 2));
    ASSERT_GT(tables, 0);
    // Forty bytes, from 5 to 44 past the marker, are overwritten with 0xFF.
    for (qsizetype i = tables + 5; i < tables + 45; ++i)
        garbled[i] = char(0xFF);
    const QByteArray png = FileOf(HalfSeeThroughImage(40, 30, qRgb(255, 0, 0)), "PNG");
    // Each verdict maps to one of the three messages checked below.
    enum TVerdict { Damaged, DamagedOrUnknownKind, Unsupported };
    struct Case {
        const char* Name;
        QByteArray Bytes;
        TVerdict Verdict;
    };
    const std::vector<Case> cases{
        {"cut.jpg", jpeg.left(jpeg.size() / 2), Damaged},
        {"garbled.jpg", garbled, Damaged},
        {"header only.jpeg", jpeg.left(20), Damaged},
        {"not a jpeg.jpg", "not a picture at all", Damaged},
        {"cut.png", png.left(png.size() - 20), Damaged},
        {"empty.png", QByteArray(), Damaged},
        {"cut.pcx", QByteArray("\x0A\x05\x01\x08", 4), DamagedOrUnknownKind},
        {"not a metafile.wmf", "not a picture at all", DamagedOrUnknownKind},
        {"empty.emf", QByteArray(), DamagedOrUnknownKind},
        {"unknown.xyz", "not a picture at all", Unsupported},
    };
    // Each case is written under its own name. A read that succeeds is a failure, and the message
    // must name the file with native separators.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = Dir.WriteFile(QString::fromUtf8(c.Name), c.Bytes);
        try {
            ReadPictureFile(file);
            ADD_FAILURE() << "read";
        } catch (const Exception& e) {
            const QString message = QString::fromUtf8(e.what());
            const QString named = QDir::toNativeSeparators(file);
            if (c.Verdict == Damaged)
                EXPECT_EQ(message, QStringLiteral("The picture file %1 is damaged: it cannot be read.").arg(named));
            else if (c.Verdict == DamagedOrUnknownKind)
                EXPECT_EQ(message,
                          QStringLiteral("The picture file %1 is damaged or of a kind this program cannot read.")
                              .arg(named));
            else
                EXPECT_EQ(message, QStringLiteral("Unsupported image format"));
        }
    }
    // The whole files read.
    EXPECT_EQ(ReadPictureFile(Dir.WriteFile(QStringLiteral("whole.jpg"), jpeg))->Width(), 200);
    EXPECT_EQ(ReadPictureFile(Dir.WriteFile(QStringLiteral("whole.png"), png))->Width(), 40);
}

// Chosen through "&New Picture...", a camera photo goes into the object's area
// with its proportions kept and at no more than 300 pixels an inch there;
// "&Restore to original size" then leaves it as it is.
TEST_F(PictureFormTest, ANewPictureGoesIntoTheObjectsAreaAtPrintResolution) {
    // The photo is a 3000 x 2000 JPEG, with proportions of 3 : 2.
    const QString file = Dir.WriteFile(QStringLiteral("photo.jpg"), FileOf(ImageAtResolution(3000, 2000, 72), "JPEG"));
    Picture->SetGraphic(std::make_unique<TBitmap>(BmpOf(4, 4, 0xFF0000)));
    EXPECT_TRUE(Edit([&](TPictureForm& form) {
        form.RunImageDialog = [&](TDTPImageDialog& dialog) {
            dialog.selectFile(file);
            return true;
        };
        form.NewClick();
        // Checking restore after NewClick does not bring back the photo's pixel size: the fitted
        // size stands.
        form.CRestore->setChecked(true);
    }));
    // The object was 96 x 96 at (10, 10).
    EXPECT_EQ(Picture->Bounds(), (TRect{10, 10, 106, 74}));
    ASSERT_NE(Picture->Graphic(), nullptr);
    // The photo is resampled to PlacedPicturePixelsPerInch over the 0.96 inch by 0.64 inch area.
    EXPECT_EQ(Picture->Graphic()->Width(), 96 * PlacedPicturePixelsPerInch / 100);
    EXPECT_EQ(Picture->Graphic()->Height(), 64 * PlacedPicturePixelsPerInch / 100);
    // A picture chosen before stays as it is shown.
    EXPECT_TRUE(Edit([](TPictureForm&) {}));
    EXPECT_EQ(Picture->Bounds(), (TRect{10, 10, 106, 74}));
}

} // namespace

