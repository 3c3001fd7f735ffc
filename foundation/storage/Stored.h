#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>

#include <QString>

class TStorage;
class TStored;

// What the object files need to know of a storable class: the name it is stored
// under and how to make an empty instance of it.
struct TStoredClass {
    QString Name;
    std::unique_ptr<TStored> (*CreateEmpty)();
};

// The base of every persistent object. Instances read from a file are made by
// their class's CreateEmpty: every field zero, null, false or empty, and none of
// the class's own construction run; Load then sets or creates all the object
// needs. So a storable class keeps its members zero-initialised where they are
// declared and sets its defaults in its constructors.
class TStored {
public:
    // Selects the constructor that makes an empty instance.
    struct EmptyInstance {};

    virtual ~TStored() = default;
    TStored(const TStored&) = delete;
    TStored& operator=(const TStored&) = delete;

    virtual const TStoredClass& StoredClass() const = 0;
    const QString& ClassName() const { return StoredClass().Name; }

    // Copies source into this object through source's AssignTo.
    void Assign(const TStored& source) { source.AssignTo(*this); }
    // Copies this object into dest. The base copies nothing and raises nothing:
    // every class that supports copying overrides it.
    virtual void AssignTo(TStored& dest) const {}
    // Reads the object's data from storage.
    virtual void Load(TStorage& storage) {}
    // Called right after Load succeeded.
    virtual void Loaded() {}
    // Writes the object's data to storage.
    virtual void Store(TStorage& storage) const {}

protected:
    TStored() = default;
    explicit TStored(EmptyInstance) {}
};

// Whether obj is a T or of a class derived from T. Objects read from files are
// mostly of exactly the class their reader asks for, which their type tells
// without the search of a dynamic_cast.
template <class T>
bool IsKindOf(const TStored& obj) {
    if constexpr (std::is_base_of_v<T, TStored>)
        return true;
    else
        return typeid(obj) == typeid(T) || dynamic_cast<const T*>(&obj) != nullptr;
}

// Declares the class information of a storable class and its empty-instance
// constructor; DEFINE_STORED_CLASS in the class's source file defines both.
#define STORED_CLASS(Name)                                                                                   \
public:                                                                                                      \
    static const TStoredClass& Class();                                                                      \
    const TStoredClass& StoredClass() const override {                                                       \
        return Class();                                                                                      \
    }                                                                                                        \
    explicit Name(TStored::EmptyInstance);                                                                   \
                                                                                                             \
private:

#define DEFINE_STORED_CLASS(Name, Base)                                                                      \
    Name::Name(TStored::EmptyInstance empty) : Base(empty) {}                                                \
    const TStoredClass& Name::Class() {                                                                      \
        static const TStoredClass info{                                                                      \
            QStringLiteral(#Name),                                                                           \
            [] { return std::unique_ptr<TStored>(new Name(TStored::EmptyInstance{})); }};                    \
        return info;                                                                                         \
    }

// The process-wide registry of storable classes, filled at start-up by each unit
// for its own classes and only read afterwards. Names compare case-blind.
void RegisterClass(const TStoredClass& info);
// Registers info also under an older name, so that files naming it so still load.
void RegisterClassAlias(const TStoredClass& info, const QString& alias);
// The class registered under name; raises EClassNotFound "Class %s not found".
const TStoredClass& FindClass(const QString& name);
// The class registered under name, or null.
const TStoredClass* GetClass(const QString& name);
