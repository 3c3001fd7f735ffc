#pragma once

#include "platform/rtl/LibraryOnce.h"

// The plug-in libraries of the program folder (libbrevanto_*.so): pieces whose
// outside libraries the programs load only when a command first needs them, so
// that a program's start does not map them. A plug-in is looked for beside the
// running program, then in the build's program folder (for programs that run
// from elsewhere: the tests, the build's own tools); once loaded it stays loaded
// for the rest of the run, since objects it made may live that long.

// The plug-in baseName ("libbrevanto_spell.so"), loaded on the first call;
// onFirstLoad, when given, runs once right after that load. Raises Exception
// with SPluginLibraryMissing when it cannot be loaded; what names what the
// plug-in provides for the user ("spelling checker").
QLibrary& LoadPluginLibrary(const char* baseName, const QString& what,
                            const std::function<void(QLibrary&)>& onFirstLoad = {});

// The function symbol of the plug-in baseName; raises Exception with
// SPluginLibraryMissing when the plug-in or the function cannot be loaded.
QFunctionPointer ResolvePluginFunction(const char* baseName, const char* symbol, const QString& what,
                                       const std::function<void(QLibrary&)>& onFirstLoad = {});

inline constexpr const char* SPluginLibraryMissing = SLibraryMissing;
