#pragma once

#include "platform/db/controls/FieldControl.h"

#include <QPlainTextEdit>
#include <QStringList>

// A text of several lines showing one field of the current record: a memo's
// text, or another field's display text (its edit text while focused). Editing
// works as in TDBEdit; Return starts a new line.
class TDBMemo : public QPlainTextEdit, public TFieldControl {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr);

    // Long lines wrap at the control's width (the default), or run on.
    bool WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    void SetWordWrap(bool wordWrap);
    QString Text() const { return toPlainText(); }

    // The text as it is laid out now: one string per line on screen, without the
    // line breaks.
    QStringList DisplayLines() const;

protected:
    void DataChange() override;
    void StateChange() override;
    void UpdateData() override;

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void TextChanged();
    // The field's text to show: a blob's whole text, else the edit or display text.
    QString FieldText() const;
    void ShowText(const QString& text);
    bool WriteText();

    bool FFocused = false;
    // Text set by the control itself is no edit of the user's.
    bool FShowing = false;
    bool FUserModified = false;
};
