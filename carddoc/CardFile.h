#pragma once

#include "foundation/storage/StorageContext.h"

#include <memory>

#include <QString>
#include <QStringList>

class TBitmap;
class TCard;

// How a card is read. Reading only reads: the merge table is not opened, no
// question is asked and no message shown; the caller does what a read calls for
// afterwards, from its report.
struct TCardLoadOptions {
    // The card gets no window: objects that host a control make it off-screen.
    bool Windowless = false;
    // The card is read for the templates catalogue.
    bool ScanningTemplates = false;
    // The card is read as the start of a new document that has no window yet.
    bool NewDocumentPending = false;
};

// What a read found that its caller acts on.
struct TCardLoadReport {
    // The file is of a format from before document types: its type and
    // description are to be asked.
    bool OldFormat = false;
    // The preview picture the file carries; null when none.
    std::unique_ptr<TBitmap> Preview;
    // One message for each picture that could not be read ("Bad metafile in
    // %s."); the document opened without it.
    QStringList PictureErrors;
    // What the reader of the document is to be told (a part of it that cannot
    // be shown), one message each.
    QStringList Messages;
};

// How a card is written.
struct TCardStoreOptions {
    // The file carries a preview picture of the card's first page.
    bool SavePreview = false;
};

// The context a card's Load and Store find in their storage.
struct TCardLoadContext : TStorageContext {
    TCardLoadOptions Options;
    TCardLoadReport Report;
};
struct TCardStoreContext : TStorageContext {
    TCardStoreOptions Options;
};

// Reads the card file; a file whose root is no card fails with EInvalidImage.
// With report, what the read found goes there.
std::unique_ptr<TCard> LoadCardFile(const QString& fileName, const TCardLoadOptions& options = {},
                                    TCardLoadReport* report = nullptr);
// Writes the card file whole, replacing the old one only once it is complete.
void SaveCardFile(const QString& fileName, const TCard& card, const TCardStoreOptions& options = {});
