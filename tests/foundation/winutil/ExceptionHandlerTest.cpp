/*
 * Checks how errors become message boxes: the text ShowExceptionMessage builds for each kind of
 * error, the installed handler reached through TApplication's event boundary, restoring the former
 * handler, and the silent abort. TearDown clears the handler, OnException, the event hook, the
 * dialog hook and the locale, so no test leaks into the next.
 */
#include "foundation/winutil/ExceptionHandler.h"

#include "foundation/winutil/Application.h"
#include "foundation/winutil/BusyCursor.h"
#include "foundation/winutil/IntlSettings.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/WindowUpdateLock.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include <QApplication>
#include <QLocale>
#include <QObject>
#include <QRegularExpression>
#include <QWidget>

namespace {

// Every box the handler shows is recorded instead of shown. The event boundary
// hands its exceptions to the application, as TApplication makes it do.
class ExceptionHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TApplication::RouteEventExceptions();
        SetMessageDialogHook([this](const TMessageDialogRequest& request) {
            FBoxes.append(request);
            return int(mrOk);
        });
    }
    void TearDown() override {
        RestoreExceptionHandler();
        TApplication::OnException = nullptr;
        SetEventExceptionHandler({});
        SetMessageDialogHook({});
        QLocale::setDefault(QLocale::system());
    }

    // Fails the test unless exactly one box was shown, and returns an empty string rather than
    // indexing an empty list.
    QString OnlyMessage() const {
        EXPECT_EQ(FBoxes.size(), 1);
        return FBoxes.isEmpty() ? QString() : FBoxes[0].Msg;
    }

    QList<TMessageDialogRequest> FBoxes;
};

TEST_F(ExceptionHandlerTest, MessageOfEachKindOfError) {
    struct Case {
        std::function<void()> raise;
        QString expected;
    };
    // Integer errors that carry an address get " at " plus the address as eight upper-case hex
    // digits: 0x1F shows as 0000001F. Division by zero leaves the address out even though one is
    // given. A full stop is added unless the text already ends with '.' or '?'.
    const std::vector<Case> cases = {
        {[] { throw ERangeError(QStringLiteral("Range check error"), 0x0040ABCD); },
         QStringLiteral("Range check error at 0040ABCD.")},
        {[] { throw EIntOverflow(QStringLiteral("Integer overflow"), 0x1F); },
         QStringLiteral("Integer overflow at 0000001F.")},
        {[] { throw EDivByZero(QStringLiteral("Division by zero"), 0x0040ABCD); },
         QStringLiteral("Division by zero.")},
        {[] { throw EIntError(QStringLiteral("Integer error"), 0x10); },
         QStringLiteral("Integer error at 00000010.")},
        {[] { throw EReadError(QStringLiteral("Stream read error")); }, QStringLiteral("Stream read error.")},
        {[] { throw std::runtime_error("Disk on fire"); }, QStringLiteral("Disk on fire.")},
        // A message that ends its sentence gets no second full stop.
        {[] { throw EReadError(QStringLiteral("The file a.vcf cannot be read.")); },
         QStringLiteral("The file a.vcf cannot be read.")},
        {[] { throw EReadError(QStringLiteral("Why?")); }, QStringLiteral("Why?")},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        FBoxes.clear();
        try {
            cases[i].raise();
        } catch (const std::exception& e) {
            ShowExceptionMessage(e);
        }
        EXPECT_EQ(OnlyMessage(), cases[i].expected);
        // Every box from ShowExceptionMessage here has the caption "Error" and help context 0.
        EXPECT_EQ(FBoxes[0].Caption, QStringLiteral("Error"));
        EXPECT_EQ(FBoxes[0].HelpContext, 0);
    }
}

TEST_F(ExceptionHandlerTest, RaisedRangeErrorShowsTheAddressOfItsRaiser) {
    try {
        RaiseIntError<ERangeError>(QString::fromUtf8(SRangeError));
    } catch (const ERangeError& e) {
        EXPECT_NE(e.ExceptAddr(), 0u);
        ShowExceptionMessage(e);
    }
    // The address of a real raiser can be wider than eight digits, so the pattern accepts 8 to 16.
    QRegularExpression shape(QStringLiteral("^Range check error at [0-9A-F]{8,16}\\.$"));
    EXPECT_TRUE(shape.match(OnlyMessage()).hasMatch()) << OnlyMessage().toStdString();
}

TEST_F(ExceptionHandlerTest, ShowingAnErrorReleasesTheWindowUpdateLock) {
    QWidget form;
    // Showing an error with two nested locks open empties the lock stack and re-enables updates.
    // The later EndWindowUpdate on the empty stack leaves it empty.
    BeginWindowUpdate(&form);
    BeginWindowUpdate(&form);
    ShowExceptionMessage(Exception(QStringLiteral("Failed")));
    EXPECT_TRUE(UpdateLockStack().isEmpty());
    EXPECT_TRUE(form.updatesEnabled());
    EndWindowUpdate();
    EXPECT_TRUE(UpdateLockStack().isEmpty());
}

