#pragma once

#include "foundation/dialogs/CustomDialog.h"

#include <cstdint>

// Asks for an integer from Low to High. The writers keep Low <= High and Value
// within them.
class TNumberDialog : public TCustomDialog {
    Q_OBJECT
public:
    explicit TNumberDialog(QObject* owner = nullptr);

    int32_t High() const { return FHigh; }
    void SetHigh(int32_t high);
    int32_t Low() const { return FLow; }
    void SetLow(int32_t low);
    int32_t Value() const { return FValue; }
    void SetValue(int32_t value);
    // The field starts with Value (otherwise Low).
    bool UseDefault() const { return FUseDefault; }
    void SetUseDefault(bool on) { FUseDefault = on; }

    // Shows the prompt; true unless cancelled. Value then holds the number entered,
    // or Low after Cancel.
    bool Execute();

private:
    int32_t FHigh = 0;
    int32_t FLow = 0;
    bool FUseDefault = false;
    int32_t FValue = 0;
};

// Text of the range line.
inline constexpr const char* SNumberDialogRange = "Range: %d..%d";
