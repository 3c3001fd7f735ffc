/*
 * Checks LoadSystemLibrary and ResolveSystemFunction. They load a library of the system by its
 * soname, keep it loaded, and set a typed function pointer to a named symbol. On failure they
 * throw an Exception whose message gives the purpose passed in and the reason.
 */
#include "platform/rtl/SystemLibrary.h"

#include "platform/rtl/Exceptions.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

// A library of the system every program of the build is linked with.
constexpr const char* CLibrary = "libc.so.6";

QString SystemLibraryMessage(const char* soname, const char* symbol) {
    try {
        // The pointer's type gives the type of the function that is resolved. strlen's signature
        // is borrowed because the message, not the call, is what matters here.
        decltype(&std::strlen) function = nullptr;
        ResolveSystemFunction(function, soname, symbol, QStringLiteral("bar code library"));
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace

TEST(SystemLibraryTest, ALibraryOfTheSystemIsLoadedByItsSonameOnce) {
    decltype(&std::strlen) length = nullptr;
    ResolveSystemFunction(length, CLibrary, "strlen", QStringLiteral("C library"));
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("card"), 4u);
    // Two calls return a reference to the same object, so the library is loaded once and reused.
    EXPECT_EQ(&LoadSystemLibrary(CLibrary, QStringLiteral("C library")),
              &LoadSystemLibrary(CLibrary, QStringLiteral("C library")));
}

TEST(SystemLibraryTest, WhatCannotBeLoadedIsNamedWithTheReason) {
    struct Case {
        const char* Soname;
        const char* Symbol;
        const char* Reason;
    };
    // The C library has no ZBarcode_Create, so the second row loads the library and fails at the
    // symbol. The reason given is then the symbol's name.
    const Case cases[] = {
        {"libbrevanto_no_such_library.so.1", "ZBarcode_Create", "libbrevanto_no_such_library.so.1"},
        {CLibrary, "ZBarcode_Create", "ZBarcode_Create"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Soname);
        const QString message = SystemLibraryMessage(c.Soname, c.Symbol);
        EXPECT_TRUE(message.startsWith(QStringLiteral("The bar code library could not be loaded: ")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.Reason))) << message.toStdString();
    }
}
