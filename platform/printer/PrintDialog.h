#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

class QWidget;

enum TPrintRange { prAllPages, prSelection, prPageNums };

enum TPrintDialogOption { poPrintToFile, poPageNums, poSelection, poWarning, poHelp, poDisablePrintToFile };

// A set of TPrintDialogOption, written as a braced list: {poPageNums, poSelection}.
class TPrintDialogOptions {
public:
    constexpr TPrintDialogOptions() = default;
    constexpr TPrintDialogOptions(std::initializer_list<TPrintDialogOption> options) {
        for (TPrintDialogOption option : options)
            Include(option);
    }
    constexpr bool Contains(TPrintDialogOption option) const { return (FBits & Bit(option)) != 0; }
    constexpr void Include(TPrintDialogOption option) { FBits = uint8_t(FBits | Bit(option)); }
    constexpr void Exclude(TPrintDialogOption option) { FBits = uint8_t(FBits & ~Bit(option)); }
    friend constexpr bool operator==(TPrintDialogOptions, TPrintDialogOptions) = default;

private:
    static constexpr uint8_t Bit(TPrintDialogOption option) { return uint8_t(1u << option); }

    uint8_t FBits = 0;
};

// The print dialog of the platform over QPrintDialog, on the program's printer
// (Printer()). Execute shows it; on OK the printer chosen, its orientation and
// paper are the printer's, and Copies and Collate are given to it as well; the
// page range stays in the dialog for the caller. Print to file is offered beside
// the queues (and is the PDF printer's only entry when it is the installed
// printer), whatever the options say: a file chosen there makes the printer's
// jobs PDF files (TPrinter::PrintsToFile). poWarning and poHelp change nothing.
class TPrintDialog {
public:
    explicit TPrintDialog(QWidget* parent = nullptr) : FParent(parent) {}

    bool Execute();

    int32_t Copies() const { return FCopies; }
    void SetCopies(int32_t copies) { FCopies = copies; }
    bool Collate() const { return FCollate; }
    void SetCollate(bool collate) { FCollate = collate; }
    int32_t FromPage() const { return FFromPage; }
    void SetFromPage(int32_t page) { FFromPage = page; }
    int32_t ToPage() const { return FToPage; }
    void SetToPage(int32_t page) { FToPage = page; }
    int32_t MinPage() const { return FMinPage; }
    void SetMinPage(int32_t page) { FMinPage = page; }
    int32_t MaxPage() const { return FMaxPage; }
    void SetMaxPage(int32_t page) { FMaxPage = page; }
    TPrintDialogOptions Options() const { return FOptions; }
    void SetOptions(TPrintDialogOptions options) { FOptions = options; }
    TPrintRange PrintRange() const { return FPrintRange; }
    void SetPrintRange(TPrintRange range) { FPrintRange = range; }

    // Test seam: while a hook is set, Execute calls it instead of showing the
    // dialog. Like the user, it may change the dialog's values and the printer
    // (Printer()); its answer is OK (true) or Cancel. An empty hook restores the
    // real dialog.
    using THook = std::function<bool(TPrintDialog& dialog)>;
    static void SetHook(THook hook);

private:
    bool RunDialog();

    QWidget* FParent;
    int32_t FCopies = 1;
    bool FCollate = false;
    int32_t FFromPage = 0;
    int32_t FToPage = 0;
    int32_t FMinPage = 0;
    int32_t FMaxPage = 0;
    TPrintDialogOptions FOptions;
    TPrintRange FPrintRange = prAllPages;
};
