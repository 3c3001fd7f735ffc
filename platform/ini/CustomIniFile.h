#pragma once

#include "platform/ini/IniDocument.h"

#include <cstdint>
#include <optional>

#include <QString>
#include <QStringList>

// The operations every INI file offers, over the text of the file (TIniDocument).
// Sections and keys are found without regard to case and kept in file order;
// strings are written as they stand and read as they stand unless the
// descendant reads them otherwise (ReadValue). Integers are decimal text, or
// hexadecimal after "$"; anything else reads as the default. Booleans are written
// as "1" and "0", and any integer other than 0 reads as true. The descendants
// decide when the file is read and written.
class TCustomIniFile {
public:
    explicit TCustomIniFile(QString fileName);
    virtual ~TCustomIniFile();
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const QString& FileName() const { return FFileName; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    int32_t ReadInteger(const QString& section, const QString& key, int32_t defaultValue) const;
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    // A name that a line could not hold (a key with "=", a line break) raises
    // EIniFileException; a line break in a value is written as a blank.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int32_t value);
    void WriteBool(const QString& section, const QString& key, bool value);

    // The key names of the section, in file order.
    QStringList ReadSection(const QString& section) const;
    // The section names, in file order.
    QStringList ReadSections() const;
    // "key=value" for each key of the section, in file order.
    QStringList ReadSectionValues(const QString& section) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;

    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);
    // Renames the section's header in place, so its keys and its position stay.
    // False, and nothing changes, when the section is missing or another section
    // already has the new name.
    bool RenameSection(const QString& section, const QString& newName);

    // Writes what is held in memory to the file.
    virtual void UpdateFile() = 0;

protected:
    // A value as this kind of file reads it, from its text in the file.
    virtual QString ReadValue(const QString& text) const { return text; }
    // The text the reads see.
    virtual const TIniDocument& Contents() const = 0;
    // The text the edits change; Changed follows an edit that changed it.
    virtual TIniDocument& EditableContents() = 0;
    virtual void Changed() = 0;

private:
    std::optional<QString> Value(const QString& section, const QString& key) const;
    template <class Edit>
    bool ApplyEdit(Edit edit);

    QString FFileName;
};
