#include "tests/support/StartupReport.h"

#include "carddoc/Card.h"
#include "editor/app/Main.h"
#include "editor/document/CardWin.h"
#include "editor/events/EventTable.h"
#include "foundation/winutil/MessageBoxes.h"
#include "foundation/winutil/MessageDialog.h"
#include "platform/rtl/DateTime.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QStringList>

namespace brevanto {

namespace {

// The process's start in milliseconds since boot: field 22 of /proc/self/stat, in
// clock ticks. The command name (field 2) is in parentheses and may hold spaces,
// so the fields are counted from the last ")".
std::optional<double> ProcessStartSinceBoot() {
    std::ifstream file("/proc/self/stat");
    std::string text;
    if (!std::getline(file, text))
        return std::nullopt;
    const std::size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    for (int number = 3; number <= 22; ++number) {
        if (!(fields >> field))
            return std::nullopt;
    }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0)
        return std::nullopt;
    return std::stod(field) * 1000.0 / double(ticksPerSecond);
}

std::optional<double> BootClockMs() {
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return std::nullopt;
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// One line on a stream, written at once: the tests read the lines while the
// program still runs.
void WriteReportLine(std::FILE* stream, const QString& line) {
    std::fputs(qUtf8Printable(line + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

// The button Enter presses: the focused one, else OK, else Yes, else the first.
TMsgDlgBtn DefaultButtonOf(const TMessageDialogRequest& request) {
    if (request.SetDefault && request.Buttons.Contains(request.DefaultButton))
        return request.DefaultButton;
    for (TMsgDlgBtn button : {TMsgDlgBtn::mbOK, TMsgDlgBtn::mbYes}) {
        if (request.Buttons.Contains(button))
            return button;
    }
    for (int i = 0; i <= int(TMsgDlgBtn::mbHelp); ++i) {
        if (request.Buttons.Contains(TMsgDlgBtn(i)))
            return TMsgDlgBtn(i);
    }
    return TMsgDlgBtn::mbOK;
}

QString OneLine(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

} // namespace

// Follows the shown main window: its first paint and activation, and each time the
// event loop is about to wait, whether the start-up has come to rest.
class TStartupReport::TWatcher : public QObject {
public:
    TWatcher(TStartupReport& report, TMainForm& form) : FReport(report), FForm(&form), FFormAlive(&form) {
        form.installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { Idle(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Once reported, the form is left alone: it closes and is destroyed.
        if (FReporting || !FFormAlive || watched != FFormAlive.data())
            return false;
        if (event->type() == QEvent::Paint && !FPainted) {
            FPainted = true;
            FReport.Mark("painted");
        }
        // The first activation's work sends the window events of its own (it
        // maximizes the window) as soon as it has begun; one that sends none is
        // noted when the program is idle.
        if (!FActivationMarked && FForm->FirstActivationDone()) {
            FActivationMarked = true;
            FReport.Mark("activated");
        }
        return false;
    }

private:
    // The main window runs its first activation's work once shown, whether or not
    // the window system activates it, so the report waits for it.
    void Idle() {
        if (FReporting || !FFormAlive)
            return;
        if (RejectOpenDialog() || !FPainted || !FForm->FirstActivationDone())
            return;
        if (!FActivationMarked) {
            FActivationMarked = true;
            FReport.Mark("activated");
        }
        FReporting = true;
        const qint64 total = FReport.Elapsed();
        // The window closes outside the dispatcher's own work.
        QMetaObject::invokeMethod(
            this, [this, total] { ReportAndClose(total); }, Qt::QueuedConnection);
    }

    // Each event of the calendar; then the event the run was asked to add (a year
    // ahead, so that no reminder is due), which the shut-down writes.
    void ReportEvents() {
        TEventTable* table = FForm->EventTable();
        if (!table)
            return;
        for (int32_t i = 0; i < table->Count(); ++i)
            WriteReportLine(stdout, QStringLiteral("event: ") + table->GetItem(i)->Description());
        const QString added = qEnvironmentVariable(AddEventVariable);
        if (!added.isEmpty())
            AddEvent(*table, added, DefaultNoticeDays, QDateToDateTime(QDate::currentDate().addYears(1)));
    }

    // Nobody is there to answer a modal dialog: it is noted and rejected.
    bool RejectOpenDialog() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return false;
        if (dialog != FRejected.data()) {
            FRejected = dialog;
            WriteReportLine(stderr, QStringLiteral("dialog: ") + dialog->windowTitle());
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        }
        return true;
    }

    void ReportAndClose(qint64 total) {
        if (!FFormAlive)
            return;
        ReportEvents();
        for (TCardForm* window : FForm->CardFormList()) {
            const QString fileName = window->Card() ? window->Card()->FileName : QString();
            WriteReportLine(stdout, QStringLiteral("window: ") + window->windowTitle() + QLatin1Char('\t') +
                                        fileName);
        }
        WriteReportLine(stdout, QStringLiteral("startup-ms: ") + FReport.StagesText(total));
        const bool closed = FForm->close();
        QCoreApplication::exit(closed ? 0 : 2);
    }

    TStartupReport& FReport;
    // The form, and whether it still lives: a guard of the form's own class would
    // cast the object while it is being destroyed and is no form any more.
    TMainForm* FForm;
    QPointer<QObject> FFormAlive;
    QPointer<QObject> FRejected;
    bool FPainted = false;
    bool FActivationMarked = false;
    bool FReporting = false;
};

TStartupReport::TStartupReport() : FMainEntered(std::chrono::steady_clock::now()) {
    const std::optional<double> start = ProcessStartSinceBoot();
    const std::optional<double> now = BootClockMs();
    if (start && now && *now >= *start)
        FMainSinceStart = *now - *start;
}

TStartupReport::~TStartupReport() = default;

void TStartupReport::ApplicationMade() {
    Mark("app");
}

void TStartupReport::HooksSet() {
    SetMessageDialogHook([](const TMessageDialogRequest& request) {
        WriteReportLine(stderr, QStringLiteral("message: ") + OneLine(request.Msg));
        return TMessageDialog::ModalResultOf(DefaultButtonOf(request));
    });
}

void TStartupReport::MainFormMade(TMainForm& form) {
    Mark("mainform");
    FWatcher = std::make_unique<TWatcher>(*this, form);
}

void TStartupReport::MainFormShown() {
    Mark("shown");
}

qint64 TStartupReport::Elapsed() const {
    const std::chrono::duration<double, std::milli> sinceMain =
        std::chrono::steady_clock::now() - FMainEntered;
    return qRound64(FMainSinceStart + sinceMain.count());
}

void TStartupReport::Mark(const char* stage) {
    FStages.push_back(TStage{stage, Elapsed()});
}

QString TStartupReport::StagesText(qint64 total) const {
    QStringList parts{QStringLiteral("total=%1").arg(total),
                      QStringLiteral("main=%1").arg(qRound64(FMainSinceStart))};
    for (const TStage& stage : FStages)
        parts.append(QString::fromLatin1(stage.Name) + QLatin1Char('=') + QString::number(stage.Ms));
    return parts.join(QLatin1Char(' '));
}

} // namespace brevanto
