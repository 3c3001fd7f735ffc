#pragma once

#include "foundation/storage/Storage.h"

#include <memory>

// Reads the object file and returns its root, which the caller owns. A failed read
// frees all it created and passes its error on. The objects' Load find context
// through their storage.
std::unique_ptr<TStored> LoadObjectFile(const QString& fileName, TStorageContext* context = nullptr);
// The same for a root that must be of class T (or derive from it). A null root
// or a root of another class fails with EInvalidImage: a caller asking for a T
// always gets one.
template <class T>
std::unique_ptr<T> LoadObjectFileAs(const QString& fileName, TStorageContext* context = nullptr) {
    std::unique_ptr<TStored> root = LoadObjectFile(fileName, context);
    if (!root || !IsKindOf<T>(*root))
        TStorage::RaiseInvalidFormat();
    return std::unique_ptr<T>(static_cast<T*>(root.release()));
}

// Writes root as the object file fileName. The file is written whole beside the
// old one and then takes its place, so a failure at any point leaves the old file
// as it was (and no partial file); the error passes on. The objects' Store find
// context through their storage.
void SaveObjectFile(const QString& fileName, const TStored* root, TStorageContext* context = nullptr);

// A new instance of exactly obj's class, made empty and then assigned from obj
// (as complete as the class's AssignTo); null for null.
std::unique_ptr<TStored> CloneObject(const TStored* obj);
template <class T>
std::unique_ptr<T> CloneObjectAs(const T* obj) {
    return std::unique_ptr<T>(static_cast<T*>(CloneObject(obj).release()));
}
