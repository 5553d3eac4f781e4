/*
 * Runs the simulated unit as a program: it reads the options, starts a SimUnit on a pty or a
 * serial device, prints the path served, and then waits in one poll loop for commands on standard
 * input and an optional FIFO. Each command line goes to SimUnit::Control and its answer to
 * standard output. SIGINT or SIGTERM ends the loop; the unit is then stopped, and a FIFO made here
 * is removed.
 */
#include "platform/CommandLine.h"
#include "platform/FileIo.h"
#include "sim/SimCommandLine.h"
#include "sim/SimLineReader.h"
#include "sim/SimUnit.h"

#include <QFile>
#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace {

// Flushes each time, because a program reading through a pipe would otherwise wait until the
// buffer fills.
void Print(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

void Complain(const QString& text) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(SimCommandLine::Program()),
                 text.toLocal8Bit().constData());
}

// Opens the control FIFO, making it when absent. Opened for writing too, so
// that it never reads as closed between two writers.
int OpenFifo(const QString& path, bool* made) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    *made = false;
    // lstat does not follow links, so a symbolic link fails the FIFO test below even when it
    // points to a FIFO. errno is set by hand there for the caller's message.
    if (lstat(name.constData(), &st) != 0) {
        if (mkfifo(name.constData(), 0600) != 0)
            return -1;
        *made = true;
    } else if (!S_ISFIFO(st.st_mode)) {
        errno = EEXIST;
        return -1;
    }
    return ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
}

void Answer(SimUnit& unit, SimLineReader& reader) {
    for (const QString& line : reader.TakeLines()) {
        // The reader hands over a marker in place of an overlong line, which is answered with an
        // error and not run as a command.
        if (line == SimLineReader::OverlongLine()) {
            Print(
                QStringLiteral("error: line longer than %1 bytes\n").arg(SimLineReader::kMaxLine));
            continue;
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        Print(unit.Control(line) + QLatin1Char('\n'));
    }
}

}  // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QString error;
    const std::optional<SimCommandLine> line = SimCommandLine::Parse(args, &error);
    if (!line)
        return CommandLine::PrintUsageError(SimCommandLine::Program(), error);
    if (line->help)
        return CommandLine::PrintHelp(SimCommandLine::Usage());
    if (line->version)
        return CommandLine::PrintVersion(SimCommandLine::Program());

    // The stopSignals arrive as readable data, in this thread only.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before SimUnit starts its thread, which inherits the mask; otherwise a signal could
    // be delivered there and end the process before the clean-up.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    const int signalFd = signalfd(-1, &stopSignals, SFD_CLOEXEC);

    int fifoFd = -1;
    bool madeFifo = false;
    if (!line->controlFifo.isEmpty()) {
        fifoFd = OpenFifo(line->controlFifo, &madeFifo);
        if (fifoFd < 0) {
            Complain(QStringLiteral("%1: %2").arg(line->controlFifo, file_io::ErrorText(errno)));
            return 1;
        }
    }

    SimUnit unit(line->options);
    const bool started = line->pty ? unit.StartPty(line->link) : unit.StartDevice(line->device);
    if (!started) {
        Complain(unit.ErrorText());
        if (madeFifo)
            ::unlink(QFile::encodeName(line->controlFifo).constData());
        return 1;
    }
    Print((line->pty ? unit.SlavePath() : line->device) + QLatin1Char('\n'));

    SimLineReader stdinReader;
    SimLineReader fifoReader;
    bool stdinOpen = true;
    for (;;) {
        // poll skips negative descriptors, so -1 leaves out a closed standard input and an absent
        // FIFO.
        pollfd fds[3] = {
            {signalFd, POLLIN, 0}, {stdinOpen ? STDIN_FILENO : -1, POLLIN, 0}, {fifoFd, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0)
            continue;
        if (fds[0].revents & POLLIN)
            break;
        // A closed pipe may report POLLHUP alone, and must still be read to learn that it has
        // ended. The loop then goes on without it.
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            stdinOpen = stdinReader.ReadFrom(STDIN_FILENO);
            Answer(unit, stdinReader);
        }
        if (fds[2].revents & POLLIN) {
            fifoReader.ReadFrom(fifoFd);
            Answer(unit, fifoReader);
        }
    }
    unit.Stop();
    if (fifoFd >= 0)
        ::close(fifoFd);
    if (madeFifo)
        ::unlink(QFile::encodeName(line->controlFifo).constData());
    return 0;
}
