/*
 * Runs poppler's command-line tools as child processes and reads back their output: PdfWords
 * parses the word boxes that pdftotext writes as XML to standard output, and PdfPagesInPoints
 * reads the greyscale images that pdftoppm writes into a folder. Both go through RunPopplerTool,
 * which turns any failure into std::runtime_error.
 */
#include "bench/PdfPages.h"

#include <stdexcept>

#include <QDir>
#include <QProcess>
#include <QXmlStreamReader>

namespace {

// The standard output of a poppler tool run on pdfFile; throws when it fails.
QByteArray RunPopplerTool(const QString& tool, const QStringList& arguments, const QString& pdfFile) {
    QProcess process;
    process.start(tool, arguments);
    // A two-minute timeout, a crash or a nonzero exit code each count as failure; the message says
    // the tool is not installed when it could not start, and otherwise gives its standard error.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 cannot read %2 (poppler-utils): %3")
                                     .arg(tool, pdfFile,
                                          process.error() == QProcess::FailedToStart
                                              ? QStringLiteral("it is not installed")
                                              : QString::fromLocal8Bit(process.readAllStandardError()))
                                     .toStdString());
    return process.readAllStandardOutput();
}

double Attribute(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QString::fromLatin1(name)).toDouble();
}

} // namespace

std::vector<std::vector<TPdfWord>> PdfWords(const QString& pdfFile) {
    // The output file "-" sends the XML to standard output, so it is parsed from memory.
    QXmlStreamReader xml(RunPopplerTool(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-bbox"), pdfFile, QStringLiteral("-")}, pdfFile));
    std::vector<std::vector<TPdfWord>> pages;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // A word goes to the last page seen; a word before the first page element is dropped.
        if (xml.name() == u"page") {
            pages.emplace_back();
        } else if (xml.name() == u"word" && !pages.empty()) {
            const QRectF box(QPointF(Attribute(xml, "xMin"), Attribute(xml, "yMin")),
                             QPointF(Attribute(xml, "xMax"), Attribute(xml, "yMax")));
            pages.back().push_back(TPdfWord{xml.readElementText(), box});
        }
    }
    if (xml.hasError())
        throw std::runtime_error(
            QStringLiteral("pdftotext's words of %1: %2").arg(pdfFile, xml.errorString()).toStdString());
    return pages;
}

std::vector<QImage> PdfPagesInPoints(const QString& pdfFile, const QString& folder) {
    const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
    RunPopplerTool(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"), pdfFile, prefix},
                   pdfFile);
    std::vector<QImage> pages;
    // pdftoppm numbers the files with as many digits as the last page has.
    for (const QString& name :
         QDir(folder).entryList({QStringLiteral("page-*.pgm")}, QDir::Files, QDir::Name)) {
        QImage page(QDir(folder).filePath(name));
        if (page.isNull())
            throw std::runtime_error(
                QStringLiteral("pdftoppm's page %1 cannot be read").arg(name).toStdString());
        // Converted so that every page has one byte per pixel, whatever format the reader
        // returned.
        pages.push_back(page.convertToFormat(QImage::Format_Grayscale8));
    }
    return pages;
}
