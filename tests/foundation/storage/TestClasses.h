#pragma once

#include "foundation/storage/MultiObjectTable.h"
#include "foundation/storage/Storage.h"
#include "platform/gdi/Bitmap.h"
#include "platform/metafile/Metafile.h"
#include "tests/support/FileBytes.h"

#include <QByteArray>
#include <QString>

// Small storable classes for the tests.

// An item with a value, a name, and a reference to a partner item. Its record
// changed over time: version 0 had the value only, version 1 added the name,
// version 2 (written) adds the partner reference.
class TTestItem : public TStored {
    STORED_CLASS(TTestItem)
public:
    TTestItem(int32_t value, const QString& name) : Value(value), Name(name) {}

    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

    int32_t Value = 0;
    QString Name;
    TTestItem* Partner = nullptr;
    uint16_t VersionRead = 0;
    bool LoadedCalled = false;
    void Loaded() override { LoadedCalled = true; }
};

// A test item of a class of its own, which files may hold where a test item is
// expected.
class TTestSpecialItem : public TTestItem {
    STORED_CLASS(TTestSpecialItem)
public:
    TTestSpecialItem(int32_t value, const QString& name) : TTestItem(value, name) {}
};

// A table whose items must be test items.
class TTestItemTable : public TObjectTableOf<TTestItem> {
    STORED_CLASS(TTestItemTable)
public:
    TTestItemTable() : TObjectTableOf<TTestItem>(&TTestItem::Class()) {}
};

// A holder with one owned sub-object of fixed class, written as an instance.
class TTestHolder : public TStored {
    STORED_CLASS(TTestHolder)
public:
    TTestHolder() = default;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

    std::unique_ptr<TTestItem> Owned;
    TTestItem* Link = nullptr;
};

// A picture record: a metafile (read tolerantly in version 0), a bitmap, and a
// value after them to show that reading went on at the right place.
class TTestPicture : public TStored {
    STORED_CLASS(TTestPicture)
public:
    TTestPicture() = default;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;

    TMetafile Meta;
    TBitmap Bmp;
    int32_t After = 0;
};

// A stored class that is never registered.
class TUnregistered : public TStored {
    STORED_CLASS(TUnregistered)
public:
    TUnregistered() = default;
};

// Fails while it stores itself, as a full disk would.
class TFailingStore : public TStored {
    STORED_CLASS(TFailingStore)
public:
    TFailingStore() = default;
    void Store(TStorage& storage) const override;
};

// Registers the storage classes and the test classes.
void RegisterTestClasses();

// A minimal placeable Windows metafile of the given total size (at least 40
// bytes), whose header gives that size.
QByteArray PlaceableMetafile(int size);
// A minimal enhanced metafile of the given size (at least 88 bytes).
QByteArray EnhancedMetafile(int size);
