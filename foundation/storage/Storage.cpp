/*
 * Writes and reads object files. A file is a header (signature, format version and the
 * dictionary's offset), then the root's object records, then the class dictionary, then the
 * reference table. Writing collects classes and references as records go out; at the end it
 * appends the dictionary, patches the dictionary offset and the first record of each referenced
 * object, and appends the reference table. Reading first seeks to the dictionary, loads it, makes
 * an empty instance for each reference entry and seeks back to the root. Object records then fill
 * those instances and take them over, and every one must have been taken over.
 */
#include "foundation/storage/Storage.h"

#include "platform/ansi/AnsiStrings.h"
#include "platform/rtl/Format.h"

#include <cstring>

namespace {

constexpr char Signature[3] = {'L', 'C', 'P'};
constexpr uint16_t WrittenFormatVersion = 2;
// The root record follows the 3-byte signature, the version word and the longint dictionary
// offset: 3 + 2 + 4 = 9.
constexpr int64_t RootOffset = 9;
// The dictionary offset follows the signature and the version: 3 + 2 = 5.
constexpr int64_t DictionaryOffsetField = 5;
// A class index of 0xFFFF in place of an object record means a null object, from format version 1
// on.
constexpr uint16_t NullClassIndex = 0xFFFF;
// Written as the record's reference index and overwritten by PatchReferences for referenced
// objects; read back as a signed 16-bit value it is -1.
constexpr uint16_t NoReference = 0xFFFF;
// The dictionary and reference counts are signed 16-bit values, and so is the
// reference index of an object record, whose -1 means "not referenced".
constexpr int MaxFileEntries = 32767;
// Documents nest a few levels; a file nesting deeper than this is damaged, and
// following it would exhaust the stack.
constexpr int MaxNesting = 256;
// Each dictionary entry holds at least a version word and a one-byte name length, 2 + 1 = 3, so an
// impossible class count fails before any entry is read.
constexpr int64_t ClassEntryMinimumSize = 3;
// Each reference-table entry is one class-index word.
constexpr int64_t ReferenceEntrySize = 2;
// A file is read in pieces of this size. It is written whole from memory when no
// larger than WriteBufferSize, so that filling in the reference indexes of records
// written before costs no system call; a larger one goes out in pieces that size.
constexpr int32_t ReadBufferSize = 64 * 1024;
constexpr int32_t WriteBufferSize = 64 * 1024 * 1024;

} // namespace

// Counts how deep object records nest while one is being loaded.
class TStorage::TNestingGuard {
public:
    // The count is restored before raising, because the destructor does not run when the
    // constructor throws.
    explicit TNestingGuard(int& nesting) : FNesting(nesting) {
        if (++FNesting > MaxNesting) {
            --FNesting;
            RaiseInvalidFormat();
        }
    }
    ~TNestingGuard() { --FNesting; }

private:
    int& FNesting;
};

// Reading uses 64 KB pieces. Writing keeps up to 64 MB in memory, so the later overwrites of the
// header and of reference indexes normally land in the buffer.
TStorage::TStorage(const QString& fileName, uint16_t mode)
    : TBufferedStream(fileName, IsReadMode(mode) ? ReadBufferSize : WriteBufferSize, mode) {}

TStorage::~TStorage() = default;

void TStorage::RaiseInvalidFormat() {
    throw EInvalidImage(QString::fromUtf8(SInvalidImage));
}

// ---- Class dictionary ----

int TStorage::FindNewClassIndex(const QString& className) const {
    // Only found names enter the ring of recent ones, each into the next of its four slots in turn
    // (0, 1, 2, 3, 0, ...). A miss is not cached, so a name that AddClass adds afterwards is found
    // on its next lookup.
    const int index = LookUpClassIndex(className);
    if (index >= 0)
        FRecentClasses[FNextRecent++ % FRecentClasses.size()] = {className, index};
    return index;
}

