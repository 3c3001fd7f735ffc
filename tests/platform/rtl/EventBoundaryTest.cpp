/*
 * Checks RunEventHandler, which runs an event's code and returns whether it finished without an
 * exception. Any exception is caught, and its message goes with the sender to the handler set by
 * SetEventExceptionHandler. With no handler, or once an empty one is set, the message goes to Qt's
 * message output as a critical message. A handler that throws is reported there too instead of
 * letting its exception escape. The fixture clears the handler after each test, since the handler
 * outlives the test that set it.
 */
#include "platform/rtl/EventBoundary.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include <QObject>
#include <QStringList>

namespace {

// The messages Qt's message output received while it lives.
class TMessageOutputCapture {
public:
    TMessageOutputCapture() {
        // A Qt message handler is a plain function with no object, so Record finds the capture
        // through this static pointer; only one capture can work at a time.
        Current = this;
        FFormer = qInstallMessageHandler(&Record);
    }
    ~TMessageOutputCapture() {
        // The former handler is put back, so output after the capture goes where it went before.
        qInstallMessageHandler(FFormer);
        Current = nullptr;
    }
    TMessageOutputCapture(const TMessageOutputCapture&) = delete;
    TMessageOutputCapture& operator=(const TMessageOutputCapture&) = delete;

    QStringList Messages;
    std::vector<QtMsgType> Types;

private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& message) {
        Current->Messages.append(message);
        Current->Types.push_back(type);
    }

    inline static TMessageOutputCapture* Current = nullptr;
    QtMessageHandler FFormer = nullptr;
};

class EventBoundaryTest : public ::testing::Test {
protected:
    void TearDown() override { SetEventExceptionHandler({}); }

    // Installs a handler that records what reaches it.
    void Record() {
        SetEventExceptionHandler([this](QObject* sender, const std::exception& e) {
            Senders.push_back(sender);
            Messages.append(QString::fromUtf8(e.what()));
        });
    }

    std::vector<QObject*> Senders;
    QStringList Messages;
};

TEST_F(EventBoundaryTest, AHandlerThatRunsThroughReachesNoExceptionHandler) {
    Record();
    QObject sender;
    int runs = 0;
    EXPECT_TRUE(RunEventHandler(&sender, [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(EventBoundaryTest, EveryKindOfExceptionGoesOnceToTheHandlerWithItsSender) {
    struct Case {
        std::function<void()> raise;
        QString expected;
    };
    // A thrown value that is no std::exception reaches the handler as "Unknown exception".
    const std::vector<Case> cases = {
        {[] { throw Exception(QStringLiteral("Cannot open file x")); }, QStringLiteral("Cannot open file x")},
        {[] { throw std::runtime_error("Disk on fire"); }, QStringLiteral("Disk on fire")},
        {[] { throw 42; }, QStringLiteral("Unknown exception")},
    };
    Record();
    QObject sender;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        Senders.clear();
        Messages.clear();
        EXPECT_FALSE(RunEventHandler(&sender, cases[i].raise));
        EXPECT_EQ(Messages, QStringList{cases[i].expected});
        EXPECT_EQ(Senders, std::vector<QObject*>{&sender});
    }
}

TEST_F(EventBoundaryTest, WithoutAHandlerTheMessageGoesToTheMessageOutput) {
    TMessageOutputCapture output;
    EXPECT_FALSE(RunEventHandler(nullptr, [] { throw Exception(QStringLiteral("Table is busy")); }));
    EXPECT_EQ(output.Messages, QStringList{QStringLiteral("Table is busy")});
    EXPECT_EQ(output.Types, std::vector<QtMsgType>{QtCriticalMsg});
}

TEST_F(EventBoundaryTest, AHandlerThatFailsIsReportedAndGoesNoFurther) {
    // This handler throws on every call, yet the original message must still reach the output
    // exactly once.
    SetEventExceptionHandler([](QObject*, const std::exception&) { throw std::logic_error("again"); });
    TMessageOutputCapture output;
    EXPECT_FALSE(RunEventHandler(nullptr, [] { throw std::runtime_error("first"); }));
    ASSERT_EQ(output.Messages.size(), 1);
    // Only containment is checked, as the report may add words around "first".
    EXPECT_TRUE(output.Messages[0].contains(QStringLiteral("first")));
}

TEST_F(EventBoundaryTest, AnEmptyHandlerRestoresTheDefault) {
    Record();
    // An empty function removes the recording handler, so the message below reaches the output
    // instead.
    SetEventExceptionHandler({});
    TMessageOutputCapture output;
    RunEventHandler(nullptr, [] { throw std::runtime_error("late"); });
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(output.Messages, QStringList{QStringLiteral("late")});
}

} // namespace
