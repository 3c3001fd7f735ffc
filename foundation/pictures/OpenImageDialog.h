#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QToolButton;
class QWidget;
class TPMultiImage;
class TSilentPaintPanel;

inline constexpr const char* SOpenImageFilter =
    "All image file types|*.bmp;*.emf;*.jpg;*.jpeg;*.pcx;*.png;*.tga;*.tif;*.wmf|Windows Bitmap "
    "(*.bmp)|*.bmp|"
    "Windows Enhanced Metafile (*.emf)|*.emf|JPEG File Interchange Format (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
    "PC Paintbrush (*.pcx)|*.pcx|Portable Network Graphics (*.png)|*.png|Truevision Targa (*.tga)|*.tga|"
    "Tagged Image File Format (*.tif;*.tiff)|*.tif;*.tiff|Windows Metafile (*.wmf)|*.wmf;";
inline constexpr const char* SPictureLabel = "Picture:";
inline constexpr const char* SPictureDesc = " (%dx%d)";
inline constexpr const char* SPreviewHint = "Preview";
inline constexpr const char* SNoPicture = "(None)";

// The dialog that opens a picture: a file dialog with a preview panel beside the
// file list. The preview shows the selected file's picture (PCX files through
// LoadPCX, every other format through the image control) with its size; the
// preview button and a double click on the picture open it in a larger window.
class TOpenImageDialog : public QFileDialog {
    Q_OBJECT

public:
    explicit TOpenImageDialog(QWidget* parent = nullptr);

    // Pairs of description and patterns, all separated by "|"
    // ("PC Paintbrush (*.pcx)|*.pcx|...").
    const QString& Filter() const { return FFilter; }
    void SetFilter(const QString& filter);
    // Shows the dialog; true when a file was chosen.
    bool Execute();
    // The chosen file.
    QString FileName() const;

    // The selection moved to fileName: shows its picture, or "(None)".
    virtual void DoSelectionChange(const QString& fileName);
    // Opens the preview window with a copy of the picture.
    virtual void PreviewClick();

    // "desc|*.a;*.b|..." as Qt's name filters ("desc (*.a *.b)").
    static QStringList NameFilters(const QString& filter);

    QWidget* PicturePanel = nullptr;
    QLabel* PictureLabel = nullptr;
    QToolButton* PreviewButton = nullptr;
    TSilentPaintPanel* PaintPanel = nullptr;
    TPMultiImage* PaintBox = nullptr;

public:
    void done(int result) override;

private:
    void CreatePreviewPanel();
    // Loads the picture of an existing file into the image control; false when
    // it cannot be read.
    bool LoadPreview(const QString& fileName);
    void ShowPicture();
    void ShowNoPicture();

    QString FFilter;
    QString FLastSelection;
};
