#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/scan/ScanErrors.h"
#include "platform/scan/ScanSource.h"

#include <memory>
#include <vector>

#include <QString>

class QWidget;

// Image acquisition from scanners and cameras over SANE. SANE serves a whole
// process, so one scanner exists at a time; it starts SANE when made and ends it
// when freed (SANE reads its configuration, SANE_CONFIG_DIR included, then).
class TScanner {
public:
    TScanner();
    ~TScanner();
    TScanner(const TScanner&) = delete;
    TScanner& operator=(const TScanner&) = delete;

    // SANE started: scanning can be offered (whether a device is attached is
    // known only when one is looked for).
    bool IsAvailable() const { return FAvailable; }

    // The scanners and cameras attached, local and on the network. Raises
    // EScanError when SANE cannot list them.
    std::vector<TScanSource> Sources() const;
    // The source chooser: the user picks the source later acquisitions use.
    // False when the user cancels (or there is nothing to pick); the source
    // stays as it was.
    bool SelectImageSource(QWidget* parent);
    // The device name of the source chosen; empty until one is, and then the
    // first source SANE lists is used.
    QString SourceName() const { return FSourceName; }

    // Whether Acquire scans at once or first shows the device's own settings,
    // which the user confirms or cancels; they are shown unless hidden.
    bool HideUI() const { return FHideUI; }
    void SetHideUI(bool hide) { FHideUI = hide; }

    // Scans one image from the source, showing its progress modally over parent
    // while the device works on a thread of its own. Null when the scan failed or
    // the user cancelled it; LastError then tells why (empty for a cancel). The
    // caller reports the failure as SUnableToAcquire.
    std::unique_ptr<TBitmap> Acquire(QWidget* parent);
    QString LastError() const { return FLastError; }

private:
    QImage AcquireImage(QWidget* parent);
    QString ChosenSource() const;
    QImage Scan(void* device, QWidget* parent);

    bool FAvailable = false;
    bool FHideUI = false;
    QString FSourceName;
    QString FLastError;
};
