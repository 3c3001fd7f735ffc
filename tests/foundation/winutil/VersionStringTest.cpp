#include "foundation/winutil/VersionString.h"

#include <gtest/gtest.h>

namespace {

// Debug is off unless asked for, so most cases read as just four numbers.
TFileVersion Version(uint32_t major, uint32_t minor, uint32_t release, uint32_t build, bool debug = false) {
    return TFileVersion{major, minor, release, build, debug};
}

TEST(VersionStringTest, NumbersShownByValueAndFlags) {
    struct Case {
        TFileVersion version;
        bool showMinor, showRelease, showBuild;
        const char* expected;
    };
    // A default TFileVersion formats as "1", so with no flags set its minor, release and build all
    // read as zero.
    const std::vector<Case> cases = {
        {TFileVersion(), false, false, false, "1"},
        {Version(2, 1, 0, 0), false, false, false, "2.1"},
        {Version(2, 1, 0, 0), false, false, true, "2.1.0.0"},
        {Version(2, 1, 0, 0), false, true, false, "2.1.0"},
        {Version(2, 0, 0, 0), true, false, false, "2.0"},
        {Version(2, 0, 0, 0), false, true, false, "2.0.0"},
        {Version(2, 1, 3, 0), false, false, false, "2.1.3"},
        {Version(2, 1, 3, 7), false, false, false, "2.1.3.7"},
        {Version(3, 0, 0, 0), false, false, false, "3"},
        // A later number brings the ones before it.
        {Version(2, 0, 3, 0), false, false, false, "2.0.3"},
        {Version(2, 0, 0, 5), false, false, false, "2.0.0.5"},
        {Version(0, 1, 0, 0), false, false, false, "0.1"},
        {Version(2, 1, 0, 0, true), false, false, false, "2.1 (Debug)"},
        {Version(1, 0, 0, 0, true), true, false, false, "1.0 (Debug)"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        EXPECT_EQ(FormatVersionString(c.version, c.showMinor, c.showRelease, c.showBuild),
                  QString::fromLatin1(c.expected));
    }
}

TEST(VersionStringTest, ParsedTextsAndTextsThatAreNoVersion) {
    const std::vector<std::pair<const char*, TFileVersion>> cases = {
        {"0.1.0", Version(0, 1, 0, 0)},   {"2.1", Version(2, 1, 0, 0)},  {"4", Version(4, 0, 0, 0)},
        {"1.2.3.4", Version(1, 2, 3, 4)}, {"", Version(1, 0, 0, 0)},     {"1.2.3.4.5", Version(1, 0, 0, 0)},
        {"1.x", Version(1, 0, 0, 0)},     {"1..2", Version(1, 0, 0, 0)}, {"-1.2", Version(1, 0, 0, 0)},
        {"+1.2", Version(1, 0, 0, 0)},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // Signs, empty parts, letters and a fifth number all make the text no version, and the
        // result is 1.0.0.0.
        EXPECT_EQ(ParseFileVersion(QString::fromLatin1(text), false), expected);
    }
    // The debug argument alone sets Debug, even when the text does not parse.
    EXPECT_TRUE(ParseFileVersion(QString(), true).Debug);
}

TEST(VersionStringTest, ProgramVersionIsTheBuildsVersion) {
#ifdef NDEBUG
    constexpr bool debug = false;
#else
    constexpr bool debug = true;
#endif
    // The expected value comes from the version macro given to the build, so the check holds
    // whatever numbers the build uses.
    EXPECT_EQ(ProgramVersion(), ParseFileVersion(QStringLiteral(BREVANTO_VERSION), debug));
    EXPECT_EQ(GetVersionString(true, true, true), FormatVersionString(ProgramVersion(), true, true, true));
    // Only the debug suffix is checked here, which depends on NDEBUG and not on the version
    // numbers.
    EXPECT_EQ(GetVersionString(false, false, false).endsWith(QStringLiteral(" (Debug)")), debug);
}

} // namespace
