#include "editor/newdoc/OpenWizardGuard.h"

#include "editor/app/Main.h"

namespace brevanto {

TOpenWizardGuard::TOpenWizardGuard(TMainForm& form, TNewDocumentWizard* wizard)
    : FForm(form), FFormer(dynamic_cast<TNewDocumentWizard*>(form.NewDocumentWizard())) {
    FForm.SetOpenWizard(wizard);
}

TOpenWizardGuard::~TOpenWizardGuard() {
    FForm.SetOpenWizard(FFormer);
}

} // namespace brevanto
