/*
 * Reads and writes card files through the generic object-file functions, passing a context that
 * carries the caller's options and collects the read's report.
 */
#include "carddoc/CardFile.h"

#include "carddoc/Card.h"
#include "foundation/storage/ObjectFile.h"
#include "platform/gdi/Bitmap.h"

std::unique_ptr<TCard> LoadCardFile(const QString& fileName, const TCardLoadOptions& options,
                                    TCardLoadReport* report) {
    TCardLoadContext context;
    context.Options = options;
    std::unique_ptr<TCard> card = LoadObjectFileAs<TCard>(fileName, &context);
    // The report is handed over only when the read returns; if it throws, the caller's report is
    // left as it was.
    if (report)
        *report = std::move(context.Report);
    return card;
}

void SaveCardFile(const QString& fileName, const TCard& card, const TCardStoreOptions& options) {
    TCardStoreContext context;
    context.Options = options;
    SaveObjectFile(fileName, &card, &context);
}
