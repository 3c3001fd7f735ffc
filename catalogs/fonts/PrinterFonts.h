#pragma once

#include <QString>
#include <QStringList>

namespace qlafont {

// The fourteen fonts every PDF reader has, which the PDF printer prints.
QStringList PdfStandardFonts();
// The fonts a PPD file names as resident ("*Font Name: ..." lines).
QStringList PpdResidentFonts(const QString& ppdFileName);
// The fonts of the current printer: the PDF printer's standard fonts, or the
// resident fonts of the CUPS queue's PPD (none when it has no PPD).
QStringList CurrentPrinterFonts();

} // namespace qlafont
