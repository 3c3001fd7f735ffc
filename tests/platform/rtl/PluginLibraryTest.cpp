/*
 * Checks ResolvePluginFunction. It loads a plug-in from the program folder by its file name,
 * returns the named function, and calls an optional callback with the QLibrary when it first loads
 * it. When the library or the function cannot be had, it throws an Exception whose message names
 * what failed and why.
 */
#include "platform/rtl/PluginLibrary.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// A plug-in of the program folder that every build makes (platform/shell).
constexpr const char* BuiltPlugin = "libbrevanto_gio.so";
constexpr const char* BuiltPluginFunction = "BrevantoDesktopProgram";

// Returns an empty string when nothing is thrown, so the startsWith check of the caller then
// fails.
QString MessageOf(const char* baseName, const char* symbol) {
    try {
        ResolvePluginFunction(baseName, symbol, QStringLiteral("widget maker"));
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace

TEST(PluginLibraryTest, APluginOfTheProgramFolderIsLoadedOnceAndItsFunctionFound) {
    int firstLoads = 0;
    // At most one load is allowed rather than exactly one: an earlier call in the same process may
    // already have loaded the plug-in, and a second call must not load it again.
    const auto counted = [&firstLoads](QLibrary&) { ++firstLoads; };
    QFunctionPointer first =
        ResolvePluginFunction(BuiltPlugin, BuiltPluginFunction, QStringLiteral("x"), counted);
    QFunctionPointer again =
        ResolvePluginFunction(BuiltPlugin, BuiltPluginFunction, QStringLiteral("x"), counted);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_LE(firstLoads, 1);
}

TEST(PluginLibraryTest, WhatCannotBeLoadedIsNamedWithTheReason) {
    struct Case {
        const char* BaseName;
        const char* Symbol;
        const char* Reason;
    };
    // A missing library is named by its file name. A present library without the function is named
    // by the function's name.
    const Case cases[] = {
        {"libbrevanto_no_such_plugin.so", "Anything", "libbrevanto_no_such_plugin.so"},
        {BuiltPlugin, "NoSuchFunction", "NoSuchFunction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.BaseName);
        const QString message = MessageOf(c.BaseName, c.Symbol);
        EXPECT_TRUE(message.startsWith(QStringLiteral("The widget maker could not be loaded: ")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.Reason))) << message.toStdString();
    }
}
