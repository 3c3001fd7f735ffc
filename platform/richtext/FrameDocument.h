#pragma once

#include <QTextDocument>

// The document of a text control. Its formatted text comes from files and the
// clipboard, so whatever it names outside itself (a picture or a style sheet
// given by a file name or an address) is never fetched: reading a local file a
// text names could show a reader's private pictures, take all memory (a device
// file without end) or wait for ever (a pipe). Only what the document carries
// is served: resources added to it, and pictures written into the text as data
// addresses.
class TFrameDocument : public QTextDocument {
    Q_OBJECT
public:
    explicit TFrameDocument(QObject* parent = nullptr);

    // The most bytes a picture carried in a data address may decode to.
    static constexpr qsizetype MaxCarriedBytes = 16 * 1024 * 1024;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
