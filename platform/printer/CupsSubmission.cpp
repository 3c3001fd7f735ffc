#include "platform/printer/CupsSubmission.h"

#include <cups/cups.h>

#include <QFile>

namespace {

// A list of CUPS options that frees itself.
class TCupsOptions {
public:
    TCupsOptions() = default;
    ~TCupsOptions() { cupsFreeOptions(FCount, FOptions); }
    TCupsOptions(const TCupsOptions&) = delete;
    TCupsOptions& operator=(const TCupsOptions&) = delete;

    void Add(const QString& name, const QString& value) {
        FCount = cupsAddOption(name.toUtf8().constData(), value.toUtf8().constData(), FCount, &FOptions);
    }
    int Count() const { return FCount; }
    cups_option_t* Options() const { return FOptions; }

private:
    int FCount = 0;
    cups_option_t* FOptions = nullptr;
};

// The options Qt's own CUPS engine gives a job. The card layouts print their two
// sides as separate jobs, so a job is always one-sided.
void AddJobOptions(TCupsOptions& options, const TPrintJob& job) {
    if (!job.Media.isEmpty())
        options.Add(QStringLiteral("media"), job.Media);
    if (job.Copies > 1) {
        options.Add(QStringLiteral("copies"), QString::number(job.Copies));
        if (job.Collate)
            options.Add(QStringLiteral("Collate"), QStringLiteral("True"));
    }
    options.Add(QStringLiteral("sides"), QStringLiteral("one-sided"));
    if (job.Landscape)
        options.Add(QStringLiteral("landscape"), QString());
}

} // namespace

extern "C" Q_DECL_EXPORT bool BrevantoSubmitToCups(const TPrintJob* job, QString* error) {
    TCupsOptions options;
    AddJobOptions(options, *job);
    // A queue instance ("queue/instance") prints on its queue.
    const QString queue = job->Queue.section(u'/', 0, 0);
    const int jobId = cupsPrintFile(queue.toUtf8().constData(), QFile::encodeName(job->FileName).constData(),
                                    job->Title.toUtf8().constData(), options.Count(), options.Options());
    if (jobId != 0)
        return true;
    *error = QString::fromUtf8(cupsLastErrorString());
    return false;
}
