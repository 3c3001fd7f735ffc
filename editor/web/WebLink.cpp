/*
 * A modal dialog for choosing a page object's link. A column of link-type radio buttons picks one
 * of five stacked sheets, and each click handler shows its sheet and records FLinkType.
 * EditLinkProperties sets the page count, current page, link type and target in that order, and
 * only then calls InitControls, which reads all four to check the right buttons. After OK,
 * LinkType and GetTarget give the result. CloseQuery keeps the dialog open when
 * PublishedLinkAddress refuses a web, e-mail or file target, and it focuses that sheet's edit and
 * says why.
 */
#include "editor/web/WebLink.h"

#include "foundation/dialogs/BitBtn.h"
#include "foundation/dialogs/EVerify.h"
#include "foundation/dialogs/StdBtns.h"
#include "foundation/winutil/MessageBoxes.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/rtl/EventBoundary.h"
#include "platform/rtl/Format.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace brevanto {

namespace {

// A target longer than a stored short string cannot be kept.
constexpr int MaxTargetLength = 255;

} // namespace

// NoneSheet is made current here to match NoneRadio, which CreateLinkTypeGroup checks. The sheets
// are switched by widget rather than index, so the order they are added in does not matter.
TLinkTypeDlg::TLinkTypeDlg(QWidget* parent) : TDialog(parent) {
    setWindowTitle(QString::fromUtf8(SLinkPropertiesCaption));
    SetHelpContext(LinkTypeDlgHelpContext);
    CreateLinkTypeGroup();
    Sheets = new QStackedWidget(this);
    WebSheet = CreateEditSheet("Address (URL):", WebEdit);
    EmailSheet = CreateEditSheet("E-mail Address:", EmailEdit);
    BrowseBtn = new TBitBtn;
    BrowseBtn->setText(QStringLiteral("&Browse..."));
    BrowseBtn->OnClick = [this](QObject*) { BrowseBtnClick(); };
    FileSheet = CreateEditSheet("File:", FileEdit, BrowseBtn);
    CreatePageSheet();
    NoneSheet = new QWidget;
    for (QWidget* sheet : {WebSheet, EmailSheet, FileSheet, PageSheet, NoneSheet})
        Sheets->addWidget(sheet);
    Sheets->setCurrentWidget(NoneSheet);
    CreateButtons();
}

void TLinkTypeDlg::CreateLinkTypeGroup() {
    LinkTypeGroup = new QGroupBox(QStringLiteral("Link Type:"), this);
    new QVBoxLayout(LinkTypeGroup);
    auto radio = [this](const char* caption, void (TLinkTypeDlg::*handler)()) {
        return AddRadio(LinkTypeGroup, caption, handler);
    };
    WebRadio = radio("&Web Address or Document", &TLinkTypeDlg::WebRadioClick);
    EmailRadio = radio("&E-mail Address", &TLinkTypeDlg::EmailRadioClick);
    FileRadio = radio("&File on your computer", &TLinkTypeDlg::FileRadioClick);
    ProjectRadio = radio("&Page in Project", &TLinkTypeDlg::ProjectRadioClick);
    NoneRadio = radio("&None", &TLinkTypeDlg::NoneRadioClick);
    NoneRadio->setChecked(true);
}

// edit is taken by reference so the caller's member pointer is set. The optional button is moved
// into the group, to the right of the edit, which takes all the spare width.
QWidget* TLinkTypeDlg::CreateEditSheet(const char* caption, TEditVerify*& edit, TBitBtn* button) {
    auto* sheet = new QWidget;
    auto* group = new QGroupBox(QString::fromUtf8(caption), sheet);
    edit = new TEditVerify(group);
    // The target goes to the document's file.
    edit->SetAnsiOnly(true);
    edit->SetMaxLength(MaxTargetLength);
    auto* row = new QHBoxLayout(group);
    row->addWidget(edit, 1);
    if (button) {
        button->setParent(group);
        row->addWidget(button);
    }
    auto* layout = new QVBoxLayout(sheet);
    layout->addWidget(group);
    layout->addStretch(1);
    return sheet;
}

void TLinkTypeDlg::CreatePageSheet() {
    PageSheet = new QWidget;
    auto* group = new QGroupBox(QStringLiteral("Page in your current project:"), PageSheet);
    auto* layout = new QVBoxLayout(group);
    auto radio = [this, group](const char* caption, void (TLinkTypeDlg::*handler)()) {
        return AddRadio(group, caption, handler);
    };
    NextRadio = radio("Ne&xt", &TLinkTypeDlg::NextRadioClick);
    PreviousRadio = radio("Pre&vious", &TLinkTypeDlg::PreviousRadioClick);
    FirstRadio = radio("Fir&st", &TLinkTypeDlg::FirstRadioClick);
    LastRadio = radio("&Last", &TLinkTypeDlg::LastRadioClick);
    PageRadio = radio("Pa&ge", &TLinkTypeDlg::PageRadioClick);
    // Next and Previous start disabled; InitControls enables them only when the document has at
    // least two pages and the current page has a neighbour on that side.
    NextRadio->setEnabled(false);
    PreviousRadio->setEnabled(false);
    PageRadio->setChecked(true);
    PageUpDn = new QSpinBox(group);
    // The range 1 to 10 matches FPageCount's default of 10 until SetPageCount changes the maximum.
    PageUpDn->setRange(1, 10);
    PageUpDn->setValue(1);
    layout->addWidget(PageUpDn);
    auto* sheetLayout = new QVBoxLayout(PageSheet);
    sheetLayout->addWidget(group);
}

