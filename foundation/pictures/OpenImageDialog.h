#pragma once

#include "foundation/pictures/PreviewPicture.h"

#include <functional>
#include <memory>

#include <QFileDialog>
#include <QString>
#include <QStringList>

template <typename T>
class QFutureWatcher;

class QCompleter;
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
//
// A picture is read and drawn for the preview on a worker thread, so that a slow
// one never holds up the window: the panel stays empty until the picture is
// ready, and shows it only when its file is still the one selected. Each preview
// has a thread of its own, so the next selection never waits for an earlier one;
// a preview still running when the selection moves on or the dialog is gone ends
// on its own and is dropped.
class TOpenImageDialog : public QFileDialog {
    Q_OBJECT

public:
    // Makes the preview of a file. It runs on a worker thread and must touch
    // nothing of the dialog; tests put a slower one in.
    using TPreviewLoader = std::function<TPreviewPicture(const QString& fileName)>;

    explicit TOpenImageDialog(QWidget* parent = nullptr);
    ~TOpenImageDialog() override;

    // Pairs of description and patterns, all separated by "|"
    // ("PC Paintbrush (*.pcx)|*.pcx|...").
    const QString& Filter() const { return FFilter; }
    void SetFilter(const QString& filter);
    // Shows the dialog; true when a file was chosen.
    bool Execute();
    // The chosen file.
    QString FileName() const;

    // The selection moved to fileName: starts making its preview, which shows its
    // picture, or "(None)", when it is ready.
    virtual void DoSelectionChange(const QString& fileName);
    // Whether the preview of the selected file is still being made.
    bool PreviewPending() const { return FPreviewPending; }
    // Opens the preview window with a copy of the picture.
    virtual void PreviewClick();

    // "desc|*.a;*.b|..." as Qt's name filters ("desc (*.a *.b)").
    static QStringList NameFilters(const QString& filter);

    QWidget* PicturePanel = nullptr;
    QLabel* PictureLabel = nullptr;
    QToolButton* PreviewButton = nullptr;
    TSilentPaintPanel* PaintPanel = nullptr;
    TPMultiImage* PaintBox = nullptr;
    TPreviewLoader PreviewLoader = TPreviewPicture::Load;

public:
    void done(int result) override;
    // The completion list of the file name box.
    QCompleter* NameCompleter() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreatePreviewPanel();
    void KeepCompletionWithTheDialog();
    void StartPreview(const QString& fileName);
    // The preview of fileName is ready; shown while fileName is still selected.
    void PreviewReady(const QString& fileName);
    void ShowPreview(const QString& fileName, const TPreviewPicture& preview);
    void ShowPicture();
    void ShowNoPicture();
    void ShowNothingYet();

    QString FFilter;
    QString FLastSelection;
    // The preview of the selected file; an earlier selection's is dropped with its
    // watcher, so its result never arrives.
    std::unique_ptr<QFutureWatcher<TPreviewPicture>> FPreview;
    bool FPreviewPending = false;
};
