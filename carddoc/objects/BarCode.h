#pragma once

#include "carddoc/CardObject.h"
#include "platform/barcode/BarCodeType.h"

#include <cstdint>

class TSSBarcode;

// A bar code of one of six symbologies, of fixed data or of the value of a merge
// field, with or without the human-readable text. Its size follows its content:
// it is moved but never resized. Data its symbology refuses is shown on the
// object as an error and refused when printed, never replaced by other data.
class TBarCodeObject : public TCardObject {
    STORED_CLASS(TBarCodeObject)
public:
    TBarCodeObject(bool centerH, bool centerV, TBarCodeType symbology, bool showText);

    // A bar code with the bar code defaults.
    static std::unique_ptr<TBarCodeObject> MakeDefault();
    // The data a new bar code of the symbology shows.
    static QString SampleData(TBarCodeType symbology);
    // The width of the narrowest bar of the symbology, in inches.
    static double BarWidth(TBarCodeType symbology);

    TBarCodeType Symbology() const { return FSymbology; }
    void SetSymbology(TBarCodeType symbology);
    // The fixed data, or the merge field's name when UseDatabaseField.
    const QString& Data() const { return FData; }
    void SetData(const QString& data) { FData = data; }
    bool UseDatabaseField() const { return FUseDatabaseField; }
    void SetUseDatabaseField(bool use) { FUseDatabaseField = use; }
    bool ShowText() const { return FShowText; }
    void SetShowText(bool show) { FShowText = show; }

    // What the bar code encodes now: the merge record's value of the field named
    // Data when it uses a field and its card has a merge table ("<Data>" when the
    // table lacks that field), otherwise Data.
    QString EncodedData() const;
    // Loads the component with the symbology, bar width, text setting and the
    // encoded data; raises EBarcodeError when the symbology refuses the data.
    void PrepareBarcode(TSSBarcode& barcode) const;

    void AssignTo(TStored& dest) const override;
    void Load(TStorage& storage) override;
    void Store(TStorage& storage) const override;
    bool IsAutoSized() const override { return true; }
    // The bar code's size in hundredths of an inch: its symbol's, or room for
    // the error refused data shows.
    TPoint SymbolSize() const;
    // The proposed top-left with the bar code's size on the screen.
    TRect AdjustBounds(const TRect& r) const override;
    std::unique_ptr<TCardObject> CreateDefault() const override;
    bool EditProperties() override;
    TCursor GetHandleCursor(TPoint p, bool& movesLeft, bool& movesTop) const override;
    // Draws the bars at the canvas's resolution; refused data shows as an error
    // on the screen and raises EBarcodeError on a printer. An object in no card
    // draws nothing.
    void Draw(TCanvas& canvas, int32_t dx, int32_t dy, TRenderMode mode) override;
    bool HasMergeFields() const override { return FUseDatabaseField; }
    QString GetTypeName() const override { return QStringLiteral("Bar code"); }

private:
    void DrawRefused(TCanvas& canvas, const TRect& r, const QString& message) const;

    TBarCodeType FSymbology = bcUPC_A;
    QString FData;
    bool FUseDatabaseField = false;
    bool FShowText = false;
};

inline constexpr const char* SBarCodeNotPrinted = "The bar code \"%s\" cannot be printed: %s";
