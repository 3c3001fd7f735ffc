#pragma once

#include "carddoc/HeadlineStyle.h"
#include "platform/ini/IniDocument.h"

#include <QString>

// Colours as the presets file writes them: the colour's name when it has one
// ("clRed", "clBtnFace"), else "$" and eight hexadecimal digits; read back by
// name, hexadecimal or decimal number. Text that is none of them reads as black.
QString ColorToString(TColor color);
TColor StringToColor(const QString& text);

// The preset styles of headlines, one section "Preset%d" each (0, 1, 2, ...
// without gaps) of the editor's settings file. The dialog changes them in memory;
// Save writes them back only when they changed, into the file as it is then (the
// other sections, written meanwhile by another copy of the program, stay), and
// only when another copy has not changed the presets meanwhile; the file is
// replaced whole, atomically.
class THeadlinePresets {
public:
    explicit THeadlinePresets(QString fileName);

    int Count() const;
    // Missing keys read as their defaults; the font size within the sizes a
    // headline takes.
    THeadlineStyle Read(int index) const;
    // Writes preset index (index = Count() adds one).
    void Write(int index, const THeadlineStyle& style);
    // The later presets move down by one.
    void Delete(int index);
    // Exchanges presets a and b.
    void Exchange(int a, int b);

    bool Modified() const { return FModified; }
    // False when nothing was written: nothing changed, or another copy changed the
    // presets since they were read (its presets are kept).
    bool Save();
    // The last Save found the presets changed by another copy and kept them.
    bool ChangedElsewhere() const { return FChangedElsewhere; }

    static QString SectionName(int index);

private:
    // The preset sections of document, as text, for telling whether they changed.
    static QByteArray PresetsText(const TIniDocument& document);

    QString FFileName;
    TIniDocument FDocument;
    QByteArray FPresetsAsRead;
    bool FModified = false;
    bool FChangedElsewhere = false;
};
