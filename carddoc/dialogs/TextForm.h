#pragma once

#include "foundation/dialogs/Dialog.h"

class QCheckBox;
class TCancelButton;
class THelpButton;
class TOKButton;
class TRichTextObject;

inline constexpr const char* STextFormCaption = "Text Object Properties";
inline constexpr int TextFormHelpContext = 10038;

// The properties of a rich text frame: its centring and its background. With
// "Default" checked at OK, the three boxes become the defaults of new frames.
class TTextForm : public TDialog {
    Q_OBJECT
public:
    explicit TTextForm(QWidget* parent = nullptr);
    ~TTextForm() override;

    QCheckBox* CCenterH = nullptr;
    QCheckBox* CCenterV = nullptr;
    QCheckBox* CTransparent = nullptr;
    QCheckBox* CDefault = nullptr;
    TOKButton* BOK = nullptr;
    TCancelButton* BCancel = nullptr;
    THelpButton* BHelp = nullptr;

    // Shows the frame's settings and applies them after OK; true then.
    static bool EditFrame(TRichTextObject& frame);

protected:
    void AfterModalOK() override;
};