// Installing the handler also sets MetricMeasure from the default locale, here German, and brings
// the busy count to 0. CatchExceptions returns true once the escaped error has been shown.
TEST_F(ExceptionHandlerTest, InstalledHandlerShowsErrorsThatEscapeEvents) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    MetricMeasure = false;
    BeginBusy();
    InstallExceptionHandler();
    EXPECT_TRUE(MetricMeasure);
    EXPECT_EQ(BusyCount(), 0);
    ASSERT_NE(ExceptionHandler(), nullptr);
    QObject receiver;
    bool result = TApplication::CatchExceptions(
        &receiver, []() -> bool { throw ERangeError(QStringLiteral("Range check error"), 0xBEEF); });
    EXPECT_TRUE(result);
    EXPECT_EQ(OnlyMessage(), QStringLiteral("Range check error at 0000BEEF."));
    EndBusy();
    ResetBusyCount();
}

// Installing keeps the former OnException, and restoring puts it back and clears
// ExceptionHandler(). So "first" reaches the installed handler's box, while "second" reaches the
// former lambda, which gets the message without a full stop.
TEST_F(ExceptionHandlerTest, RestoreBringsBackTheFormerHandler) {
    QStringList former;
    TApplication::OnException = [&](QObject*, const std::exception& e) {
        former.append(ExceptionMessage(e));
    };
    InstallExceptionHandler();
    TApplication::HandleException(nullptr, Exception(QStringLiteral("first")));
    RestoreExceptionHandler();
    EXPECT_EQ(ExceptionHandler(), nullptr);
    TApplication::HandleException(nullptr, Exception(QStringLiteral("second")));
    EXPECT_EQ(OnlyMessage(), QStringLiteral("first."));
    EXPECT_EQ(former, QStringList{QStringLiteral("second")});
}

// A normal return passes its result through and shows nothing. A thrown value that is not a
// std::exception, such as an int, reaches OnException as "Unknown exception", with the receiver as
// sender.
TEST_F(ExceptionHandlerTest, CatchExceptionsPassesTheResultAndCatchesEveryKind) {
    QObject receiver;
    EXPECT_FALSE(TApplication::CatchExceptions(&receiver, [] { return false; }));
    EXPECT_TRUE(FBoxes.isEmpty());
    QObject* sender = nullptr;
    QString message;
    TApplication::OnException = [&](QObject* s, const std::exception& e) {
        sender = s;
        message = ExceptionMessage(e);
    };
    TApplication::CatchExceptions(&receiver, []() -> bool { throw 42; });
    EXPECT_EQ(sender, &receiver);
    EXPECT_EQ(message, QStringLiteral("Unknown exception"));
}

TEST_F(ExceptionHandlerTest, TheEventBoundaryReachesTheApplicationsExceptionEvent) {
    QObject sender;
    QObject* reported = nullptr;
    QString message;
    TApplication::OnException = [&](QObject* s, const std::exception& e) {
        reported = s;
        message = ExceptionMessage(e);
    };
    // RunEventHandler returns false when the handler throws, and the exception reaches OnException
    // with the sender.
    EXPECT_FALSE(RunEventHandler(&sender, [] { throw Exception(QStringLiteral("Table is busy")); }));
    EXPECT_EQ(reported, &sender);
    EXPECT_EQ(message, QStringLiteral("Table is busy"));
}

TEST_F(ExceptionHandlerTest, HandlerThatFailsDoesNotEscape) {
    // An exception thrown by OnException itself is caught, and CatchExceptions still returns true.
    TApplication::OnException = [](QObject*, const std::exception&) { throw std::logic_error("again"); };
    QObject receiver;
    EXPECT_TRUE(
        TApplication::CatchExceptions(&receiver, []() -> bool { throw std::runtime_error("first"); }));
}

TEST_F(ExceptionHandlerTest, WithoutHandlerTheApplicationShowsThePlainMessage) {
    QApplication::setApplicationDisplayName(QStringLiteral("Brevanto"));
    // With no handler installed and no OnException, the application shows an error box captioned
    // with its display name. The full stop is added only when the text lacks one.
    TApplication::HandleException(nullptr, Exception(QStringLiteral("Cannot open file x")));
    TApplication::HandleException(nullptr, Exception(QStringLiteral("Done.")));
    ASSERT_EQ(FBoxes.size(), 2);
    EXPECT_EQ(FBoxes[0].Msg, QStringLiteral("Cannot open file x."));
    EXPECT_EQ(FBoxes[0].Caption, QStringLiteral("Brevanto"));
    EXPECT_EQ(FBoxes[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(FBoxes[1].Msg, QStringLiteral("Done."));
}

TEST_F(ExceptionHandlerTest, TheSilentAbortShowsNothing) {
    InstallExceptionHandler();
    QObject receiver;
    // EAbort, whether raised by Abort() or handled directly, shows nothing. The stream error that
    // follows still shows, so the handler stays active.
    EXPECT_TRUE(TApplication::CatchExceptions(&receiver, []() -> bool { Abort(); }));
    TApplication::HandleException(nullptr, EAbort(QString::fromUtf8(SOperationAborted)));
    EXPECT_TRUE(FBoxes.isEmpty());
    TApplication::HandleException(nullptr, EReadError(QStringLiteral("Stream read error")));
    EXPECT_EQ(OnlyMessage(), QStringLiteral("Stream read error."));
}

} // namespace
