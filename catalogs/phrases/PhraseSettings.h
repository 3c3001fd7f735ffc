#pragma once

#include <QString>

namespace orvessa {

// The phrase catalog's settings file, "ORVESSA3.INI" in the program folder. It
// holds the password of the phrase table ([Database] Password=...), which the
// build writes there with the table; the program itself knows no password.
inline constexpr const char* SPhraseSettingsName = "ORVESSA3.INI";
inline constexpr const char* SPhraseDatabaseSection = "Database";
inline constexpr const char* SPhrasePasswordKey = "Password";

// Raised when the settings give no password.
inline constexpr const char* SNoTablePassword =
    "The phrase table cannot be opened: no table password is set in %s ([Database] Password).";

// The settings file: <program folder>/ORVESSA3.INI unless set.
QString PhraseSettingsFileName();
// Uses fileName from now on; an empty name goes back to the default.
void SetPhraseSettingsFileName(const QString& fileName);

// The table password from the settings file. A missing file, section or key, or
// an empty value, raises Exception (SNoTablePassword).
QString ReadTablePassword();

} // namespace orvessa
