#pragma once

#include "foundation/storage/BufferedStream.h"
#include "foundation/storage/StorageContext.h"
#include "foundation/storage/Stored.h"
#include "platform/rtl/Exceptions.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QHash>

// An entry of an object file's class dictionary.
struct TClassRecord {
    uint16_t Version = 0;
    QString Name;
};

// Raised at the end of writing when a reference points to an object that the file
// holds only as an instance record, or not at all.
BREVANTO_EXCEPTION(EBadObjectRef, EStreamError);

// One "LCP" object file being written or read: a tree of stored objects under one
// root, then the dictionary of the classes used with the version of each one's
// record, then the table of the objects that references point to.
//
// Ownership when reading: ReadRoot, ReadObject and ReadInstance hand their caller
// the objects they return; references never own. A read that fails frees every
// instance it created exactly once. A file is outside input: besides the stream's
// own checks, a record that would make two owners of one object, an object nested
// deeper than any document nests, a reference that no object record fills, and an
// object of another class than its reader expects all fail with EInvalidImage
// "Invalid stream format".
class TStorage : public TBufferedStream {
public:
    TStorage(const QString& fileName, uint16_t mode);
    ~TStorage() override;

    // Writes the whole file around root (which may be null).
    void WriteRoot(const TStored* root);
    // Reads the whole file and returns its root, an instance of the class the file
    // names (null when the file holds a null root).
    std::unique_ptr<TStored> ReadRoot();
    // Reads the whole file into root; false when the file holds a null root.
    bool ReadRootInto(TStored& root);

    void WriteObject(const TStored* obj);
    std::unique_ptr<TStored> ReadObject();
    template <class T>
    std::unique_ptr<T> ReadObjectAs() {
        return Downcast<T>(ReadObject());
    }
    // Reads an object record into obj; false when the record holds no object.
    bool ReadObjectInto(TStored& obj);

    void WriteInstance(const TStored* obj);
    std::unique_ptr<TStored> ReadInstance(const TStoredClass& info);
    template <class T>
    std::unique_ptr<T> ReadInstanceAs() {
        return std::unique_ptr<T>(static_cast<T*>(ReadInstance(T::Class()).release()));
    }

    // A reference to an object that the same file holds as an object record,
    // written before or after it. The object read back is owned by whoever reads
    // its record, so a destructor must never reach through a reference.
    void WriteReference(const TStored* obj);
    TStored* ReadReference();
    template <class T>
    T* ReadReferenceAs() {
        TStored* obj = ReadReference();
        if (obj && !IsKindOf<T>(*obj))
            RaiseInvalidFormat();
        return static_cast<T*>(obj);
    }

    void SetClassVersion(const QString& className, uint16_t version);
    // The version recorded for the class in the file being read; 0 when the file
    // has none (the class is then added to the dictionary with version 0).
    uint16_t GetClassVersion(const QString& className) {
        return FClassDictionary[ClassIndex(className)].Version;
    }
    // The index of the class in the dictionary, added with version 0 when missing.
    int ClassIndex(const QString& className) {
        const int index = FindClassIndex(className);
        return index >= 0 ? index : AddClass(className);
    }
    // Reads the name of a class (a short string) and returns the class registered
    // under it: null for an empty name or one that no class has (GetClass). Each
    // name is looked up once per file; met again, it is known by its bytes,
    // without making a string.
    const TStoredClass* ReadClassName();

    uint16_t FormatVersion() const { return FFormatVersion; }
    const std::vector<TClassRecord>& ClassDictionary() const { return FClassDictionary; }

    [[noreturn]] static void RaiseInvalidFormat();

    // The caller's context of this read or write; null when it gave none.
    TStorageContext* Context() const { return FContext; }
    void SetContext(TStorageContext* context) { FContext = context; }

private:
    // An object record written: where its reference index lies.
    struct TObjectEntry {
        int64_t Position;
        const TStored* Object;
        int ClassIndex;
    };
    // A class name read with ReadClassName, as the file's bytes, and its class.
    struct TNamedClass {
        QByteArray Name;
        const TStoredClass* Class;
    };
    enum class TReferenceState : uint8_t { Waiting, Loading, TakenOver };
    class TNestingGuard;

    template <class T>
    static std::unique_ptr<T> Downcast(std::unique_ptr<TStored> obj) {
        if (obj && !IsKindOf<T>(*obj))
            RaiseInvalidFormat();
        return std::unique_ptr<T>(static_cast<T*>(obj.release()));
    }
    // Every object asks for its classes' versions, with the same few strings (the
    // literals of its Load and Store) over and over: a string asked for lately is
    // known by the address of its characters, here, without a call. The cache
    // keeps a copy of each, so those characters stay as they are while it holds
    // them.
    int FindClassIndex(const QString& className) const {
        for (const TRecentClass& recent : FRecentClasses) {
            if (recent.Index >= 0 && recent.Name.constData() == className.constData() &&
                recent.Name.size() == className.size())
                return recent.Index;
        }
        return FindNewClassIndex(className);
    }
    // Looks a class name up in the dictionary and remembers it as a recent one.
    int FindNewClassIndex(const QString& className) const;
    int LookUpClassIndex(const QString& className) const;
    int AddClass(const QString& className);
    const TNamedClass* FindNamedClass(const char* name, int32_t length) const;
    const TStoredClass& DictionaryClass(int index);
    void ReadHeader();
    void ReadReferenceTable(int16_t count);
    std::vector<int> PatchReferences();
    void CheckReferencesFilled() const;
    // Reads an object record. Without a target a new or pre-created instance is
    // returned in owned; with one, the record is read into it.
    TStored* ReadObjectRecord(TStored* target, std::unique_ptr<TStored>& owned);
    void LoadInto(TStored& obj);
    std::unique_ptr<TStored> TakeOver(int index);

    TStorageContext* FContext = nullptr;
    std::vector<TClassRecord> FClassDictionary;
    QHash<QString, int> FClassIndexByName;
    // A class name asked for lately and the index it found.
    struct TRecentClass {
        QString Name;
        int Index = -1;
    };
    mutable std::array<TRecentClass, 4> FRecentClasses;
    mutable size_t FNextRecent = 0;
    std::vector<const TStoredClass*> FDictionaryClasses;
    std::vector<TNamedClass> FNamedClasses;
    std::unordered_map<const TStoredClass*, int> FClassIndexByInfo;
    // Writing: every object record written, and the objects that references point
    // to, in the order of their first reference.
    std::vector<TObjectEntry> FObjectList;
    std::vector<const TStored*> FReferenceList;
    std::unordered_map<const TStored*, int> FReferenceIndex;
    // Reading: the instance made for each entry of the reference table, owned here
    // until the object record that fills it is read.
    std::vector<TStored*> FReferenced;
    std::vector<std::unique_ptr<TStored>> FPreCreated;
    std::vector<TReferenceState> FReferenceStates;
    uint16_t FFormatVersion = 0;
    int FNesting = 0;
};
