/*
 * The constructor remembers the host's current wizard and then registers the new one; the
 * destructor puts the remembered one back.
 */
#include "editor/newdoc/OpenWizardGuard.h"

#include "editor/commands/EditorHost.h"

namespace brevanto {

TOpenWizardGuard::TOpenWizardGuard(TEditorHost& form, TNewDocumentWizard* wizard)
    : FForm(form), FFormer(form.OpenWizard()) {
    FForm.SetOpenWizard(wizard);
}

TOpenWizardGuard::~TOpenWizardGuard() {
    FForm.SetOpenWizard(FFormer);
}

} // namespace brevanto
