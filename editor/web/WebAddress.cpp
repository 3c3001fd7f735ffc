#include "editor/web/WebAddress.h"

#include "platform/rtl/Format.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace brevanto {

namespace {

// The schemes a published page may link to; the pages of the site itself are
// linked by their file names.
const QStringList& PublishedSchemes() {
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                     QStringLiteral("mailto"), QStringLiteral("file")};
    return schemes;
}

// "name:" in front. A single letter before the colon is a drive ("C:\..."), and
// a number after it the server's service number ("localhost:8080"), not a scheme.
bool HasScheme(const QString& text) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:(?![0-9])"));
    return scheme.match(text).hasMatch();
}

QString SchemeOf(const QString& text) {
    return text.left(text.indexOf(QLatin1Char(':'))).toLower();
}

// The text the link of type stands for: the dialog's own completion of web and
// e-mail addresses, so a stored "www.example.com" links as the dialog would
// have stored it.
QString LinkText(TLinkType type, const QString& target) {
    switch (type) {
    case ltWebAddress:
        return WebAddressTarget(target);
    case ltEmail:
        return EmailTarget(target);
    default:
        return target.trimmed();
    }
}

} // namespace

// An address that names its scheme ("https://...", "mailto:...", and also one a
// web page cannot link to, such as "javascript:...", so that it is refused by
// its name) is kept.
QString WebAddressTarget(const QString& text) {
    const QString address = text.trimmed();
    if (address.isEmpty())
        return address;
    if (address.toLower().contains(QLatin1String("http://")) || HasScheme(address) ||
        address.startsWith(QLatin1Char('/')))
        return address;
    return QStringLiteral("http://") + address;
}

QString EmailTarget(const QString& text) {
    const QString address = text.trimmed();
    if (address.isEmpty() || address.toLower().contains(QLatin1String("mailto:")))
        return address;
    return QStringLiteral("mailto:") + address;
}

QString PublishedLinkAddress(TLinkType type, const QString& target) {
    const QString text = LinkText(type, target);
    if (text.isEmpty())
        throw EWebLinkRefused(QString::fromUtf8(SLinkHasNoAddress));
    if (text.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(text).toString(QUrl::FullyEncoded);
    if (!HasScheme(text))
        throw EWebLinkRefused(
            QString::fromUtf8(type == ltFile ? SLinkNeedsFullPath : SLinkAddressNotValid));
    const QString scheme = SchemeOf(text);
    if (!PublishedSchemes().contains(scheme))
        throw EWebLinkRefused(Format(SLinkSchemeNotPublished, {scheme}));
    const QUrl url(text, QUrl::TolerantMode);
    const bool needsHost = scheme != QLatin1String("mailto") && scheme != QLatin1String("file");
    if (!url.isValid() || url.scheme().toLower() != scheme || (needsHost && url.host().isEmpty()) ||
        (!needsHost && url.path().isEmpty()))
        throw EWebLinkRefused(QString::fromUtf8(SLinkAddressNotValid));
    return url.toString(QUrl::FullyEncoded);
}

} // namespace brevanto
