/*
 * The mount table is read from /proc/self/mounts, each line's first three fields are split out,
 * and octal escapes are decoded into device, mount point and file system. IsRemovableDevice
 * resolves a device path to its /dev node, finds its entry under /sys/class/block, and for a
 * partition reads the removable flag of the disk that holds it.
 */
#include "platform/rtl/MountTable.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The mount table writes blanks, tabs, newlines and backslashes as "\ooo".
QString Unescape(const QByteArray& field) {
    QByteArray bytes;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            // "\040" in "My\040Disk" becomes a blank, giving "My Disk". A backslash whose next
            // three characters are not octal is kept as it is.
            int value = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && value < 256) {
                bytes.append(char(value));
                i += 3;
                continue;
            }
        }
        bytes.append(field[i]);
    }
    return QString::fromUtf8(bytes);
}

} // namespace

QList<TMountEntry> ParseMountTable(const QByteArray& text) {
    QList<TMountEntry> mounts;
    for (const QByteArray& line : text.split('\n')) {
        // simplified() collapses runs of blanks and tabs so that splitting on one blank gives the
        // fields. Lines with fewer than three fields, such as the empty one after the final
        // newline, are skipped.
        QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3)
            continue;
        mounts.append(TMountEntry{Unescape(fields[0]), Unescape(fields[1]), Unescape(fields[2])});
    }
    return mounts;
}

QList<TMountEntry> MountTable() {
    QFile file(QStringLiteral("/proc/self/mounts"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseMountTable(file.readAll());
}

bool IsRemovableDevice(const QString& device) {
    // Symbolic links such as /dev/disk/by-label/... are resolved to the node. A path that does not
    // exist gives an empty string and so fails the /dev/ test.
    QString node = QFileInfo(device).canonicalFilePath();
    if (!node.startsWith(QStringLiteral("/dev/")))
        return false;
    QString block =
        QFileInfo(QStringLiteral("/sys/class/block/") + QFileInfo(node).fileName()).canonicalFilePath();
    if (block.isEmpty())
        return false;
    if (QFileInfo::exists(block + QStringLiteral("/partition")))
        block = QFileInfo(block).absolutePath();
    QFile flag(block + QStringLiteral("/removable"));
    return flag.open(QIODevice::ReadOnly) && flag.readAll().trimmed() == "1";
}
