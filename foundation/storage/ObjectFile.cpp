#include "foundation/storage/ObjectFile.h"

#include "platform/rtl/AtomicFile.h"

std::unique_ptr<TStored> LoadObjectFile(const QString& fileName) {
    TStorage storage(fileName, fmOpenRead | fmShareDenyWrite);
    return storage.ReadRoot();
}

void SaveObjectFile(const QString& fileName, const TStored* root) {
    ReplaceFileAtomically(fileName, [root](const QString& newFile) {
        TStorage storage(newFile, fmCreate);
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
