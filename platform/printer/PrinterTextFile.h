#pragma once

#include <cstdint>

#include <QString>

class TPrinter;

// The platform's text file on the printer (AssignPrn). Rewrite starts a job; each
// Writeln writes one line at the left edge of the printable area in the canvas's
// font (set it after Rewrite), the font's height plus its external leading below
// the line before, and starts a new page when the line would not fit; CloseFile
// ends the job. Errors are the printer's (EPrinter); Writeln on a file that is not
// open raises SNotPrinting. A file destroyed while open abandons its job.
class TPrinterTextFile {
public:
    explicit TPrinterTextFile(TPrinter& printer) : FPrinter(printer) {}
    ~TPrinterTextFile();
    TPrinterTextFile(const TPrinterTextFile&) = delete;
    TPrinterTextFile& operator=(const TPrinterTextFile&) = delete;

    void Rewrite();
    void Writeln(const QString& line = QString());
    void CloseFile();

private:
    TPrinter& FPrinter;
    bool FOpen = false;
    int32_t FLineTop = 0;
};
