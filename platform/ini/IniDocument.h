#pragma once

#include "platform/rtl/Exceptions.h"

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

// Raised for a section or key name that the file could not hold as one.
BREVANTO_EXCEPTION(EIniFileException, Exception);

// The text of an INI file: "[section]" header lines, each followed by its
// "key=value" lines. Every line read is kept as it was (comments, blank lines,
// lines without "=" and lines before the first header included), so a document
// that was not changed gives back its bytes exactly, and an edit touches only the
// lines it must.
//
// Section and key names are compared without regard to case; blanks around names
// and values are not part of them. Values are taken as written: no quotes are
// removed and nothing is escaped. The file is Windows-1252 text, or UTF-8 text
// once a name or value needs a letter Windows-1252 lacks (a file name of any
// letters, say), so that nothing set is lost; a file whose bytes are valid UTF-8
// with letters beyond ASCII is read as UTF-8. Where a name is given twice, the first one
// counts: a key of a repeated section header, or a repeated key, is kept in the
// file but never read.
class TIniDocument {
public:
    // Reads the bytes of an INI file: Windows-1252 or UTF-8 text with CRLF or LF
    // line ends.
    // Any bytes make a document; lines that are neither headers nor keys are kept
    // and ignored.
    explicit TIniDocument(const QByteArray& bytes = QByteArray());

    // Reads the file; a missing file is an empty document. A file that exists but
    // cannot be read raises EFOpenError naming it.
    static TIniDocument LoadFromFile(const QString& fileName);
    // Replaces the file atomically with Bytes() (see SaveFileAtomically).
    void SaveToFile(const QString& fileName) const;

    // The file's bytes. Lines added get the line end of the file's first line, CRLF
    // in a file that had none.
    QByteArray Bytes() const;

    bool SectionExists(const QString& section) const;
    // The value of the key, empty when the section or the key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // The section names in file order, each once.
    QStringList SectionNames() const;
    // The key names of the section in file order, each once.
    QStringList KeyNames(const QString& section) const;
    // "key=value" for each key of the section, in file order.
    QStringList SectionValues(const QString& section) const;

    // The edits return whether the document changed.

    // Sets the key's value: in its line when the key exists, else in a new line
    // after the section's last key, else in a new section at the end. A line
    // break in the value is written as a blank, since it would end the line.
    bool SetValue(const QString& section, const QString& key, const QString& value);
    // Removes the key's lines from the section.
    bool DeleteKey(const QString& section, const QString& key);
    // Removes every header of the section with all lines up to the next header.
    bool EraseSection(const QString& section);
    // Gives the section's headers the new name, keeping their place and their
    // keys; true when the section now has the new name. False, and nothing
    // changes, when the section is missing or another section already has the
    // new name.
    bool RenameSection(const QString& section, const QString& newName);

private:
    enum class TLineKind { Other, Header, Key };

    // The text as the file will hold it: a letter Windows-1252 lacks makes the
    // file UTF-8 from then on.
    QString AsInFile(const QString& text);

    struct TLine {
        QString Text;
        // "\r\n", "\n", or empty for a last line that has none.
        QString LineEnd;
        TLineKind Kind = TLineKind::Other;
        // For a header the section name, for a key line the key, as written.
        QString Name;
        // Name case-folded, for comparing.
        QString FoldedName;
        QString Value;
    };

    // Lines [First, Last) of a section: its header and the lines up to the next one.
    struct TSpan {
        size_t First = 0;
        size_t Last = 0;
    };

    static TLine ParseLine(QString text, QString lineEnd);
    // The line "key=value", checked to read back as that key.
    TLine MakeKeyLine(const QString& key, const QString& value);
    std::optional<TSpan> FindSection(const QString& section, size_t from = 0) const;
    std::optional<size_t> FindKey(const TSpan& span, const QString& key) const;
    void InsertLine(size_t index, const QString& text);
    void AppendSection(const QString& section, const QString& keyLine);

    std::vector<TLine> FLines;
    QString FLineEnd;
    // The file is written as UTF-8 rather than Windows-1252.
    bool FUtf8 = false;
};
