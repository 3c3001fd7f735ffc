#pragma once

#include "carddoc/Alignment.h"

#include <QString>
#include <QTextEdit>

class TTableGrid;

// The cell editor of a table grid: a borderless multi-line edit over the current
// cell. Enter breaks the line; the keys that leave the cell (Up, Down, Page Up,
// Page Down, Tab, Escape, and Left/Home or Right/End at the ends of the text or
// with Ctrl) and Insert alone go to the grid. A cell keeps at most 255
// characters of Windows-1252: text beyond that, or letters the document cannot
// keep, are refused with a message and the cell keeps its text.
class TInplaceEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TInplaceEdit(TTableGrid& grid);

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    // Loads the text without it counting as an edit of the cell.
    void LoadText(const QString& text);
    QString Text() const { return toPlainText(); }

    // The most bytes a cell holds in a document.
    static constexpr int MaxCellLength = 255;
    // The message of a refused entry; empty when text may stand in a cell.
    static QString RefusalOf(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The user changed the text: the cell takes it, or the change is undone.
    void TextEdited();
    bool KeyLeavesCell(const QKeyEvent& event) const;

    TTableGrid& FGrid;
    TAlignment FAlignment = taCenter;
    // The text before the change being checked.
    QString FAccepted;
    bool FLoading = false;
};
