/*
 * Runs the built linefinder-cli as a child process whose streams the test controls: the
 * constructor writes the input to an unlinked temp file for stdin, sends stdout to a pipe or a
 * named file, sends stderr to a temp file, then forks and execs. While the child runs, ReadLine
 * and ReadRest take stdout from the pipe through the pending_ buffer, and OutputWaiting polls it.
 * Wait or WaitAtMost reaps the child once, records its status and peak memory, and sets waited_.
 * After that, Err reads the stderr file. The destructor kills and reaps a child that was never
 * waited for, then removes the stderr file.
 */
#include "CliChild.h"

#include "CliProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The environment, with leak checking off when a sanitizer runs in the
// child: its checker needs a thread of its own.
std::vector<std::string> ChildEnvironment(bool singleThread)
{
    std::vector<std::string> env;
    std::string asan = "ASAN_OPTIONS=";
    for (char** e = environ; *e; ++e) {
        // 13 is the length of "ASAN_OPTIONS="; an inherited setting is kept with ':' appended, so
        // singleThread gives for example "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0".
        if (std::strncmp(*e, "ASAN_OPTIONS=", 13) == 0)
            asan = std::string(*e) + ":";
        else
            env.emplace_back(*e);
    }
    if (singleThread)
        asan += "detect_leaks=0";
    // With no inherited setting and singleThread off, the string is still the bare prefix and is
    // left out rather than passed empty.
    if (asan != "ASAN_OPTIONS=")
        env.push_back(asan);
    return env;
}

// Between fork and exec only calls that are safe there.
[[noreturn]] void BecomeCli(const ChildSetup& setup, int in, int out, int err, char** argv, char** envp)
{
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // Closing after dup2 leaves the CLI with 0 and 1 closed while 2 still points at the stderr
    // file.
    if (setup.closeStdinAndStdout) {
        close(0);
        close(1);
    }
    if (setup.fileSizeLimit > 0) {
        // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the
        // child; soft and hard limits are the same.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit size{static_cast<rlim_t>(setup.fileSizeLimit), static_cast<rlim_t>(setup.fileSizeLimit)};
        // Distinct exit codes (120 to 123, 127) show which setup step failed, since the child
        // cannot throw back across fork.
        if (setrlimit(RLIMIT_FSIZE, &size) != 0)
            _exit(123);
    }
    if (!setup.dir.empty() && chdir(setup.dir.c_str()) != 0)
        _exit(120);
    signal(SIGPIPE, setup.ignoreSigpipe ? SIG_IGN : SIG_DFL);
    if (setup.singleThread) {
        // The process limit counts threads; root is not held to it, so the
        // child gives up root first.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(121);
        const rlimit one{1, 1};
        if (setrlimit(RLIMIT_NPROC, &one) != 0)
            _exit(122);
    }
    execve(LINEFINDER_CLI_PATH, argv, envp);
    // Reached only when execve fails.
    _exit(127);
}

} // namespace

CliChild::CliChild(const std::vector<std::string>& args, const ChildSetup& setup)
{
    std::vector<std::string> argStrings{LINEFINDER_CLI_PATH};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = ChildEnvironment(setup.singleThread);
    std::vector<char*> argv = NullTerminated(argStrings);
    std::vector<char*> envp = NullTerminated(envStrings);

    // mkstemp rewrites the XXXXXX in place, so the names must be writable arrays.
    char errName[] = "/tmp/linefinder-cli-err-XXXXXX";
    const int err = mkstemp(errName);
    char inName[] = "/tmp/linefinder-cli-in-XXXXXX";
    const int in = mkstemp(inName);
    if (err < 0 || in < 0)
        throw std::runtime_error("mkstemp failed");
    errPath_ = errName;
    // The input is written whole and rewound so that the child reads it from the start; unlinking
    // it afterwards keeps the data reachable only through the open descriptor.
    if (write(in, setup.input.data(), setup.input.size()) != static_cast<ssize_t>(setup.input.size()) ||
        lseek(in, 0, SEEK_SET) != 0)
        throw std::runtime_error("cannot write the child's input");
    unlink(inName);

    int out = -1;
    if (setup.stdoutFile.empty()) {
        int ends[2];
        // O_CLOEXEC keeps the read end out of the exec'd child; the write end reaches it only as
        // descriptor 1, which dup2 creates without the flag.
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        out_ = ends[0];
        out = ends[1];
        if (setup.pipeSize > 0)
            fcntl(out, F_SETPIPE_SZ, setup.pipeSize);
    } else {
        // No O_CREAT, so the file must already exist.
        out = open(setup.stdoutFile.c_str(), O_WRONLY | O_CLOEXEC);
        if (out < 0)
            throw std::runtime_error("cannot open " + setup.stdoutFile);
    }

    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0)
        BecomeCli(setup, in, out, err, argv.data(), envp.data());
    close(in);
    // The parent drops its write end so that a read returns end of file once the child exits;
    // otherwise ReadLine would block forever.
    close(out);
    close(err);
}

CliChild::~CliChild()
{
    // Kill before reaping, so a child still running cannot make the destructor hang.
    if (!waited_) {
        kill(pid_, SIGKILL);
        Wait();
    }
    CloseStdout();
    unlink(errPath_.c_str());
}

bool CliChild::ReadLine(std::string& line)
{
    for (;;) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return true;
        }
        char buffer[4096];
        // After CloseStdout out_ is -1, which counts as end of data.
        const ssize_t n = out_ < 0 ? 0 : read(out_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // End of file or error. With output "a\nb", calls return "a" and true, then "b" and false.
        if (n <= 0) {
            line = std::move(pending_);
            pending_.clear();
            return false;
        }
        pending_.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string CliChild::ReadRest()
{
    std::string rest;
    std::string line;
    while (ReadLine(line))
        rest += line + "\n";
    // The tail after the last newline is kept as is: "a\nb" gives "a\nb".
    return rest + line;
}

void CliChild::CloseStdout()
{
    if (out_ >= 0)
        close(out_);
    out_ = -1;
}

void CliChild::Signal(int signal) { kill(pid_, signal); }

bool CliChild::OutputWaiting(int milliseconds)
{
    pollfd ready{out_, POLLIN, 0};
    // The check on out_ comes first, so poll never sees a closed descriptor.
    return out_ >= 0 && poll(&ready, 1, milliseconds) == 1;
}

int CliChild::WaitAtMost(int seconds)
{
    // One check per 100 ms: seconds 3 allows up to 30 checks, and seconds 0 allows none, so a
    // running child is killed at once.
    for (int tenths = 0; !waited_ && tenths < 10 * seconds; ++tenths) {
        int status = 0;
        rusage usage{};
        const pid_t ended = wait4(pid_, &status, WNOHANG, &usage);
        if (ended == pid_) {
            waited_ = true;
            // Exit 2 gives 2, and death by SIGKILL (9) gives 137.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            peakRssKb_ = usage.ru_maxrss;
            break;
        }
        usleep(100000);
    }
    if (waited_)
        return status_;
    kill(pid_, SIGKILL);
    Wait();
    // status_ holds the kill's status, but the timeout is reported as -1.
    return -1;
}

int CliChild::Wait()
{
    if (!waited_) {
        int status = 0;
        rusage usage{};
        // A wait interrupted by a signal is retried.
        while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        waited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        peakRssKb_ = usage.ru_maxrss;
    }
    return status_;
}

std::string CliChild::Err() const
{
    // Binary mode keeps the terminal's \r bytes; the text is complete only once the child has
    // ended.
    std::ifstream in(errPath_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
