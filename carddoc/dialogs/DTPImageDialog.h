#pragma once

#include "foundation/pictures/OpenImageDialog.h"

#include <QString>

class QPushButton;

inline constexpr const char* SGoToBorders = "Go to &borders";
inline constexpr const char* SGoToClipArt = "Go to &clip art";
inline constexpr const char* SGoToTextures = "Go to te&xtures";
inline constexpr const char* SInsertBordersCD =
    "The borders were not found on the CD.  Please insert the CD with the borders into the %s: drive, and "
    "then press OK to continue.";
inline constexpr const char* SBordersNotFound = "The borders were not found on the CD.";
inline constexpr const char* SInsertClipArtCD =
    "The clip art was not found on the CD.  Please insert the CD with the clip art into the %s: drive, and "
    "then press OK to continue.";
inline constexpr const char* SClipArtNotFound = "The clip art was not found on the CD.";

// The open-picture dialog of the picture object, with three buttons under its
// preview that jump to the disc's "Borders" and "Clip Art" folders and to the
// program's "Textures" folder: a jump ends the dialog with RequestedFolder set,
// and its user opens it again there.
class TDTPImageDialog : public TOpenImageDialog {
    Q_OBJECT
public:
    explicit TDTPImageDialog(QWidget* parent = nullptr);

    // The folder a jump button asked for; empty when the dialog ended otherwise.
    const QString& RequestedFolder() const { return FRequestedFolder; }
    void ClearRequestedFolder() { FRequestedFolder.clear(); }

    void BordersClick();
    void ClipArtClick();
    void TexturesClick();

    QPushButton* BordersButton = nullptr;
    QPushButton* ClipArtButton = nullptr;
    QPushButton* TexturesButton = nullptr;

private:
    // The disc's folder of the name, asked for once more when it is missing.
    void JumpToDiscFolder(const QString& name, const char* insertMessage, const char* notFoundMessage);
    void JumpTo(const QString& folder);

    QString FRequestedFolder;
};
