/*
 * Edits stay in memory until UpdateFile writes the whole document back.
 */
#include "platform/ini/MemIniFile.h"

TMemIniFile::TMemIniFile(const QString& fileName)
    : TCustomIniFile(fileName), FDocument(TIniDocument::LoadFromFile(fileName)) {}

void TMemIniFile::UpdateFile() {
    FDocument.SaveToFile(FileName());
}
