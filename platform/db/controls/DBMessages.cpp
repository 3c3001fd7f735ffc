/*
 * Shows database messages through one process-wide hook, or with message boxes when no hook is
 * set. RunReportingErrors runs an action, turns any std::exception into an error message and a
 * false result, and lets EAbort end the action silently.
 */
#include "platform/db/controls/DBMessages.h"

#include "platform/rtl/Exceptions.h"

#include <exception>

#include <QApplication>
#include <QMessageBox>

namespace {

TDBMessageHook& Hook() {
    // A function-local static, so the hook is built on first use.
    static TDBMessageHook hook;
    return hook;
}

QString MessageOf(const std::exception& e) {
    // The library's Exception supplies its own message; other exceptions use what() read as UTF-8.
    if (const auto* exception = dynamic_cast<const Exception*>(&e)) {
        return exception->Message();
    }
    return QString::fromUtf8(e.what());
}

bool ShowMessageBox(TDBMessageKind kind, const QString& text) {
    // Without a widget application the text goes to the warning log, and a confirmation counts as
    // declined.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        qWarning("%s", qUtf8Printable(text));
        return false;
    }
    QWidget* parent = QApplication::activeWindow();
    const QString caption = QApplication::applicationDisplayName();
    switch (kind) {
    case TDBMessageKind::Confirmation:
        // Only Ok confirms; Cancel or closing the box answers false.
        return QMessageBox::question(parent, caption, text, QMessageBox::Ok | QMessageBox::Cancel) ==
               QMessageBox::Ok;
    case TDBMessageKind::Information:
        QMessageBox::information(parent, caption, text);
        return true;
    case TDBMessageKind::Error:
        QMessageBox::critical(parent, caption, text);
        return true;
    }
    return false;
}

} // namespace

void SetDBMessageHook(TDBMessageHook hook) {
    Hook() = std::move(hook);
}

bool ShowDBMessage(TDBMessageKind kind, const QString& text) {
    if (Hook()) {
        // A set hook replaces the boxes entirely and decides the answer.
        return Hook()(TDBMessage{kind, text});
    }
    return ShowMessageBox(kind, text);
}

bool RunReportingErrors(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const EAbort&) {
        // The silent exception: what it stops was told already.
    } catch (const std::exception& e) {
        ShowDBMessage(TDBMessageKind::Error, MessageOf(e));
    }
    return false;
}
