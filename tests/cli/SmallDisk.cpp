/*
 * Mounts a small tmpfs on a folder so that writes fill it quickly. Instead of throwing, the
 * constructor leaves a reason in problem_ when not running as root or when mount fails. The
 * destructor unmounts only what was mounted.
 */
#include "SmallDisk.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

SmallDisk::SmallDisk(const std::string& path, int kilobytes) : path_(path)
{
    if (geteuid() != 0) {
        problem_ = "mounting a small tmpfs needs root";
        return;
    }
    // mkdir's result is ignored, so a folder that already exists is mounted on.
    mkdir(path.c_str(), 0700);
    const std::string size = "size=" + std::to_string(kilobytes) + "k";
    if (mount("tmpfs", path.c_str(), "tmpfs", 0, size.c_str()) != 0) {
        problem_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk()
{
    if (mounted_)
        umount2(path_.c_str(), MNT_DETACH);
}
