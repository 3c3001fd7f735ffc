#pragma once

#include <QString>

// A column of a TDBGrid: which field it shows and how.
struct TDBGridColumn {
    QString FieldName;
    // Empty: the field's display label.
    QString Title;
    // In pixels; 0: from the field's display width and the grid's font.
    int Width = 0;
    bool Visible = true;
    // The column's cells cannot be edited even when the field can.
    bool ReadOnly = false;
};
