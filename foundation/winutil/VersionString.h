#pragma once

#include <cstdint>

#include <QString>

// The program's version: the version the build gives the code (BREVANTO_VERSION,
// the project version, "major.minor.release.build" with missing numbers 0); a
// build without NDEBUG is a debug build.

struct TFileVersion {
    uint32_t Major = 1;
    uint32_t Minor = 0;
    uint32_t Release = 0;
    uint32_t Build = 0;
    bool Debug = false;
    friend bool operator==(const TFileVersion&, const TFileVersion&) = default;
};

inline constexpr const char* SDebugVersion = "(Debug)";

// The numbers of text ("2.1" is 2.1.0.0); a text that is not one to four numbers
// separated by points counts as no version: 1.0.0.0.
TFileVersion ParseFileVersion(const QString& text, bool debug);
// The running program's version.
TFileVersion ProgramVersion();

// The major number; then ".minor" when the minor number is not 0 or any flag is
// set; ".release" when the release number is not 0, showRelease or showBuild;
// ".build" when the build number is not 0 or showBuild; a number that shows brings
// the numbers before it. A debug build appends a blank and "(Debug)".
QString FormatVersionString(const TFileVersion& version, bool showMinor, bool showRelease, bool showBuild);
// FormatVersionString of the running program's version.
QString GetVersionString(bool showMinor, bool showRelease, bool showBuild);
