/*
 * Loads and saves whole object trees through TStorage, and clones an object by making an empty
 * instance of its class and assigning to it.
 */
#include "foundation/storage/ObjectFile.h"

#include "platform/rtl/AtomicFile.h"

std::unique_ptr<TStored> LoadObjectFile(const QString& fileName, TStorageContext* context) {
    TStorage storage(fileName, fmOpenRead | fmShareDenyWrite);
    storage.SetContext(context);
    return storage.ReadRoot();
}

void SaveObjectFile(const QString& fileName, const TStored* root, TStorageContext* context) {
    // Writing and Commit finish inside the callback, so the new file is complete and on disk
    // before it replaces the old one.
    ReplaceFileAtomically(fileName, [root, context](const QString& newFile) {
        TStorage storage(newFile, fmCreate);
        storage.SetContext(context);
        storage.WriteRoot(root);
        storage.Commit();
    });
}

std::unique_ptr<TStored> CloneObject(const TStored* obj) {
    if (!obj)
        return nullptr;
    std::unique_ptr<TStored> copy = obj->StoredClass().CreateEmpty();
    copy->Assign(*obj);
    return copy;
}
