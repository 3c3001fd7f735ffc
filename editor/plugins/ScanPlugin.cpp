/*
 * Exports a factory that gives the program a new scanner on each call, and the library keeps no
 * pointer to it. Each of its calls is passed on to its own TScanner.
 */
#include "editor/plugins/PluginInit.h"
#include "platform/scan/Scanner.h"

namespace {

// Acquisition over SANE.
class TPluginScanner final : public TImageScanner {
public:
    bool IsAvailable() const override { return FScanner.IsAvailable(); }
    bool SelectImageSource(QWidget* parent) override { return FScanner.SelectImageSource(parent); }
    void SetHideUI(bool hide) override { FScanner.SetHideUI(hide); }
    QImage Acquire(QWidget* parent) override {
        std::unique_ptr<TBitmap> bitmap = FScanner.Acquire(parent);
        // When no bitmap comes back, the result is a null QImage.
        return bitmap ? bitmap->ToImage() : QImage();
    }
    QString LastError() const override { return FScanner.LastError(); }

private:
    TScanner FScanner;
};

} // namespace

extern "C" Q_DECL_EXPORT TImageScanner* BrevantoCreateScanner() {
    return new TPluginScanner();
}
