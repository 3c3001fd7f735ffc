#pragma once

#include "carddoc/CardObject.h"
#include "editor/web/WebAddress.h"
#include "foundation/dialogs/Dialog.h"

#include <cstdint>

#include <QString>

class QGroupBox;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class TBitBtn;
class TEditVerify;

namespace brevanto {

inline constexpr const char* SLinkPropertiesCaption = "Link Properties";
inline constexpr int LinkTypeDlgHelpContext = 10050;
inline constexpr const char* SLinkWithoutAddress = "The link has no address: type one, or choose None.";
inline constexpr const char* SLinkNotPublishable = "The link \"%s\" cannot be put on a web page: %s.";

// The web link of a page object: a web address, an e-mail address, a file, another
// page of the document, or none.
class TLinkTypeDlg : public TDialog {
    Q_OBJECT
public:
    explicit TLinkTypeDlg(QWidget* parent = nullptr);

    TLinkType LinkType() const { return FLinkType; }
    void SetLinkType(TLinkType type) { FLinkType = type; }
    // The pages (or panels) a page link may name; the page spinner's maximum.
    int32_t PageCount() const { return FPageCount; }
    void SetPageCount(int32_t value);
    // The position of the object's page or panel, from 1.
    int32_t CurrentPage() const { return FCurrentPage; }
    void SetCurrentPage(int32_t page) { FCurrentPage = page; }

    // Puts the stored target into the field of LinkType.
    void SetTarget(const QString& text);
    // Checks and shows what LinkType and the page count allow.
    void InitControls();
    // The target to store. A web address without a scheme or a path of its own gets
    // "http://" in front, an e-mail address without "mailto:" gets that; an
    // address that has them ("https://...", "mailto:...", "/a/full/path") is kept
    // as it is.
    QString GetTarget() const;
    // OK keeps the dialog open, with a message saying why, while the web address,
    // e-mail or file link is one a web page cannot carry.
    bool CloseQuery() override;

    void WebRadioClick();
    void EmailRadioClick();
    void FileRadioClick();
    void NoneRadioClick();
    void ProjectRadioClick();
    void PreviousRadioClick();
    void NextRadioClick();
    void FirstRadioClick();
    void LastRadioClick();
    void PageRadioClick();
    void BrowseBtnClick();

    QGroupBox* LinkTypeGroup = nullptr;
    QRadioButton* WebRadio = nullptr;
    QRadioButton* EmailRadio = nullptr;
    QRadioButton* FileRadio = nullptr;
    QRadioButton* ProjectRadio = nullptr;
    QRadioButton* NoneRadio = nullptr;
    QStackedWidget* Sheets = nullptr;
    QWidget* WebSheet = nullptr;
    QWidget* EmailSheet = nullptr;
    QWidget* FileSheet = nullptr;
    QWidget* PageSheet = nullptr;
    QWidget* NoneSheet = nullptr;
    TEditVerify* WebEdit = nullptr;
    TEditVerify* EmailEdit = nullptr;
    TEditVerify* FileEdit = nullptr;
    TBitBtn* BrowseBtn = nullptr;
    QRadioButton* NextRadio = nullptr;
    QRadioButton* PreviousRadio = nullptr;
    QRadioButton* FirstRadio = nullptr;
    QRadioButton* LastRadio = nullptr;
    QRadioButton* PageRadio = nullptr;
    QSpinBox* PageUpDn = nullptr;
    TBitBtn* OKBtn = nullptr;
    TBitBtn* CancelBtn = nullptr;
    TBitBtn* HelpBtn = nullptr;

private:
    void CreateLinkTypeGroup();
    QWidget* CreateEditSheet(const char* caption, TEditVerify*& edit, TBitBtn* button = nullptr);
    void CreatePageSheet();
    void CreateButtons();
    // Shows sheet and, once the dialog shows, gives edit the focus.
    void ShowSheet(QWidget* sheet, QWidget* edit = nullptr);
    // A radio button at the end of group's layout whose click runs handler.
    QRadioButton* AddRadio(QWidget* group, const char* caption, void (TLinkTypeDlg::*handler)());
    void CheckPageLink(QRadioButton* radio, int32_t position, TLinkType type);

    TLinkType FLinkType = ltNone;
    int32_t FPageCount = 10;
    int32_t FCurrentPage = 0;
};

// Edits an object's link in the dialog; current: the position of the object's
// page or panel from 1, count: how many there are (0 and 0: page links are not
// available). True after OK, with the new link.
bool EditLinkProperties(TLinkType& linkType, QString& target, int32_t current, int32_t count,
                        QWidget* parent = nullptr);

} // namespace brevanto
