#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QUrl>

namespace brevanto {

inline constexpr const char* SUnableToRunLink = "Unable to find or run default program for %s.";

// What an item of the "Tool Programs" and "Help Links" menus opens, made from
// the target of its settings entry:
// - an address with a scheme ("http://", "HTTPS://", "mailto:", "file:", letter
//   case aside) opens in the desktop's program for it, unchanged;
// - otherwise the target is a program or file with arguments: a name in double
//   quotes may hold blanks, and "" stands for a quote in a quoted argument. A
//   full path stays as it is; a name without a folder lies in the program folder.
//   An executable file starts as a program with the arguments (no shell reads
//   them); another file opens in the desktop's program for it.
struct TLinkTarget {
    QUrl Address;
    QString Program;
    QStringList Arguments;

    static TLinkTarget Parse(const QString& target);
    bool IsAddress() const { return Address.isValid() && !Address.isEmpty(); }
};

// Opens target; false when nothing could be found or started.
bool OpenLinkTarget(const TLinkTarget& target);

// Test seam: what hands an address or a document to the desktop, answering
// whether it could. Empty restores QDesktopServices::openUrl.
void SetLinkUrlOpener(std::function<bool(const QUrl&)> opener);

} // namespace brevanto
