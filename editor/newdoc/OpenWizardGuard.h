#pragma once

namespace brevanto {

class TEditorHost;
class TNewDocumentWizard;

// Registers a wizard with the main window while it lives, so that the card
// model reads the label stock and the banner from it; the wizard registered
// before comes back after.
class TOpenWizardGuard {
public:
    TOpenWizardGuard(TEditorHost& form, TNewDocumentWizard* wizard);
    ~TOpenWizardGuard();
    TOpenWizardGuard(const TOpenWizardGuard&) = delete;
    TOpenWizardGuard& operator=(const TOpenWizardGuard&) = delete;

private:
    TEditorHost& FForm;
    TNewDocumentWizard* FFormer = nullptr;
};

} // namespace brevanto
