#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// How a CliChild is started.
struct ChildSetup {
    std::string dir;        // working directory, when set
    std::string stdoutFile; // stdout goes to this file when set (e.g. /dev/full), else to a pipe
    std::string input;      // fed to stdin
    bool ignoreSigpipe = false;
    int pipeSize = 0;       // the stdout pipe's capacity in bytes, when set
    bool singleThread = false; // started where it cannot start another thread
    bool closeStdinAndStdout = false; // started with descriptors 0 and 1 closed
    long fileSizeLimit = 0; // RLIMIT_FSIZE in bytes when set, with SIGXFSZ ignored
};

// The built linefinder-cli as a running child process, for tests that act
// while it runs: read its results line by line, close its stdout, signal it.
class CliChild {
public:
    explicit CliChild(const std::vector<std::string>& args, const ChildSetup& setup = {});
    ~CliChild();
    CliChild(const CliChild&) = delete;
    CliChild& operator=(const CliChild&) = delete;

    // The next line of stdout, without its newline; false at the end, when
    // `line` holds whatever followed the last newline.
    bool ReadLine(std::string& line);
    // Everything left on stdout.
    std::string ReadRest();
    void CloseStdout();
    void Signal(int signal);

    // Whether stdout has something to read, waiting at most `milliseconds`.
    bool OutputWaiting(int milliseconds);

    // The exit status, or 128 + the signal that ended it.
    int Wait();
    // The same, or -1 when it is still running after `seconds` (it is then
    // killed): for a program that might hang.
    int WaitAtMost(int seconds);
    // After Wait(): what it wrote on stderr, and its peak memory.
    std::string Err() const;
    long PeakRssKb() const { return peakRssKb_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
    std::string errPath_;
    bool waited_ = false;
    int status_ = -1;
    long peakRssKb_ = 0;
};
