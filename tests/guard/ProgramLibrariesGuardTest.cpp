// The programs start without the libraries they load only when a command first
// needs them: CUPS (libbrevanto_cups.so), zint and SQLite (loaded by their
// SONAME). Each would bring its own libraries into every start; the programs'
// ELF files must not name them as needed.
#include <cstring>

#include <elf.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

namespace {

// A structure of the ELF file at offset, or false when the file is too short.
template <typename T>
bool ReadAt(const QByteArray& bytes, quint64 offset, T& value) {
    if (offset > quint64(bytes.size()) || quint64(bytes.size()) - offset < sizeof(T))
        return false;
    std::memcpy(&value, bytes.constData() + offset, sizeof(T));
    return true;
}

// The zero-terminated name at offset of a string table section.
QString NameAt(const QByteArray& bytes, const Elf64_Shdr& strings, quint64 offset) {
    if (offset >= strings.sh_size || strings.sh_offset + offset >= quint64(bytes.size()))
        return {};
    return QString::fromLatin1(bytes.constData() + strings.sh_offset + offset);
}

// The DT_NEEDED entries of the dynamic section of a 64-bit ELF file, named
// through the string table the section links to.
QStringList NeededLibraries(const QByteArray& bytes) {
    QStringList needed;
    Elf64_Ehdr header;
    if (!ReadAt(bytes, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64)
        return needed;
    for (int index = 0; index < header.e_shnum; ++index) {
        Elf64_Shdr dynamic, strings;
        if (!ReadAt(bytes, header.e_shoff + quint64(index) * header.e_shentsize, dynamic) ||
            dynamic.sh_type != SHT_DYNAMIC ||
            !ReadAt(bytes, header.e_shoff + quint64(dynamic.sh_link) * header.e_shentsize, strings))
            continue;
        for (quint64 entry = 0; entry + sizeof(Elf64_Dyn) <= dynamic.sh_size; entry += sizeof(Elf64_Dyn)) {
            Elf64_Dyn item;
            if (!ReadAt(bytes, dynamic.sh_offset + entry, item) || item.d_tag == DT_NULL)
                break;
            if (item.d_tag == DT_NEEDED)
                needed.append(NameAt(bytes, strings, item.d_un.d_val));
        }
    }
    return needed;
}

TEST(ProgramLibrariesGuard, ProgramsDoNotLinkWhatTheyLoadWhenFirstNeeded) {
    const char* const programs[] = {BREVANTO_PROGRAM_FILE, VIEWER_PROGRAM_FILE, PHRASES_PROGRAM_FILE};
    const QStringList loadedLater = {QStringLiteral("libcups.so"), QStringLiteral("libzint.so"),
                                     QStringLiteral("libsqlite3.so")};
    for (const char* program : programs) {
        SCOPED_TRACE(program);
        QFile file(QString::fromUtf8(program));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.errorString().toStdString();
        const QStringList needed = NeededLibraries(file.readAll());
        // Every program needs at least Qt and the C library.
        ASSERT_GE(needed.size(), 2) << "no needed libraries read";
        for (const QString& library : needed) {
            for (const QString& later : loadedLater)
                EXPECT_FALSE(library.startsWith(later)) << library.toStdString();
        }
    }
}

} // namespace
