#pragma once

#include <string>

// A tmpfs of a few kilobytes mounted on a new folder, to fill up; unmounted
// at the end. Mounting needs root: Problem() says why it could not be made.
class SmallDisk {
public:
    SmallDisk(const std::string& path, int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    const std::string& Problem() const { return problem_; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string problem_;
    bool mounted_ = false;
};