int TStorage::LookUpClassIndex(const QString& className) const {
    // An exact match comes from the hash. On a miss, a linear case-insensitive scan returns the
    // first dictionary entry that matches.
    auto exact = FClassIndexByName.constFind(className);
    if (exact != FClassIndexByName.constEnd())
        return *exact;
    for (size_t i = 0; i < FClassDictionary.size(); ++i) {
        if (FClassDictionary[i].Name.compare(className, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The caller has already found no entry under this name. The new entry takes the next index and
// version 0.
int TStorage::AddClass(const QString& className) {
    const auto index = static_cast<int>(FClassDictionary.size());
    FClassDictionary.push_back({0, className});
    FClassIndexByName.insert(className, index);
    return index;
}

void TStorage::SetClassVersion(const QString& className, uint16_t version) {
    FClassDictionary[ClassIndex(className)].Version = version;
}

// When the name's bytes are already buffered, they are compared in place and skipped without a
// copy. Otherwise the length is checked against the remaining data before the bytes are read. A
// name met for the first time is cached even when GetClass finds no class for it, so it stays null
// for the rest of the file.
const TStoredClass* TStorage::ReadClassName() {
    const uint8_t length = ReadByte();
    if (length == 0)
        return nullptr;
    if (const char* bytes = PeekBuffered(length)) {
        if (const TNamedClass* known = FindNamedClass(bytes, length)) {
            SkipBuffered(length);
            return known->Class;
        }
    }
    CheckAvailable(length);
    QByteArray name(length, Qt::Uninitialized);
    Read(name.data(), length);
    if (const TNamedClass* known = FindNamedClass(name.constData(), length))
        return known->Class;
    FNamedClasses.push_back({name, GetClass(FromAnsi(name))});
    return FNamedClasses.back().Class;
}

// A linear scan that compares the length first, then the bytes.
const TStorage::TNamedClass* TStorage::FindNamedClass(const char* name, int32_t length) const {
    for (const TNamedClass& known : FNamedClasses) {
        if (known.Name.size() == length && std::memcmp(known.Name.constData(), name, size_t(length)) == 0)
            return &known;
    }
    return nullptr;
}

// The registered class of a dictionary entry, looked up once per file.
const TStoredClass& TStorage::DictionaryClass(int index) {
    // Grows lazily to the dictionary's size, with null for entries not yet resolved. FindClass
    // raises EClassNotFound for a name that no class has.
    if (FDictionaryClasses.size() < FClassDictionary.size())
        FDictionaryClasses.resize(FClassDictionary.size(), nullptr);
    if (!FDictionaryClasses[index])
        FDictionaryClasses[index] = &FindClass(FClassDictionary[index].Name);
    return *FDictionaryClasses[index];
}

// ---- Writing ----

void TStorage::WriteRoot(const TStored* root) {
    // The dictionary offset is written as 0 here and overwritten once the dictionary's position is
    // known, after the whole tree.
    FFormatVersion = WrittenFormatVersion;
    Write(Signature, sizeof Signature);
    WriteWord(FFormatVersion);
    WriteLongint(0);
    WriteObject(root);

    // Checked only after the tree, when all classes and references are counted. The counts must
    // fit signed 16-bit fields; for example, 32768 entries would be stored as -32768.
    if (FClassDictionary.size() > MaxFileEntries || FReferenceList.size() > MaxFileEntries)
        throw EWriteError(Format("Too many classes or object references (%d) for one object file",
                                 {qlonglong(qMax(FClassDictionary.size(), FReferenceList.size()))}));
    const int64_t dictionary = LogicalPosition();
    WriteSmallint(static_cast<int16_t>(FClassDictionary.size()));
    for (const TClassRecord& entry : FClassDictionary) {
        WriteWord(entry.Version);
        WriteShortString(entry.Name);
    }
    const auto dictionaryField = static_cast<int32_t>(dictionary);
    Overwrite(DictionaryOffsetField, &dictionaryField, sizeof dictionaryField);
    // Runs before the reference count is written, because it raises when a referenced object never
    // got an object record.
    const std::vector<int> referencedClasses = PatchReferences();
    WriteSmallint(static_cast<int16_t>(FReferenceList.size()));
    for (int classIndex : referencedClasses)
        WriteWord(static_cast<uint16_t>(classIndex));
    Flush();
}

// Writes each referenced object's index into the first object record of it and
// returns the class index of every referenced object.
std::vector<int> TStorage::PatchReferences() {
    // One object may have several records; only the first in writing order gets the index. For
    // example, with object A written in records 2 and 5 and referenced as index 0, record 2's
    // reference word becomes 0 and record 5 keeps 0xFFFF.
    std::vector<const TObjectEntry*> firstRecord(FReferenceList.size(), nullptr);
    for (const TObjectEntry& entry : FObjectList) {
        auto referenced = FReferenceIndex.find(entry.Object);
        if (referenced != FReferenceIndex.end() && !firstRecord[referenced->second])
            firstRecord[referenced->second] = &entry;
    }
    std::vector<int> classes;
    for (size_t i = 0; i < firstRecord.size(); ++i) {
        if (!firstRecord[i])
            throw EBadObjectRef(QStringLiteral(
                "Reference to unknown object (referenced object may have been written with WriteInstance)"));
        const auto index = static_cast<uint16_t>(i);
        // Overwrites the NoReference placeholder that WriteObject put right after the class index.
        Overwrite(firstRecord[i]->Position, &index, sizeof index);
        classes.push_back(firstRecord[i]->ClassIndex);
    }
    return classes;
}

void TStorage::WriteObject(const TStored* obj) {
    if (!obj) {
        WriteWord(NullClassIndex);
        return;
    }
    // The class index is cached per class information, so later objects of the class skip the name
    // lookup. The record is the class index, a reference placeholder whose position is remembered,
    // and then the instance.
    const TStoredClass* info = &obj->StoredClass();
    auto cached = FClassIndexByInfo.find(info);
    int classIndex = cached != FClassIndexByInfo.end() ? cached->second : ClassIndex(info->Name);
    FClassIndexByInfo.emplace(info, classIndex);
    WriteWord(static_cast<uint16_t>(classIndex));
    FObjectList.push_back({LogicalPosition(), obj, classIndex});
    WriteWord(NoReference);
    WriteInstance(obj);
}

void TStorage::WriteInstance(const TStored* obj) {
    // A presence flag precedes the object's data; ReadInstance expects it from format version 1
    // on.
    WriteBoolean(obj != nullptr);
    if (obj)
        obj->Store(*this);
}

void TStorage::WriteReference(const TStored* obj) {
    int index = -1;
    if (obj) {
        // References are numbered in the order of first reference, and an object referenced again
        // reuses its index. Null writes only a false flag; otherwise a true flag is followed by
        // the index as a longint.
        auto [known, added] = FReferenceIndex.try_emplace(obj, static_cast<int>(FReferenceList.size()));
        if (added)
            FReferenceList.push_back(obj);
        index = known->second;
    }
    WriteBoolean(index >= 0);
    if (index >= 0)
        WriteLongint(index);
}

// ---- Reading ----

void TStorage::ReadHeader() {
    char signature[sizeof Signature];
    Read(signature, sizeof signature);
    // Rejects a wrong signature, a version newer than the one written here, or a dictionary offset
    // inside the header.
    if (std::memcmp(signature, Signature, sizeof Signature) != 0)
        RaiseInvalidFormat();
    FFormatVersion = ReadWord();
    const int32_t dictionary = ReadLongint();
    if (FFormatVersion > WrittenFormatVersion || dictionary < RootOffset)
        RaiseInvalidFormat();

    Seek(dictionary, TSeekOrigin::soBeginning);
    const int16_t classCount = ReadSmallint();
    // For example, 10 classes need at least 30 bytes remaining. A negative count reads no entries,
    // like zero.
    if (classCount > 0)
        CheckAvailable(classCount * ClassEntryMinimumSize);
    for (int i = 0; i < classCount; ++i) {
        TClassRecord entry;
        entry.Version = ReadWord();
        entry.Name = ReadShortString();
        // Entries are inserted in file order, so a repeated name maps to its later index in the
        // hash.
        FClassIndexByName.insert(entry.Name, i);
        FClassDictionary.push_back(entry);
    }
    ReadReferenceTable(ReadSmallint());
    // Returns to the root record, which the caller reads next.
    Seek(RootOffset, TSeekOrigin::soBeginning);
}

// Makes an empty instance for every entry of the reference table, so that a
// reference read before its object's record already points to the instance
// that the record fills.
void TStorage::ReadReferenceTable(int16_t count) {
    if (count <= 0)
        return;
    CheckAvailable(count * ReferenceEntrySize);
    FReferenced.reserve(count);
    FPreCreated.reserve(count);
    for (int i = 0; i < count; ++i) {
        uint16_t classIndex = ReadWord();
        // The index is unsigned, so only the upper bound needs checking.
        if (classIndex >= FClassDictionary.size())
            throw EClassNotFound(QStringLiteral("<unknown>"));
        FPreCreated.push_back(DictionaryClass(classIndex).CreateEmpty());
        FReferenced.push_back(FPreCreated.back().get());
    }
    FReferenceStates.assign(count, TReferenceState::Waiting);
}

std::unique_ptr<TStored> TStorage::ReadRoot() {
    ReadHeader();
    std::unique_ptr<TStored> root = ReadObject();
    // Checked after the whole root, so a reference entry whose record never came raises even when
    // the root read succeeded.
    CheckReferencesFilled();
    return root;
}

bool TStorage::ReadRootInto(TStored& root) {
    ReadHeader();
    bool present = ReadObjectInto(root);
    CheckReferencesFilled();
    return present;
}

// A reference whose object record never came would point to an instance that
// nothing owns.
void TStorage::CheckReferencesFilled() const {
    for (TReferenceState state : FReferenceStates) {
        if (state != TReferenceState::TakenOver)
            RaiseInvalidFormat();
    }
}

std::unique_ptr<TStored> TStorage::ReadObject() {
    std::unique_ptr<TStored> owned;
    ReadObjectRecord(nullptr, owned);
    return owned;
}

bool TStorage::ReadObjectInto(TStored& obj) {
    std::unique_ptr<TStored> owned;
    return ReadObjectRecord(&obj, owned) != nullptr;
}

TStored* TStorage::ReadObjectRecord(TStored* target, std::unique_ptr<TStored>& owned) {
    const uint16_t classIndex = ReadWord();
    // Before format version 1 there is no null marker. 0xFFFF is then read as an ordinary class
    // index and fails the dictionary check below.
    if (classIndex == NullClassIndex && FFormatVersion >= 1)
        return nullptr;
    const int16_t referenceIndex = ReadSmallint();
    if (classIndex >= FClassDictionary.size())
        throw EClassNotFound(QStringLiteral("<unknown>"));
    const TStoredClass* info = nullptr;
    // Only an unreferenced record needs its class from the dictionary; a referenced one fills its
    // pre-created instance, and a target is already made.
    if (referenceIndex == -1)
        info = &DictionaryClass(classIndex);

    if (referenceIndex == -1 && !target) {
        owned = ReadInstance(*info);
        return owned.get();
    }
    if (!target && (referenceIndex < 0 || size_t(referenceIndex) >= FReferenced.size()))
        throw EListError(Format(SListIndexError, {int(referenceIndex)}));
    // A zero presence flag means the record holds no object. A referenced entry then stays
    // Waiting, and CheckReferencesFilled raises at the end.
    if (ReadByte() == 0)
        return nullptr;
    if (target) {
        LoadInto(*target);
        return target;
    }
    // The record fills the instance made for its reference-table entry; only one
    // record may do so, or the instance would have two owners.
    TReferenceState& state = FReferenceStates[referenceIndex];
    if (state != TReferenceState::Waiting)
        RaiseInvalidFormat();
    // Loading marks the entry while its Load runs, so a nested record naming the same index fails
    // the Waiting check.
    state = TReferenceState::Loading;
    LoadInto(*FReferenced[referenceIndex]);
    // Ownership moves out of FPreCreated. FReferenced keeps the raw pointer that later references
    // return.
    owned = TakeOver(referenceIndex);
    return owned.get();
}

std::unique_ptr<TStored> TStorage::TakeOver(int index) {
    FReferenceStates[index] = TReferenceState::TakenOver;
    return std::move(FPreCreated[index]);
}

void TStorage::LoadInto(TStored& obj) {
    // The guard counts nesting across the recursion of Load. Loaded runs only when Load returns
    // without raising.
    TNestingGuard guard(FNesting);
    obj.Load(*this);
    obj.Loaded();
}

std::unique_ptr<TStored> TStorage::ReadInstance(const TStoredClass& info) {
    // Files of format version 0 have no presence flag, so every instance record there holds an
    // object.
    if (FFormatVersion >= 1 && ReadByte() == 0)
        return nullptr;
    std::unique_ptr<TStored> obj = info.CreateEmpty();
    LoadInto(*obj);
    return obj;
}

TStored* TStorage::ReadReference() {
    int32_t index;
    // Before version 2, a reference is a signed 16-bit index with -1 for none. From version 2, it
    // is a flag byte, then a 32-bit index when the flag is set.
    if (FFormatVersion < 2)
        index = ReadSmallint();
    else
        index = ReadByte() == 0 ? -1 : ReadLongint();
    if (index == -1)
        return nullptr;
    if (index < 0 || size_t(index) >= FReferenced.size())
        throw EListError(Format(SListIndexError, {index}));
    return FReferenced[index];
}
