#pragma once

#include "platform/ini/CustomIniFile.h"

// An INI file held in memory: the file is read whole when the object is made,
// every change stays in memory, and UpdateFile replaces the file with the text
// held (atomically). A missing file reads as empty; a file that exists but cannot
// be read raises EFOpenError.
class TMemIniFile : public TCustomIniFile {
public:
    explicit TMemIniFile(const QString& fileName);

    void UpdateFile() override;

protected:
    const TIniDocument& Contents() const override { return FDocument; }
    TIniDocument& EditableContents() override { return FDocument; }
    void Changed() override {}

private:
    TIniDocument FDocument;
};
