#pragma once

#include "editor/newdoc/NewDocumentWizard.h"
#include "platform/gdi/Canvas.h"
#include "tests/editor/MainFormTestSupport.h"

#include <functional>
#include <memory>

#include <QImage>
#include <QMap>
#include <QVariant>

class TBitBtn;

namespace brevanto {

// The new-document wizard with given answers: Execute answers Create unless
// told otherwise, and the label stock is a row of Avery 5160 (3 x 10 labels of
// 2.625 x 1 inches) unless a test gives another.
class TFakeNewDocumentWizard : public TNewDocumentWizard {
public:
    explicit TFakeNewDocumentWizard(TWizardAnswers answers = {});

    bool Execute() override;
    TWizardAnswers Answers() const override { return FAnswers; }
    void SetAnswers(TWizardAnswers answers) { FAnswers = std::move(answers); }
    QVariant LabelStockValue(const QString& column) const override { return LabelStock.value(column); }
    QString BannerText() const override { return FAnswers.BannerText; }
    int BorderSize() const override { return FAnswers.BorderSize; }
    TCanvas& TestImageCanvas() override { return FCanvas; }

    bool Create = true;
    QMap<QString, QVariant> LabelStock;
    // Runs while the wizard shows, as the user's work would.
    std::function<void()> WhileShown;
    int Executions = 0;

private:
    TWizardAnswers FAnswers;
    QImage FImage;
    TCanvas FCanvas;
};

// The Avery 5160 row of the label stock table.
QMap<QString, QVariant> Avery5160Stock();

// Answers with a one-word text in every text field (the field's name), every
// section of a résumé filled and a 40 x 30 pixel picture.
TWizardAnswers FilledAnswers();

// A factory of fake wizards with the answers; each wizard made is noted in made
// when given.
TNewDocumentWizardFactory FakeWizardFactory(TWizardAnswers answers, bool create = true,
                                            std::function<void(TFakeNewDocumentWizard&)> made = {});

class TCardTypeForm;
class TOpenTemplateForm;

// Clicks button of the picker shown, which ends it; a button that is disabled
// fails the test and Cancel ends the picker instead, so that nothing waits.
void ClickToEnd(TCardTypeForm& picker, TBitBtn* button);
// OK in the template chooser shown; when it stays open, the test fails and
// Cancel ends it.
void ChooseTemplate(TOpenTemplateForm& chooser);

// The main window started with the kinds of page objects registered, message
// boxes answered with BoxAnswer (No unless a test says otherwise) and noted in
// Messages.
class NewDocumentTest : public MainFormTest {
protected:
    void SetUp() override;

    // Writes a template of the type into the template folder under name and
    // catalogues it with its description.
    QString AddTemplate(const QString& name, const QString& description, TCardCategory type,
                        bool withPreview = true, TCardLayout layout = TCardLayout::CertificatePortrait);
    // Selects the type in the picker's list, as a click does; false when the
    // list does not hold it.
    static bool SelectType(TCardTypeForm& picker, TCardCategory type);
    // The types the picker's list holds, in order.
    static QList<int> ListedTypes(const TCardTypeForm& picker);

    int BoxAnswer = 7;
};

} // namespace brevanto
