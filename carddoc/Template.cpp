/*
 * Maps catalogue entries to files in the template folder and reads and writes one entry as a
 * stored record. Names are kept as upper-case keys, so a file is found by its exact spelling
 * first, then case-blind.
 */
#include "carddoc/Template.h"

#include "carddoc/MainFormServices.h"
#include "foundation/storage/Storage.h"
#include "platform/rtl/CaseBlindFiles.h"
#include "platform/rtl/FileNames.h"

#include <QFileInfo>

DEFINE_STORED_CLASS(TTemplate, TStored)

TMainFormServices& TemplateMainForm() {
    if (!MainForm)
        throw Exception(QStringLiteral("The templates need the main window"));
    return *MainForm;
}

QString TemplateKey(const QString& fileName) {
    QString key = fileName;
    for (QChar& c : key)
        c = c.toUpper();
    return key;
}

QString TemplateFilePath(const QString& fileName) {
    const QString path = TemplateMainForm().GetTemplatePath(fileName);
    if (QFileInfo::exists(path))
        return path;
    // Searches the path's own folder case-blind, e.g. key "BIRTHDAY.DTP" finds "Birthday.dtp"; a
    // miss keeps the built path.
    const QString onDisk = FindFileCaseBlind(ExtractFileDir(path), ExtractFileName(path));
    return onDisk.isEmpty() ? path : onDisk;
}

QString TTemplate::GetFilePath() const {
    return TemplateFilePath(FFileName);
}

void TTemplate::AssignTo(TStored& dest) const {
    // Copies all five fields, including the scan mark, to another TTemplate; any other destination
    // is left untouched.
    if (auto* target = dynamic_cast<TTemplate*>(&dest)) {
        target->FDescription = FDescription;
        target->FFileDate = FFileDate;
        target->FFileName = FFileName;
        target->FCategory = FCategory;
        target->FSeen = FSeen;
    }
}

void TTemplate::Load(TStorage& storage) {
    const uint16_t version = storage.GetClassVersion(QStringLiteral("TTemplate"));
    FDescription = storage.ReadShortString();
    FFileDate = storage.ReadLongint();
    FFileName = storage.ReadShortString();
    // Version 0 held an extra string after the file name; it is read and dropped so the category
    // byte is read from the right place.
    if (version == 0)
        storage.ReadShortString();
    FCategory = storage.ReadByte();
    // The catalogue counts templates per document type and opens files by these
    // names: a type without a count or a name that leaves the template folder
    // can only come from a damaged catalogue.
    if (FCategory >= CardCategoryCount || FFileName.contains(PathDelim))
        TStorage::RaiseInvalidFormat();
}

void TTemplate::Store(TStorage& storage) const {
    // Writes version 1 in Load's field order, without the dropped string or the scan mark.
    storage.SetClassVersion(QStringLiteral("TTemplate"), 1);
    storage.WriteShortString(FDescription);
    storage.WriteLongint(FFileDate);
    storage.WriteShortString(FFileName);
    storage.WriteByte(FCategory);
}
