/*
 * Starts the built command-line program as a child process with posix_spawn, then collects its
 * exit status and what it printed. RunCli points the child's standard input, output and error at
 * scratch files made with mkstemp, waits for the child, then reads the output files back.
 * RunCliOnTerminal instead puts standard error, and standard output when asked, on a
 * pseudo-terminal, and drains the master side until the child's side closes. Both build the
 * argument vector through Spawn and NullTerminated. Both wait before reading any scratch file, and
 * each file is unlinked when its ScratchFile goes out of scope at the end of the call.
 */
#include "CliProcess.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <pty.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

// The child gets the test's own environment, which is passed to posix_spawn through this variable.
extern char** environ;

namespace {

// A scratch file that the child reads or writes, removed afterwards.
class ScratchFile {
public:
    // Creates the file with mkstemp and writes `content` into it; an empty `content` gives an
    // empty file. The child opens the file again by its path, so the descriptor is closed once
    // writing ends.
    explicit ScratchFile(const std::string& content = {})
    {
        // mkstemp replaces the six X characters in place, so the name must be a writable array,
        // not a string literal.
        char name[] = "/tmp/linefinder-cli-test-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0)
            throw std::runtime_error("mkstemp failed");
        path_ = name;
        std::size_t written = 0;
        // write may store fewer bytes than asked, so the loop resumes from `written`; a failed or
        // zero-length write ends it with what was written so far.
        while (written < content.size()) {
            const ssize_t n = write(fd, content.data() + written, content.size() - written);
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        close(fd);
    }
    // The file is unlinked when the object goes out of scope; both run functions have waited for
    // the child by then.
    ~ScratchFile() { unlink(path_.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& Path() const { return path_; }
    std::string Read() const
    {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string path_;
};

// Retries waitpid while a signal interrupts it. It then returns the exit code of a normal exit, or
// 128 plus the signal number for a child killed by a signal, so a child ended by signal 9 yields
// 137.
int Wait(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// argv[0] is the program's path, followed by `args`. The pointers from NullTerminated point into
// `full`, which outlives the posix_spawn call. posix_spawn reports failure through its return
// value, and that becomes an exception here.
pid_t Spawn(const std::vector<std::string>& args, posix_spawn_file_actions_t& actions)
{
    std::vector<std::string> full{LINEFINDER_CLI_PATH};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv = NullTerminated(full);
    pid_t pid = 0;
    if (posix_spawn(&pid, LINEFINDER_CLI_PATH, &actions, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start " LINEFINDER_CLI_PATH);
    return pid;
}

} // namespace

// Takes each string's data() pointer, so the strings must be non-const: the argument vector of
// posix_spawn wants char*. The pointers dangle once a string is changed or destroyed.
std::vector<char*> NullTerminated(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (auto& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// getline splits at each newline. A final newline adds no empty line, and a last line without a
// newline is still kept, so "a\nb\n" and "a\nb" both give {"a", "b"}.
std::vector<std::string> CliRun::OutLines() const
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string WithoutMissingFileReason(std::string text)
{
    static const std::string reason = ": No such file or directory";
    // Removes every occurrence, wherever it stands. After an erase the search restarts at the same
    // position, so back-to-back occurrences all go: "x: No such file or directory: No such file or
    // directory" becomes "x".
    for (std::size_t at = text.find(reason); at != std::string::npos; at = text.find(reason, at))
        text.erase(at, reason.size());
    return text;
}

// The scratch files already exist, so their descriptors are opened without O_CREAT, and O_TRUNC
// empties them. Standard input reads `input`, so an empty one gives the child an immediate end of
// file. The working directory changes only when `dir` is non-empty, through the GNU
// posix_spawn_file_actions_addchdir_np extension. The child is waited for before its files are
// read.
CliRun RunCli(const std::vector<std::string>& args, const std::string& input, const std::string& dir)
{
    ScratchFile in(input), out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.Path().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.Path().c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, err.Path().c_str(), O_WRONLY | O_TRUNC, 0);
    if (!dir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    const pid_t pid = Spawn(args, actions);
    posix_spawn_file_actions_destroy(&actions);

    CliRun run;
    run.exitCode = Wait(pid);
    run.out = out.Read();
    run.err = err.Read();
    return run;
}

// The slave side of the pseudo-terminal becomes the child's standard error, and its standard
// output too when `stdoutToo`; otherwise standard output goes to a scratch file. Standard input is
// an empty scratch file.
CliRun RunCliOnTerminal(const std::vector<std::string>& args, bool stdoutToo)
{
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    ScratchFile in, out;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.Path().c_str(), O_RDONLY, 0);
    if (stdoutToo)
        posix_spawn_file_actions_adddup2(&actions, slave, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, out.Path().c_str(), O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_adddup2(&actions, slave, 2);
    // The child closes its inherited copy of the master descriptor, which only the test reads.
    posix_spawn_file_actions_addclose(&actions, master);
    const pid_t pid = Spawn(args, actions);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its slave descriptor so that, once the child exits, no slave end stays open
    // and reads on the master fail instead of blocking.
    close(slave);

    // Read until the child's end of the terminal is closed (EIO on Linux).
    CliRun run;
    char buffer[4096];
    // Each chunk read is appended to `err`. An interrupted read is retried, while end of file or
    // any other error, EIO included, ends the loop.
    for (;;) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n > 0)
            run.err.append(buffer, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    close(master);
    // The terminal is drained before waiting. Otherwise a child writing more than the terminal
    // buffers would block on a full terminal while the parent waits for it.
    run.exitCode = Wait(pid);
    // With `stdoutToo`, nothing was written to the scratch file, so `out` is then empty.
    run.out = out.Read();
    return run;
}
