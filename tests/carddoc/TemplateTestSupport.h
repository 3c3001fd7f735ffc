#pragma once

#include "carddoc/MainFormServices.h"
#include "carddoc/ObjectDefaults.h"
#include "carddoc/TemplateTable.h"
#include "foundation/winutil/MessageBoxes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>

// The main window as the templates catalogue sees it: a template folder inside
// a test folder, and a wait dialog that runs its work at once.
class TTemplateTestMainForm : public TMainFormServices {
public:
    explicit TTemplateTestMainForm(const QString& folder) : Folder(folder) {}

    TCardFormServices* ActiveCardForm() const override { return nullptr; }
    TCard* ActiveCard() const override { return nullptr; }
    void GoToPage(int) override {}
    QString TemplateFolder() const override { return Folder; }
    QString GetTemplatePath(const QString& fileName) const override { return Folder + u'/' + fileName; }
    TObjectDefaults& Defaults() override { return ObjectDefaults; }
    void Repaint() override { ++Repaints; }
    void RunWaitDialog(const std::function<void()>& work) override {
        ++WaitDialogs;
        work();
    }
    void ReportUnreadableTemplate(const QString& fileName, const QString& movedTo) override {
        Unreadable.append(fileName);
        MovedTo.append(movedTo);
    }
    TZoomableCanvas* HiddenCanvas() const override { return nullptr; }

    QString Folder;
    TObjectDefaults ObjectDefaults;
    int Repaints = 0;
    int WaitDialogs = 0;
    // The templates reported unreadable, in order.
    QStringList Unreadable;
    // Where each went; empty for one that could not be moved.
    QStringList MovedTo;
};

// A template folder with templates as small text files ("category\ndescription",
// or "unreadable"), read by a reader installed for the test, and the message
// boxes recorded instead of shown.
class TemplateTestBase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the template file name with the modification time moment.
    void WriteTemplate(const QString& name, int category, const QString& description,
                       const QDateTime& moment = FirstMoment());
    void WriteUnreadable(const QString& name, const QDateTime& moment = FirstMoment());
    void SetFileTime(const QString& path, const QDateTime& moment);
    QString TemplatePath(const QString& name) const { return Folder + u'/' + name; }
    QString ErrorPath(const QString& name) const { return Folder + QStringLiteral("/Error/") + name; }
    // The counts of all document types.
    static std::vector<int> Counts(const TTemplateTable& table);
    static QStringList Names(const TTemplateTable& table);

    static QDateTime FirstMoment() { return QDateTime(QDate(2020, 5, 17), QTime(10, 30, 0)); }
    static QDateTime LaterMoment() { return QDateTime(QDate(2021, 2, 3), QTime(8, 15, 42)); }

    TempDir Dir;
    QString Folder;
    std::unique_ptr<TTemplateTestMainForm> Form;
    // The paths the reader was asked for, in order.
    QStringList Read;
    QList<TMessageDialogRequest> Boxes;
};

// The bytes of an object file whose root is a templates catalogue, written the
// way older programs and damaged files have them.
struct TStoredTemplate {
    QString Description;
    int32_t FileDate = 0;
    QString FileName;
    uint8_t Category = 0;
    // Written only in records of TTemplate version 0.
    QString Dropped;
};
QByteArray TemplateCatalogueBytes(uint16_t tableVersion, uint16_t templateVersion,
                                  const std::vector<TStoredTemplate>& entries,
                                  const std::vector<int16_t>& counts);
