#pragma once

#include "platform/rtl/LibraryOnce.h"

// A library of the system that the programs load by its SONAME when a command
// first needs it, instead of linking it, so that a program's start does not map
// it and the libraries under it. Its functions are resolved into pointers typed
// from its own header: TSqliteFunctions::open_v2 is a decltype(&sqlite3_open_v2).
// The SONAME is that of the library the build found (brevanto_soname in
// cmake/CompilerSettings.cmake).

// The library soname ("libsqlite3.so.0"), loaded on the first call. Raises
// Exception with SLibraryMissing when it cannot be loaded; what names what the
// library provides for the user ("bar code library").
QLibrary& LoadSystemLibrary(const char* soname, const QString& what);

// Sets function to the function symbol of the library soname, loading it first;
// raises Exception with SLibraryMissing when the library or the function cannot
// be loaded.
template <typename TFunction>
void ResolveSystemFunction(TFunction& function, const char* soname, const char* symbol, const QString& what) {
    function = reinterpret_cast<TFunction>(ResolveLibraryFunction(LoadSystemLibrary(soname, what), symbol, what));
}
