/*
 * Finds the font names the current printer holds. For the PDF printer that is a fixed list;
 * otherwise the names come from the resident fonts in the CUPS queue's PPD file.
 * CurrentPrinterFonts fetches the PPD into a temporary file, PpdResidentFonts scans it, and the
 * file is then deleted.
 */
#include "catalogs/fonts/PrinterFonts.h"

#include "platform/printer/Printer.h"

#include <cups/cups.h>
#include <cups/ppd.h>

#include <QFile>
#include <QRegularExpression>

namespace qlafont {

QStringList PdfStandardFonts() {
    return {QStringLiteral("Courier"),
            QStringLiteral("Courier-Bold"),
            QStringLiteral("Courier-BoldOblique"),
            QStringLiteral("Courier-Oblique"),
            QStringLiteral("Helvetica"),
            QStringLiteral("Helvetica-Bold"),
            QStringLiteral("Helvetica-BoldOblique"),
            QStringLiteral("Helvetica-Oblique"),
            QStringLiteral("Symbol"),
            QStringLiteral("Times-Bold"),
            QStringLiteral("Times-BoldItalic"),
            QStringLiteral("Times-Italic"),
            QStringLiteral("Times-Roman"),
            QStringLiteral("ZapfDingbats")};
}

QStringList PpdResidentFonts(const QString& ppdFileName) {
    QFile file(ppdFileName);
    QStringList fonts;
    // A missing or unreadable file yields an empty list, the same result as a PPD that names no
    // fonts.
    if (!file.open(QIODevice::ReadOnly)) {
        return fonts;
    }
    // Captures the name after "*Font" up to the first colon, slash or whitespace. Example: "*Font
    // Courier-Bold: Standard" gives "Courier-Bold".
    static const QRegularExpression fontLine(QStringLiteral("^\\*Font\\s+([^:/\\s]+)"));
    while (!file.atEnd()) {
        const QRegularExpressionMatch match = fontLine.match(QString::fromLatin1(file.readLine()));
        if (match.hasMatch()) {
            fonts.append(match.captured(1));
        }
    }
    // Repeats are dropped while the order of the file is kept; nothing is sorted here.
    fonts.removeDuplicates();
    return fonts;
}

QStringList CurrentPrinterFonts() {
    TPrinter& printer = Printer();
    if (printer.IsPdfPrinter()) {
        return PdfStandardFonts();
    }
    // value returns an empty name when PrinterIndex is out of range.
    const QString queue = printer.Printers().value(printer.PrinterIndex());
    // The PPD interface is deprecated in CUPS but is still the way to a queue's resident fonts.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const char* ppd = cupsGetPPD(queue.toUtf8().constData());
#pragma GCC diagnostic pop
    if (ppd == nullptr) {
        return {};
    }
    const QString ppdFileName = QString::fromLocal8Bit(ppd);
    QStringList fonts = PpdResidentFonts(ppdFileName);
    // cupsGetPPD hands over a temporary copy of the queue's PPD.
    QFile::remove(ppdFileName);
    return fonts;
}

} // namespace qlafont