void TLinkTypeDlg::CreateButtons() {
    OKBtn = new TOKButton(this);
    CancelBtn = new TCancelButton(this);
    HelpBtn = new THelpButton(this);
    auto* top = new QHBoxLayout;
    top->addWidget(LinkTypeGroup);
    top->addWidget(Sheets, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (TBitBtn* button : {OKBtn, CancelBtn, HelpBtn})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
}

QRadioButton* TLinkTypeDlg::AddRadio(QWidget* group, const char* caption, void (TLinkTypeDlg::*handler)()) {
    auto* radio = new QRadioButton(QString::fromUtf8(caption), group);
    group->layout()->addWidget(radio);
    connect(radio, &QRadioButton::clicked, this,
            [this, handler] { RunEventHandler(this, [this, handler] { (this->*handler)(); }); });
    return radio;
}

void TLinkTypeDlg::SetPageCount(int32_t value) {
    // FPageCount is read back from the spinner after it is set. A negative count becomes 0, and Qt
    // then lowers the minimum to 0 as well. For example, a count of 5 gives a range of 1 to 5 and
    // an FPageCount of 5.
    if (value == PageUpDn->maximum())
        return;
    PageUpDn->setMaximum(std::max(value, 0));
    FPageCount = PageUpDn->maximum();
}

void TLinkTypeDlg::SetTarget(const QString& text) {
    switch (FLinkType) {
    case ltWebAddress:
        WebEdit->setText(text);
        break;
    case ltEmail:
        EmailEdit->setText(text);
        break;
    case ltFile:
        FileEdit->setText(text);
        break;
    case ltPage: {
        bool ok = false;
        // Only a whole number, after trimming, moves the spinner, and the spinner keeps it within
        // its range: "7" with 5 pages shows 5. Text that is not a number leaves the spinner as it
        // was.
        const int number = text.trimmed().toInt(&ok);
        if (ok)
            PageUpDn->setValue(number);
        break;
    }
    default:
        break;
    }
}

void TLinkTypeDlg::InitControls() {
    // With fewer than two pages the Project choice cannot be picked. For example, current page 3
    // of 3 disables Next and enables Previous.
    if (FPageCount < 2) {
        ProjectRadio->setEnabled(false);
    } else {
        NextRadio->setEnabled(FCurrentPage < FPageCount);
        PreviousRadio->setEnabled(FCurrentPage > 1);
    }
    switch (FLinkType) {
    case ltWebAddress:
        WebRadio->setChecked(true);
        ShowSheet(WebSheet);
        return;
    case ltEmail:
        EmailRadio->setChecked(true);
        ShowSheet(EmailSheet);
        return;
    case ltFile:
        FileRadio->setChecked(true);
        ShowSheet(FileSheet);
        return;
    case ltNone:
        NoneRadio->setChecked(true);
        ShowSheet(NoneSheet);
        return;
    default:
        break;
    }
    // Only the page link types reach this point; each of them shows the page sheet under the
    // Project choice.
    ProjectRadio->setChecked(true);
    ShowSheet(PageSheet);
    switch (FLinkType) {
    case ltPreviousPage:
        CheckPageLink(PreviousRadio, FCurrentPage - 1, ltPreviousPage);
        break;
    case ltNextPage:
        CheckPageLink(NextRadio, FCurrentPage + 1, ltNextPage);
        break;
    case ltFirstPage:
        FirstRadio->setChecked(true);
        PageUpDn->setValue(PageUpDn->minimum());
        break;
    case ltLastPage:
        LastRadio->setChecked(true);
        PageUpDn->setValue(PageUpDn->maximum());
        break;
    default:
        PageRadio->setChecked(true);
        break;
    }
}

// A previous or next link that the object's place does not allow becomes a link
// to the first page.
void TLinkTypeDlg::CheckPageLink(QRadioButton* radio, int32_t position, TLinkType type) {
    // Page 1 has Previous disabled, so a stored previous link there shows Page with the spinner at
    // 1, and FLinkType becomes ltPage.
    if (radio->isEnabled()) {
        radio->setChecked(true);
        PageUpDn->setValue(position);
        FLinkType = type;
        return;
    }
    PageRadio->setChecked(true);
    PageUpDn->setValue(1);
    FLinkType = ltPage;
}

void TLinkTypeDlg::ShowSheet(QWidget* sheet, QWidget* edit) {
    Sheets->setCurrentWidget(sheet);
    // Before the dialog is shown, as during InitControls, the focus is not moved.
    if (edit && isVisible())
        edit->setFocus();
}

void TLinkTypeDlg::WebRadioClick() {
    ShowSheet(WebSheet, WebEdit);
    FLinkType = ltWebAddress;
}

void TLinkTypeDlg::EmailRadioClick() {
    ShowSheet(EmailSheet, EmailEdit);
    FLinkType = ltEmail;
}

void TLinkTypeDlg::FileRadioClick() {
    ShowSheet(FileSheet, FileEdit);
    FLinkType = ltFile;
}

void TLinkTypeDlg::NoneRadioClick() {
    ShowSheet(NoneSheet);
    FLinkType = ltNone;
}

void TLinkTypeDlg::ProjectRadioClick() {
    ShowSheet(PageSheet);
    FLinkType = ltPage;
}

void TLinkTypeDlg::PreviousRadioClick() {
    // Previous and Next can only be clicked while enabled, so the spinner stays within 1 to the
    // page count. It shows the page the link leads to, but GetTarget stores no number for these
    // choices.
    PageUpDn->setValue(FCurrentPage - 1);
    FLinkType = ltPreviousPage;
}

void TLinkTypeDlg::NextRadioClick() {
    PageUpDn->setValue(FCurrentPage + 1);
    FLinkType = ltNextPage;
}

void TLinkTypeDlg::FirstRadioClick() {
    PageUpDn->setValue(PageUpDn->minimum());
    FLinkType = ltFirstPage;
}

void TLinkTypeDlg::LastRadioClick() {
    PageUpDn->setValue(PageUpDn->maximum());
    FLinkType = ltLastPage;
}

// The spinner keeps whatever number it shows; that number becomes the target.
void TLinkTypeDlg::PageRadioClick() {
    FLinkType = ltPage;
}

void TLinkTypeDlg::BrowseBtnClick() {
    TOpenDialog dialog;
    dialog.Filter = QStringLiteral("All files (*)|*");
    dialog.FileName = FileEdit->text();
    // The file name is replaced only when the open dialog is accepted; cancelling leaves the typed
    // path.
    if (dialog.Execute(this))
        FileEdit->setText(dialog.FileName);
}

QString TLinkTypeDlg::GetTarget() const {
    // Under Project, only Page stores a number; Next, Previous, First and Last store an empty
    // target because the link type alone names the page.
    if (ProjectRadio->isChecked())
        return PageRadio->isChecked() ? QString::number(PageUpDn->value()) : QString();
    switch (FLinkType) {
    case ltWebAddress:
        return WebAddressTarget(WebEdit->text());
    case ltEmail:
        return EmailTarget(EmailEdit->text());
    case ltFile:
        // A file path is stored exactly as typed, with no prefix added.
        return FileEdit->text();
    default:
        return QString();
    }
}

bool TLinkTypeDlg::CloseQuery() {
    // The base class is asked first. Only OK with a web, e-mail or file choice is checked further;
    // Cancel, page links and None always close.
    if (!TDialog::CloseQuery())
        return false;
    if (ModalResult() != mrOk || ProjectRadio->isChecked() ||
        (FLinkType != ltWebAddress && FLinkType != ltEmail && FLinkType != ltFile))
        return true;
    const QString target = GetTarget();
    try {
        PublishedLinkAddress(FLinkType, target);
    } catch (const EWebLinkRefused& e) {
        // The current sheet's own edit gets the focus; the None and page sheets have none, so
        // nothing is focused.
        if (QWidget* edit = Sheets->currentWidget()->findChild<TEditVerify*>())
            edit->setFocus();
        // An empty target gets its own message instead of the refusal's reason.
        ErrorBox(target.isEmpty() ? QString::fromUtf8(SLinkWithoutAddress)
                                  : Format(SLinkNotPublishable, {target, e.Message()}));
        return false;
    }
    return true;
}

bool EditLinkProperties(TLinkType& linkType, QString& target, int32_t current, int32_t count,
                        QWidget* parent) {
    TLinkTypeDlg dialog(parent);
    // The page count is set before the target so that a stored page number is clamped to this
    // document's range, and InitControls runs last because it reads every value set before it.
    // After Cancel, linkType and target are left untouched.
    dialog.SetPageCount(count);
    dialog.SetCurrentPage(current);
    dialog.SetLinkType(linkType);
    dialog.SetTarget(target);
    dialog.InitControls();
    if (dialog.ShowModal() != mrOk)
        return false;
    linkType = dialog.LinkType();
    target = dialog.GetTarget();
    return true;
}

} // namespace brevanto
