#pragma once

#include <cstdint>

#include <QString>

// Plain sequential file transfers in 4096-byte chunks, the yardstick the object
// file is measured against. Failures raise EFCreateError, EFOpenError, EWriteError
// or EReadError.

// Writes size bytes as the file fileName through ReplaceFileAtomically: the same
// steps, and the same durability, as SaveObjectFile.
void WritePlainFile(const QString& fileName, int64_t size);
// Reads the whole file and returns how many bytes it held.
int64_t ReadPlainFile(const QString& fileName);
// Asks the kernel to drop the file's pages from its cache, so that the next read
// comes from the disk. Only pages already on the disk are dropped, which after a
// save with fsync is all of them.
void DropFileCache(const QString& fileName);
