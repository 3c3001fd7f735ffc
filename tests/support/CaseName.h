#pragma once

#include <cctype>
#include <string>

// The name of a table case as a test's name ("one space: base line only" becomes
// "OneSpaceBaseLineOnly"), so that each case is named for what it keeps.
inline std::string CaseName(const char* name) {
    std::string result;
    bool wordStart = true;
    for (const char* c = name; *c; ++c) {
        const auto letter = static_cast<unsigned char>(*c);
        if (!std::isalnum(letter)) {
            wordStart = true;
            continue;
        }
        result += wordStart ? char(std::toupper(letter)) : char(letter);
        wordStart = false;
    }
    return result;
}
