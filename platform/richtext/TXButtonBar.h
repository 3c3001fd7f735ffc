#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

class QComboBox;
class QTextCharFormat;
class QToolButton;
class TFontNameBox;
class TTXTextControl;

// The button bar of the text control: font name and size, bold, italic,
// underline and paragraph alignment of the attached control's selection. It
// shows the selection's settings and applies what the user picks to it. It is
// attached to one control at a time (TTXTextControl.SetButtonBarHandle) and
// follows the caret through that control's chain; its Enabled is the widget's
// own.
class TTXButtonBar : public QWidget {
    Q_OBJECT
public:
    explicit TTXButtonBar(QWidget* parent = nullptr);
    ~TTXButtonBar() override;

    TTXTextControl* Control() const;

    TFontNameBox* FontNameBox() const { return FFontName; }
    QComboBox* FontSizeBox() const { return FFontSize; }
    QToolButton* BoldButton() const { return FBold; }
    QToolButton* ItalicButton() const { return FItalic; }
    QToolButton* UnderlineButton() const { return FUnderline; }
    QToolButton* AlignLeftButton() const { return FAlignLeft; }
    QToolButton* AlignCenterButton() const { return FAlignCenter; }
    QToolButton* AlignRightButton() const { return FAlignRight; }
    QToolButton* AlignJustifyButton() const { return FAlignJustify; }

private:
    friend class TTXTextControl;

    void SetControl(TTXTextControl* control);
    // The control of the attached one's chain that has the caret (null when
    // none is attached).
    TTXTextControl* Served() const;
    // Shows the settings of the control's selection again.
    void ControlChanged();
    QToolButton* AddButton(const QString& text, const QString& hint,
                           const std::function<void(bool)>& clicked);
    QToolButton* AddAlignment(const QString& text, const QString& hint, Qt::Alignment alignment);
    // Runs change on the attached control and gives it the focus back.
    void Apply(const std::function<void(TTXTextControl&)>& change);
    void ApplyCharFormat(const QTextCharFormat& format);
    void ApplyFontSize();

    QPointer<TTXTextControl> FControl;
    TFontNameBox* FFontName = nullptr;
    QComboBox* FFontSize = nullptr;
    QToolButton* FBold = nullptr;
    QToolButton* FItalic = nullptr;
    QToolButton* FUnderline = nullptr;
    QToolButton* FAlignLeft = nullptr;
    QToolButton* FAlignCenter = nullptr;
    QToolButton* FAlignRight = nullptr;
    QToolButton* FAlignJustify = nullptr;
};
