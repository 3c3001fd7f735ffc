/*
 * Builds fixtures for rich-text frame tests: frame chains, filler text, encoded content images,
 * text read back from PDFs with the external pdftotext tool, and card files assembled byte by byte
 * from frame records. RichTextRecordBytes writes one record. RichTextCardSpec puts every record
 * into the single panel of one page and adds each to the reference table. RichTextCardBytes passes
 * that spec to CardFileBytes.
 */
#include "tests/carddoc/objects/RichTextObjectTestSupport.h"

#include "platform/richtext/ContentImage.h"
#include "tests/support/FileBytes.h"

#include <QProcess>

// Each neighbouring pair is linked in both directions. Writing the bound as i + 1 < size keeps the
// unsigned arithmetic from wrapping on an empty vector, so zero or one frame simply links nothing.
void LinkChain(const std::vector<TRichTextObject*>& frames) {
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        frames[i]->SetNextFrame(frames[i + 1]);
        frames[i + 1]->SetPrevFrame(frames[i]);
    }
}

QString LongText() {
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("The quick brown fox jumps over the lazy dog number %1. ").arg(i);
    // trimmed removes the space left after the last of the twelve sentences.
    return text.trimmed();
}

QByteArray ContentImageOf(const QString& html) {
    TContentImage image;
    image.Html = html;
    return image.Encode();
}

QStringList PdfTextLines(const QString& pdfFile) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfFile, QStringLiteral("-")});
    // If the tool cannot start or does not finish in time, a single line says so, so comparisons
    // against the expected lines fail with that text.
    if (!text.waitForFinished())
        return {QStringLiteral("pdftotext did not run")};
    QStringList lines;
    // Output is split on '\n' only, and lines holding nothing but blanks are dropped before the
    // rest are simplified.
    for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << line;
    return SimplifiedLines(lines);
}

QStringList SimplifiedLines(const QStringList& lines) {
    QStringList simplified;
    for (const QString& line : lines)
        simplified << line.simplified();
    return simplified;
}

namespace {

// A reference is written as one byte 0 for none, or as byte 1 followed by the index as a 32-bit
// value.
QByteArray ReferenceBytes(int index) {
    return index < 0 ? TBytes().Byte(0).Bytes() : TBytes().Byte(1).Long(index).Bytes();
}

} // namespace

QByteArray RichTextRecordBytes(const TRichTextRecord& record, int referenceIndex) {
    TBytes b;
    // Record layout: class index, the record's own reference index cut to 16 bits, byte 1, the
    // bounds as card-object bytes, then the content length and the content itself.
    b.Word(RichTextClassIndex).Word(uint16_t(referenceIndex)).Byte(1).Raw(CardObjectBytes(record.Bounds, 4));
    b.Long(int32_t(record.Content.size())).Raw(record.Content);
    // The size field defaults to the real content length, and ContentSize lets a test write a
    // value that disagrees with it.
    b.Long(record.ContentSize.value_or(int32_t(record.Content.size())));
    // A version 0 record ends after the size field. Version 1 adds the next and previous
    // references, and version 2 also adds the transparency byte.
    if (record.Version >= 1)
        b.Raw(ReferenceBytes(record.Next)).Raw(ReferenceBytes(record.Prev));
    if (record.Version >= 2)
        b.Byte(record.Transparent);
    return b.Bytes();
}

TCardSpec RichTextCardSpec(const std::vector<TRichTextRecord>& records, uint16_t cardVersion) {
    TCardSpec spec;
    spec.Version = cardVersion;
    TPageSpec page;
    page.Panels = {{}};
    for (size_t i = 0; i < records.size(); ++i) {
        page.Panels[0].push_back(RichTextRecordBytes(records[i], int(i)));
        spec.ReferenceClasses.push_back(RichTextClassIndex);
        // For each record the card's own frame links get two "none" entries.
        spec.FrameLinks += NoFrameLinkBytes() + NoFrameLinkBytes();
    }
    spec.Pages = {page};
    // The dictionary version of the frame class comes from the first record, or 2 when there are
    // none. Each record is still written by its own Version field.
    spec.ExtraClasses = {{records.empty() ? uint16_t(2) : records.front().Version, "TRichTextObject"}};
    return spec;
}

QByteArray RichTextCardBytes(const std::vector<TRichTextRecord>& records, uint16_t cardVersion) {
    return CardFileBytes(RichTextCardSpec(records, cardVersion));
}
