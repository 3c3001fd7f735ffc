/*
 * Gives the test classes their stored records and registers them for loading. TTestItem always
 * writes version 2 (value, name, partner reference) and reads only the fields present in the
 * version the file lists. The holder pairs an owned instance with a reference, and the picture
 * reads its metafile by version before a bitmap and a trailing value. The metafile helpers build
 * byte blocks whose headers carry the given size. RegisterTestClasses has to run before a file
 * naming these classes is loaded.
 */
#include "tests/foundation/storage/TestClasses.h"

#include "foundation/storage/StorageClasses.h"
#include "platform/rtl/Exceptions.h"

#include <cstring>

DEFINE_STORED_CLASS(TTestItem, TStored)
DEFINE_STORED_CLASS(TTestSpecialItem, TTestItem)
DEFINE_STORED_CLASS(TTestItemTable, TObjectTableOf<TTestItem>)
DEFINE_STORED_CLASS(TTestHolder, TStored)
DEFINE_STORED_CLASS(TTestPicture, TStored)
DEFINE_STORED_CLASS(TUnregistered, TStored)
DEFINE_STORED_CLASS(TFailingStore, TStored)

void TTestItem::AssignTo(TStored& dest) const {
    // Copies only into another TTestItem and leaves any other destination as it is. Partner is
    // copied as a pointer, so both items refer to the same partner.
    if (auto* target = dynamic_cast<TTestItem*>(&dest)) {
        target->Value = Value;
        target->Name = Name;
        target->Partner = Partner;
    }
}

void TTestItem::Load(TStorage& storage) {
    // The version comes from the file's class list. Version 0 reads the value alone, leaving Name
    // and Partner as they were.
    VersionRead = storage.GetClassVersion(QStringLiteral("TTestItem"));
    Value = storage.ReadLongint();
    if (VersionRead >= 1)
        Name = storage.ReadString();
    if (VersionRead >= 2)
        Partner = storage.ReadReferenceAs<TTestItem>();
}

void TTestItem::Store(TStorage& storage) const {
    storage.SetClassVersion(QStringLiteral("TTestItem"), 2);
    storage.WriteLongint(Value);
    storage.WriteString(Name);
    storage.WriteReference(Partner);
}

void TTestHolder::Load(TStorage& storage) {
    // The reads follow Store's order: the owned instance first, then the reference.
    Owned = storage.ReadInstanceAs<TTestItem>();
    Link = storage.ReadReferenceAs<TTestItem>();
}

void TTestHolder::Store(TStorage& storage) const {
    storage.WriteInstance(Owned.get());
    storage.WriteReference(Link);
}

void TTestPicture::Load(TStorage& storage) {
    // Version 0 files go through the compatibility reader. Version 1 and later use ReadMetafile.
    if (storage.GetClassVersion(QStringLiteral("TTestPicture")) >= 1)
        Meta = storage.ReadMetafile();
    else
        Meta = storage.ReadMetafileCompat();
    Bmp = storage.ReadBitmap();
    After = storage.ReadLongint();
}

void TTestPicture::Store(TStorage& storage) const {
    storage.SetClassVersion(QStringLiteral("TTestPicture"), 1);
    storage.WriteMetafile(Meta);
    storage.WriteBitmap(Bmp);
    storage.WriteLongint(After);
}

void TFailingStore::Store(TStorage& storage) const {
    storage.WriteLongint(1);
    // One longint is written before the throw, so a partly written record has already reached the
    // stream.
    throw EWriteError(QStringLiteral("Stream write error"));
}

void RegisterTestClasses() {
    // The library's storage classes come first, then the test classes.
    RegisterStorageClasses();
    RegisterClass(TTestItem::Class());
    // Files naming TOldTestItem load as TTestItem.
    RegisterClassAlias(TTestItem::Class(), QStringLiteral("TOldTestItem"));
    RegisterClass(TTestSpecialItem::Class());
    RegisterClass(TTestItemTable::Class());
    RegisterClass(TTestHolder::Class());
    RegisterClass(TFailingStore::Class());
    RegisterClass(TTestPicture::Class());
}

QByteArray PlaceableMetafile(int size) {
    TBytes b;
    b.Long(int32_t(0x9AC6CDD7)).Word(0).Word(0).Word(0).Word(100).Word(100).Word(1440).Long(0).Word(0);
    // The longint is (size - 22) / 2, so a size of 40 gives 9.
    b.Word(1).Word(9).Word(0x300).Long((size - 22) / 2).Word(0).Long(3).Word(0);
    QByteArray bytes = b.Bytes();
    // Zero-pads, or cuts, the bytes to exactly size.
    bytes.resize(size, '\0');
    return bytes;
}

QByteArray EnhancedMetafile(int size) {
    QByteArray bytes(size, '\0');
    // The four fields are copied in host byte order at offsets 0, 4, 40 and 48, with the total
    // size at 48. All other bytes stay zero.
    const int32_t type = 1, headerSize = 88, signature = 0x464D4520;
    std::memcpy(bytes.data(), &type, 4);
    std::memcpy(bytes.data() + 4, &headerSize, 4);
    std::memcpy(bytes.data() + 40, &signature, 4);
    std::memcpy(bytes.data() + 48, &size, 4);
    return bytes;
}
