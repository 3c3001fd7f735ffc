/*
 * Keeps a text frame's stored image and reads it, on first need, into a QTextDocument cached in
 * FDocument until SetImage brings a different image. Document() does the reading; Layout,
 * LaidOutImage and PlainText all go through it.
 */
#include "carddoc/objects/RichTextContent.h"

#include "platform/richtext/ContentImage.h"
#include "platform/richtext/FrameDocument.h"
#include "platform/richtext/FrameLayout.h"
#include "platform/richtext/TXTextControl.h"
#include "platform/richtext/TextControlErrors.h"

#include <QTextDocument>

TRichTextContent::TRichTextContent() = default;
TRichTextContent::~TRichTextContent() = default;

void TRichTextContent::SetImage(const QByteArray& image) {
    if (image == FImage)
        return;
    FImage = image;
    // Dropping the cached document makes the next Document() read the new image.
    FDocument.reset();
}

const QTextDocument& TRichTextContent::Document() const {
    if (FDocument)
        return *FDocument;
    if (!FImage.isEmpty()) {
        try {
            FDocument = TTXTextControl::ReadContent(TContentImage::Decode(FImage).Html);
        } catch (const ETextControlError&) {
            // Shown empty; the image stays as it is.
        }
    }
    // With an empty image or a failed read the frame gets an empty prepared document, so callers
    // always have one.
    if (!FDocument) {
        FDocument = std::make_unique<TFrameDocument>();
        TFrameLayout::Prepare(*FDocument);
    }
    return *FDocument;
}

const QTextDocument& TRichTextContent::Layout(double pageWidth) const {
    const QTextDocument& doc = Document();
    if (doc.textWidth() != pageWidth)
        FDocument->setTextWidth(pageWidth);
    return doc;
}

QByteArray TRichTextContent::LaidOutImage() const {
    if (FImage.isEmpty())
        return FImage;
    TContentImage image;
    try {
        image = TContentImage::Decode(FImage);
        // Read only as a test: an unreadable image goes back unchanged, not replaced by the empty
        // document's HTML.
        TTXTextControl::ReadContent(image.Html);
    } catch (const ETextControlError&) {
        return FImage;
    }
    image.Html = Document().toHtml();
    return image.Encode();
}

QString TRichTextContent::PlainText() const {
    QString text = Document().toPlainText();
    // A text of two paragraphs, "a" and "b", comes out as "a\nb".
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}
