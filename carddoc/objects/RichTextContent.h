#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

class QTextDocument;

// The content of a text frame as a value of the document: the memory image the
// frame stores (TContentImage), and, read from it when first needed, its
// formatted text for drawing and reading. No control takes part: a frame that
// is not being edited draws and reads its content here, and a text control
// made for editing is fed from the image and writes its edits back into it.
//
// An image that cannot be read (another program's, or damaged) gives an empty
// text: the frame shows empty and keeps the image as it is.
class TRichTextContent {
public:
    TRichTextContent();
    ~TRichTextContent();
    TRichTextContent(const TRichTextContent&) = delete;
    TRichTextContent& operator=(const TRichTextContent&) = delete;

    const QByteArray& Image() const { return FImage; }
    // The text read before is dropped; the new image is read when next needed.
    void SetImage(const QByteArray& image);
    bool IsEmpty() const { return FImage.isEmpty(); }

    // The text laid out at the width of the frame's page (twips).
    const QTextDocument& Layout(double pageWidth) const;
    // The image of the text as read and laid out (the image as it is when it
    // cannot be read or is empty).
    QByteArray LaidOutImage() const;
    // The plain text, "\n" for each paragraph break.
    QString PlainText() const;

private:
    const QTextDocument& Document() const;

    QByteArray FImage;
    // Read from FImage on first use; null until then.
    mutable std::unique_ptr<QTextDocument> FDocument;
};
