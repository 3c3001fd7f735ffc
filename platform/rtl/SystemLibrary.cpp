#include "platform/rtl/SystemLibrary.h"

QLibrary& LoadSystemLibrary(const char* soname, const QString& what) {
    // By its SONAME alone the dynamic loader looks where it looks for linked
    // libraries (LD_LIBRARY_PATH, its cache, the system's folders).
    const QString name = QString::fromLatin1(soname);
    return LoadLibraryOnce(name, {name}, what);
}
