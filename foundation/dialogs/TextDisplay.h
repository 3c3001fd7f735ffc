#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// A read-only text that never takes the focus nor mouse input in its text area
// (its scroll bars still work). Lines wrap at the width by default.
class TTextDisplay : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TTextDisplay(QWidget* parent = nullptr);

    QStringList Lines() const;
    void SetLines(const QStringList& lines);
    bool WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    void SetWordWrap(bool on);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
