/*
 * Starts LibreOffice Draw with a throwaway home folder and profile, times each start from spawn
 * until the watch sees its main window mapped, and ends the whole process group afterwards. The
 * constructor's untimed first start runs on for ProfileSettleTime so the profile gets made. Start
 * arms the watch, spawns, waits, lets Draw run for runOn, then ends the group. Spawn puts the
 * child at the head of a new process group so that EndGroup can reach every process it started.
 */
#include "bench/DrawStarter.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QDir>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>

namespace {

constexpr std::chrono::seconds MapTimeout{120};
constexpr std::chrono::seconds EndTimeout{20};
// How long the first start runs on after its window is mapped: it finishes
// making the profile then, and one ended earlier leaves the next start to make it
// again.
constexpr std::chrono::seconds ProfileSettleTime{5};

// Whether any process of the group pgid is left.
bool GroupAlive(long pgid) {
    // Signal 0 only probes; EPERM means a process exists but may not be signalled, so it still
    // counts as alive.
    return kill(-pid_t(pgid), 0) == 0 || errno == EPERM;
}

// Ends the process group that pgid leads: asked first, then forced.
void EndGroup(long pgid) {
    kill(-pid_t(pgid), SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + EndTimeout;
    int status = 0;
    bool leaderReaped = false;
    // Polls every 5 ms until the group is gone and its leader reaped; reaping with WNOHANG keeps
    // the leader from lingering as an unwaited child.
    while (GroupAlive(pgid) || !leaderReaped) {
        if (!leaderReaped && waitpid(pid_t(pgid), &status, WNOHANG) == pid_t(pgid))
            leaderReaped = true;
        // Past EndTimeout (20 s) the group is killed outright and the leader is waited for without
        // WNOHANG.
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-pid_t(pgid), SIGKILL);
            waitpid(pid_t(pgid), &status, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

QString TDrawStarter::ProgramFile() {
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

TDrawStarter::TDrawStarter(const QString& programFile, TWindowMapWatch& watch) : FProgramFile(programFile) {
    if (!FHome.isValid())
        throw std::runtime_error("cannot make a folder for LibreOffice's profile");
    Start(watch, ProfileSettleTime);
}

long TDrawStarter::Spawn() const {
    // The profile folder sits inside the temporary home and is passed as a file URL.
    const QString profile =
        QUrl::fromLocalFile(QDir(FHome.path()).filePath(QStringLiteral("profile"))).toString();
    const std::vector<std::string> arguments{FProgramFile.toStdString(), "--draw", "--nologo", "--norestore",
                                             "-env:UserInstallation=" + profile.toStdString()};
    // These pointers borrow from arguments, so arguments must outlive posix_spawn.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME points at the temporary folder so Draw's per-user files stay out of the real home.
    environment.insert(QStringLiteral("HOME"), FHome.path());
    std::vector<std::string> variables;
    for (const QString& variable : environment.toStringList())
        variables.push_back(variable.toStdString());
    std::vector<char*> envp;
    for (const std::string& variable : variables)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    // Draw's own complaints (no Java, ...) are not the benchmark's output.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Process group 0 makes the child lead a new group whose id is its own pid, which is why
    // Spawn's pid serves as pgid.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0)
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(error));
    return pid;
}

TDrawStarter::TStart TDrawStarter::Start(TWindowMapWatch& watch, std::chrono::milliseconds runOn) {
    // The watch is armed before the clock starts and before the spawn, so an early map is still
    // seen.
    watch.Arm();
    const auto started = TWindowMapWatch::TClock::now();
    const long pgid = Spawn();
    try {
        const TWindowMapWatch::TMapped mapped = watch.WaitForMainWindow(MapTimeout);
        std::this_thread::sleep_for(runOn);
        EndGroup(pgid);
        // For example, a window mapped 850 ms after started gives MappedMs 850.
        return {std::chrono::duration<double, std::milli>(mapped.At - started).count(), mapped.Libraries};
    } catch (...) {
        // Any failure, a map timeout included, still ends the group before rethrowing, so no Draw
        // is left to take over the next start.
        EndGroup(pgid);
        throw;
    }
}
