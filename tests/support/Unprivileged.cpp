/*
 * Runs a check as the user nobody when the test runs as root, so that refused writes really are
 * refused; otherwise the check runs directly. As root, the folder tree is handed to nobody and a
 * child is forked. The child drops groups, group and user, and runs the check under a fake
 * reporter that catches its assertion failures. It then sends them encoded through a pipe. The
 * parent reads the pipe to its end, waits for the child, and raises each failure again at its own
 * file and line.
 */
#include "tests/support/Unprivileged.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QIODevice>

namespace {

constexpr uid_t Nobody = 65534;

// One failed assertion of the child, as the parent reports it.
struct TFailure {
    QByteArray File;
    int Line = 0;
    QByteArray Message;
};

// Changes the owner and group of the link itself, not its target. A nonzero answer ends the walk
// and becomes nftw's result, which RunInChild requires to be 0.
int HandToNobody(const char* path, const struct stat*, int, FTW*) {
    return ::lchown(path, Nobody, Nobody);
}

QString SystemError(const char* what) {
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Becomes the user nobody; answers what failed, or nothing.
QString DropPrivileges(const QString& folder) {
    // Groups and group id must go before the user id: once the process runs as nobody, it may no
    // longer change them.
    if (::setgroups(0, nullptr) != 0)
        return SystemError("setgroups");
    if (::setgid(Nobody) != 0)
        return SystemError("setgid");
    if (::setuid(Nobody) != 0)
        return SystemError("setuid");
    // Checked after the switch, so it tests nobody's right to search the folder.
    if (::access(QFile::encodeName(folder).constData(), X_OK) != 0)
        return SystemError("the unprivileged user cannot reach the test folder "
                           "(is every folder above it searchable by all users?)");
    return QString();
}

// Only failed results are written, each as file, line and message. A null file name is sent as
// empty, which the parent reports as "unknown file".
QByteArray Encode(const testing::TestPartResultArray& results) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (int i = 0; i < results.size(); ++i) {
        const testing::TestPartResult& result = results.GetTestPartResult(i);
        if (result.failed())
            stream << QByteArray(result.file_name() ? result.file_name() : "") << qint32(result.line_number())
                   << QByteArray(result.message());
    }
    return bytes;
}

// Becomes nobody and runs check there.
void CheckAsNobody(const QString& folder, const std::function<void()>& check) {
    const QString refused = DropPrivileges(folder);
    if (!refused.isEmpty()) {
        ADD_FAILURE() << refused.toStdString();
        return;
    }
    try {
        check();
    } catch (const std::exception& error) {
        ADD_FAILURE() << "exception: " << error.what();
    } catch (...) {
        ADD_FAILURE() << "unknown exception";
    }
}

// Runs check as nobody and answers the failures of its assertions, encoded.
QByteArray RunAsNobody(const QString& folder, const std::function<void()>& check) {
    testing::TestPartResultArray results;
    {
        // The failures go into results instead of into the child's own test run, from any thread.
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        CheckAsNobody(folder, check);
    }
    return Encode(results);
}

std::vector<TFailure> Decode(const QByteArray& bytes) {
    std::vector<TFailure> failures;
    QDataStream stream(bytes);
    while (!stream.atEnd()) {
        TFailure failure;
        qint32 line = 0;
        stream >> failure.File >> line >> failure.Message;
        // A record cut short leaves the status not Ok; it is dropped.
        if (stream.status() != QDataStream::Ok) {
            ADD_FAILURE() << "the unprivileged check's report is cut short";
            break;
        }
        failure.Line = line;
        failures.push_back(failure);
    }
    return failures;
}

// Passes the bytes through the pipe's end handle, which the file leaves open.
void WriteAll(int handle, const QByteArray& bytes) {
    QFile end;
    if (end.open(handle, QIODevice::WriteOnly))
        end.write(bytes);
}

QByteArray ReadAll(int handle) {
    QFile end;
    return end.open(handle, QIODevice::ReadOnly) ? end.readAll() : QByteArray();
}

// Runs check in a child process as nobody and reports its failures here.
void RunInChild(const QString& folder, const std::function<void()>& check) {
    // FTW_PHYS keeps the walk from following symbolic links.
    ASSERT_EQ(::nftw(QFile::encodeName(folder).constData(), HandToNobody, 16, FTW_PHYS), 0)
        << "cannot hand " << folder.toStdString() << " to the unprivileged user";
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
        ::close(ends[0]);
        WriteAll(ends[1], RunAsNobody(folder, check));
        // Nothing of the parent's (its temporary folders, its output) is the child's to end.
        ::_exit(0);
    }
    ::close(ends[1]);
    // ReadAll returns only at end of file, which comes once every write end is closed. The
    // parent's copy is closed just before, else the read would never end.
    const QByteArray report = ReadAll(ends[0]);
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child that crashed or exited nonzero sent no usable report, so the test stops here.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the unprivileged check ended abnormally (wait status " << status << ")";
    for (const TFailure& failure : Decode(report))
        ADD_FAILURE_AT(failure.File.isEmpty() ? "unknown file" : failure.File.constData(), failure.Line)
            << "as the unprivileged user: " << failure.Message.toStdString();
}

} // namespace

void RunUnprivileged(const QString& folder, const std::function<void()>& check) {
    // A process that is not root already lacks the privileges, so the check runs in place.
    if (::geteuid() == 0)
        RunInChild(folder, check);
    else
        check();
}
