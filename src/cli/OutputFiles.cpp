/*
 * Writes output files through hidden temporaries in the target's folder. Create opens a uniquely
 * named temporary, making missing folders once, and Write fills and closes it. Commit then renames
 * it onto the final name, replacing or refusing an existing one. A mutex guards the counter, the
 * set of open temporaries and the abandoned flag, so Abandon removes every uncommitted temporary
 * and later Create and Commit calls fail with ECANCELED.
 */
#include "cli/OutputFiles.h"

#include "platform/core/Exception.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

[[noreturn]] void Fail(const std::string& path, int error)
{
    if (error == EEXIST)
        throw Exception(ErrorKind::CannotWrite, AlreadyExists(path));
    // Pictures are written from several threads: strerror_r, not strerror.
    char text[256];
    throw Exception(ErrorKind::CannotWrite, "Cannot write " + path + ": " + strerror_r(error, text, sizeof text));
}

// A folder of `path` that cannot be made: says what is in its way.
[[noreturn]] void FailForFolder(const std::string& path, const std::filesystem::path& folder, int error)
{
    // Walks from the folder toward the root, skipping missing parts, and stops at the first part
    // that exists. There it reports a symbolic link to nothing, or something that is not a folder.
    for (std::filesystem::path part = folder; !part.empty(); part = part.parent_path()) {
        struct stat info{};
        if (lstat(part.c_str(), &info) == 0) {
            if (S_ISLNK(info.st_mode) && stat(part.c_str(), &info) != 0) {
                std::error_code unread;
                throw Exception(ErrorKind::CannotWrite, "Cannot write " + path + ": the folder " + part.string() +
                                " is a symbolic link to " + std::filesystem::read_symlink(part, unread).string() +
                                ", which does not exist");
            }
            if (!S_ISDIR(info.st_mode))
                throw Exception(ErrorKind::CannotWrite, "Cannot write " + path + ": " + part.string() + " is not a folder");
            break;
        }
        if (part == part.parent_path())
            break;
    }
    // An EEXIST from making folders is reported as ENOTDIR, so it does not read as an existing
    // output to overwrite.
    Fail(path, error == EEXIST ? ENOTDIR : error);
}

int WriteAll(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes makes no progress, so it is reported as EIO instead of looping.
        if (n <= 0)
            return n < 0 ? errno : EIO;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

// rename() that keeps an existing name; link() where the file system has
// no such rename.
int RenameKeeping(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS means RENAME_NOREPLACE is not available. link then fails with EEXIST where
    // the name is taken, which keeps the same refusal.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (link(from.c_str(), to.c_str()) != 0)
        return errno;
    // The temporary name goes only after the link succeeded, and the data stays under the output's
    // name.
    unlink(from.c_str());
    return 0;
}

} // namespace

std::string AlreadyExists(const std::string& path) { return path + " already exists (--force overwrites it)"; }

bool NameExists(const std::string& path)
{
    struct stat info{};
    return lstat(path.c_str(), &info) == 0;
}

std::string OutputFiles::Create(const std::string& path, int& fd)
{
    const std::filesystem::path target(path);
    // A hidden name beside the picture, short whatever its name's length.
    std::string prefix = target.parent_path().string();
    // The process id keeps two runs in one folder apart, and the counter keeps this run's threads
    // apart; an EEXIST still retries with the next number.
    prefix.append(prefix.empty() ? ".lf" : "/.lf").append(std::to_string(getpid())).append("-");
    for (bool madeFolders = false;;) {
        std::string temporary;
        {
            std::lock_guard lock(mutex_);
            if (abandoned_)
                Fail(path, ECANCELED);
            temporary = prefix;
            temporary.append(std::to_string(counter_++)).append(".tmp");
            // Created and recorded under the lock, so Abandon cannot run in between and miss this
            // temporary.
            fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                temporaries_.insert(temporary);
                return temporary;
            }
        }
        const int error = errno;
        if (error == EEXIST)
            continue;
        // Folders are made at most once: a second ENOENT, or any other error, fails.
        if (error != ENOENT || madeFolders)
            Fail(path, error);
        std::error_code made;
        std::filesystem::create_directories(target.parent_path(), made);
        if (made)
            FailForFolder(path, target.parent_path(), made.value());
        madeFolders = true;
    }
}

void OutputFiles::Commit(const std::string& temporary, const std::string& path, bool replace)
{
    std::lock_guard lock(mutex_);
    // Taken under the lock, so that Abandon() never leaves a name behind.
    if (temporaries_.erase(temporary) == 0)
        Fail(path, ECANCELED);
    const int error = replace ? (std::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno)
                              : RenameKeeping(temporary, path);
    if (error != 0) {
        unlink(temporary.c_str());
        Fail(path, error);
    }
}

void OutputFiles::Write(const std::string& path, std::span<const std::uint8_t> bytes, bool replace)
{
    int fd = -1;
    const std::string temporary = Create(path, fd);
    int error = WriteAll(fd, bytes);
    // A close error is kept only when the write succeeded, so the first error is the one reported.
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        std::lock_guard lock(mutex_);
        // Unlinked only if Abandon has not already removed it and taken it from the set.
        if (temporaries_.erase(temporary) > 0)
            unlink(temporary.c_str());
        Fail(path, error);
    }
    Commit(temporary, path, replace);
}

void OutputFiles::Abandon()
{
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    for (const std::string& temporary : temporaries_)
        unlink(temporary.c_str());
    temporaries_.clear();
}

} // namespace cli
