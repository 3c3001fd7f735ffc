/*
 * Parses the program's version text into four numbers, then formats it with as many numbers as the
 * flags and the nonzero numbers need.
 */
#include "foundation/winutil/VersionString.h"

#include "platform/rtl/Format.h"

#include <QStringList>

TFileVersion ParseFileVersion(const QString& text, bool debug) {
    TFileVersion none;
    none.Debug = debug;
    QStringList parts = text.split(u'.');
    if (text.isEmpty() || parts.size() > 4)
        return none;
    uint32_t numbers[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = parts[i].toUInt(&ok);
        // An empty part, as in "2..1", fails toUInt; a part written with a plus sign is refused as
        // well.
        if (!ok || parts[i].startsWith(u'+'))
            return none;
    }
    return TFileVersion{numbers[0], numbers[1], numbers[2], numbers[3], debug};
}

TFileVersion ProgramVersion() {
#ifdef NDEBUG
    constexpr bool debug = false;
#else
    constexpr bool debug = true;
#endif
#ifdef BREVANTO_VERSION
    return ParseFileVersion(QStringLiteral(BREVANTO_VERSION), debug);
#else
    // With no version given, the empty text gives 1.0.0.0.
    return ParseFileVersion(QString(), debug);
#endif
}

// A number that shows brings every number before it, so 2.0.3.0 shows as 2.0.3,
// never as 2.3.
QString FormatVersionString(const TFileVersion& version, bool showMinor, bool showRelease, bool showBuild) {
    bool withBuild = version.Build != 0 || showBuild;
    bool withRelease = version.Release != 0 || showRelease || withBuild;
    bool withMinor = version.Minor != 0 || showMinor || withRelease;
    QString text = Format("%d", {version.Major});
    if (withMinor)
        text += Format(".%d", {version.Minor});
    if (withRelease)
        text += Format(".%d", {version.Release});
    if (withBuild)
        text += Format(".%d", {version.Build});
    if (version.Debug)
        text = Format("%s %s", {text, QString::fromUtf8(SDebugVersion)});
    return text;
}

QString GetVersionString(bool showMinor, bool showRelease, bool showBuild) {
    return FormatVersionString(ProgramVersion(), showMinor, showRelease, showBuild);
}
