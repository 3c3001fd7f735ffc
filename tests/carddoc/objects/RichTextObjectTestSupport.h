#pragma once

#include "carddoc/objects/RichTextObject.h"
#include "tests/carddoc/CardRecordTestSupport.h"

#include <optional>
#include <vector>

// Text frames for the tests: chains, content images and hand-built records.

// Links the frames first to last, as the document window's link tool does.
void LinkChain(const std::vector<TRichTextObject*>& frames);
// One paragraph of about 600 characters, enough to fill a few small frames.
QString LongText();
// The content image of formatted text.
QByteArray ContentImageOf(const QString& html);

// The lines of text of a PDF file (pdftotext -layout), blanks simplified and
// empty lines left out; and lines the same way.
QStringList PdfTextLines(const QString& pdfFile);
QStringList SimplifiedLines(const QStringList& lines);

// The record of a frame in a hand-built card file.
struct TRichTextRecord {
    // The class version of every frame record of the file.
    uint16_t Version = 2;
    TRect Bounds{10, 20, 210, 120};
    QByteArray Content;
    // The size field; the content's size when not given.
    std::optional<int32_t> ContentSize;
    // The frames the record links to (indexes of the records), -1 for none.
    int Next = -1;
    int Prev = -1;
    bool Transparent = false;
};
// The dictionary index of the frame class in those files.
inline constexpr uint16_t RichTextClassIndex = 9;

QByteArray RichTextRecordBytes(const TRichTextRecord& record, int referenceIndex);
// A one-panel card of the version with the frames in its panel, every frame in
// the reference table; the card's own frame links say none.
TCardSpec RichTextCardSpec(const std::vector<TRichTextRecord>& records, uint16_t cardVersion = 9);
QByteArray RichTextCardBytes(const std::vector<TRichTextRecord>& records, uint16_t cardVersion = 9);
