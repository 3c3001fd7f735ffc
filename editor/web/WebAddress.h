#pragma once

#include "carddoc/CardObject.h"
#include "platform/rtl/Exceptions.h"

#include <QString>

namespace brevanto {

// A link the web pages cannot carry; the message says why.
BREVANTO_EXCEPTION(EWebLinkRefused, Exception);

inline constexpr const char* SLinkHasNoAddress = "it has no address";
inline constexpr const char* SLinkSchemeNotPublished =
    "a web page links only to http, https, ftp, mailto and file addresses, not to \"%s:\"";
inline constexpr const char* SLinkAddressNotValid = "it is not a valid address";
inline constexpr const char* SLinkNeedsFullPath = "a link to a file needs the file's full path, starting with \"/\"";

// The target a web address field gives: "http://" in front unless the text
// already names a scheme or a full path; empty stays empty.
QString WebAddressTarget(const QString& text);
// The target an e-mail field gives: "mailto:" in front unless it has one.
QString EmailTarget(const QString& text);

// The address a web page links to for an object's web address, e-mail or file
// link: a percent-encoded URL of http, https, ftp, mailto or file (a full path
// becomes a file: URL). Any other address raises EWebLinkRefused saying why, so
// no page of an export can run a script ("javascript:") or open something else
// through a link a document holds. The link dialog refuses them in the same way.
QString PublishedLinkAddress(TLinkType type, const QString& target);

} // namespace brevanto
