#pragma once

#include <string>
#include <vector>

// Pointers to the strings' characters, ending with a null pointer, as
// execve() takes them; valid while the strings are.
std::vector<char*> NullTerminated(std::vector<std::string>& strings);

// Runs the built linefinder-cli as a child process and collects what it
// printed.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    // stdout split into its lines, without their newlines.
    std::vector<std::string> OutLines() const;
};

// `input` is fed to its stdin; its working directory is `dir` when given.
CliRun RunCli(const std::vector<std::string>& args, const std::string& input = {},
              const std::string& dir = {});

// Runs it with stderr on a pseudo-terminal, and stdout too when
// `stdoutToo` (else captured apart), returning everything written to the
// terminal in `err`.
CliRun RunCliOnTerminal(const std::vector<std::string>& args, bool stdoutToo = false);

// The text with every ": No such file or directory" after a "Cannot open
// file <name>" taken out: the loader may give the system's reason after the
// fixed text, and tests of other things compare the rest exactly.
std::string WithoutMissingFileReason(std::string text);
