#pragma once

#include <functional>

#include <QLibrary>
#include <QString>
#include <QStringList>

// The libraries a program loads while it runs (PluginLibrary.h, SystemLibrary.h):
// each is loaded once, under a lock, and stays loaded for the rest of the run,
// since objects it made may live that long.

// The library known as name, loaded on the first call from the first of files
// that loads; onFirstLoad, when given, runs once right after that load. Raises
// Exception with SLibraryMissing when none loads, with the reason of a file
// that is there but cannot be loaded, else the first reason; what names what the
// library provides for the user ("spelling checker").
QLibrary& LoadLibraryOnce(const QString& name, const QStringList& files, const QString& what,
                          const std::function<void(QLibrary&)>& onFirstLoad = {});

// The function symbol of the loaded library; raises Exception with
// SLibraryMissing when it has no such function.
QFunctionPointer ResolveLibraryFunction(QLibrary& library, const char* symbol, const QString& what);

inline constexpr const char* SLibraryMissing = "The %s could not be loaded: %s";
inline constexpr const char* SLibraryFunctionMissing = "%s has no function %s";
