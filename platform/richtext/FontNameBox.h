#pragma once

#include <QComboBox>

// The text button bar's font name box: an editable list of the system's font
// families, each shown in its own font where that font writes Latin. The families
// are read when the list is first opened or the box gets the focus, not when the box
// is made: reading them (and Qt's own font box, whose making loads every
// image-format plug-in) would cost every start of the editor.
class TFontNameBox : public QComboBox {
    Q_OBJECT
public:
    explicit TFontNameBox(QWidget* parent = nullptr);

    // The name shown: the one chosen from the list, or set.
    QString FontName() const;
    // Shows a name as the text has it ("Arial"), even one that is not installed.
    void SetFontName(const QString& name);
    // Whether the families have been read.
    bool Listed() const { return FListed; }

    QSize sizeHint() const override;
    void showPopup() override;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void ListFamilies();

    bool FListed = false;
};
