#pragma once

#include <vector>

#include <QImage>
#include <QRectF>
#include <QString>

// What a benchmark reads back from a PDF file it made, through poppler's tools
// (poppler-utils), to check that the file holds what it timed. Each throws
// std::runtime_error saying why when the tool cannot read the file.

// A word of a page as pdftotext finds it, its box in points from the page's top
// left corner.
struct TPdfWord {
    QString Text;
    QRectF Box;
};

// The words of every page (pdftotext -bbox), page by page.
std::vector<std::vector<TPdfWord>> PdfWords(const QString& pdfFile);

// Every page drawn in grey at 72 pixels per inch, so that a pixel is a point of
// the words' boxes (pdftoppm); its files go into folder.
std::vector<QImage> PdfPagesInPoints(const QString& pdfFile, const QString& folder);
