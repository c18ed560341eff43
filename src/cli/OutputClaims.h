#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cli {

// The names the batch's outputs take, claimed file by file in list order,
// so that no output replaces another and the first in the list keeps a name
// whatever the threads do. (The pages themselves are known by their inodes,
// InputPages.) Names are compared as RealName gives them, so that two
// spellings of one file clash.
//
// Line images are claimed by their pattern (its number of lines is known
// only once the page is analysed): "out/p-NNN.png" holds every name
// "out/p-" + three digits or more + ".png", against names of every kind.
//
// Only files whose names may clash with another's claim at all, and take
// turns: every name a file writes begins with its stem in an output folder
// ("out/scans/p1"), the part before the first dot of the file name with
// "-<N>" parts after it, and two names are the same only where the stems
// are the same but for at most two such parts ("p" and "p-002", "scan" and
// "scan-1-003"). The stems are compared when the claims are made, and what
// is kept of a claim is a 64-bit hash of the name and the index of the file
// that made it, so that a batch of files of distinct names keeps none.
// Used from several threads.
class OutputClaims {
public:
    // `folders`: those of the outputs asked for.
    OutputClaims(const std::vector<std::string>& files, const std::vector<std::string>& folders);

    // Whether file `file` may clash with another (or with a page): only
    // then does it take its turn and claim its names.
    bool MayClash(std::size_t file) const { return mayClash_[file]; }

    // A name to claim: a real name (RealName), or a line image pattern's.
    struct Name {
        std::string real;
        bool lineImages = false;
    };

    // The claims of file `file`, made in its turn: waits until every file
    // before it that may clash has had its turn, and gives the turn to the
    // next at the end. Nothing for a file that may not clash.
    class Turn {
    public:
        Turn(OutputClaims& claims, std::size_t file);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

        // How a refusal ends when `name` is claimed already: " is already
        // that of <file>"; empty when it is free.
        std::string Holder(const Name& name) const;
        void Claim(const Name& name);

    private:
        OutputClaims& claims_;
        const std::size_t file_;
    };

private:
    void AddName(const std::string& real, std::uint32_t owner);
    void Add(std::string_view key, std::uint32_t owner);
    const std::uint32_t* Find(std::string_view key) const;

    std::size_t NextAfter(std::size_t file) const;

    const std::vector<std::string>& files_;
    std::vector<bool> mayClash_;
    std::mutex mutex_;
    std::condition_variable turnTaken_;
    std::size_t next_ = 0; // the file whose turn it is
    std::unordered_map<std::uint64_t, std::uint32_t> owners_;
};

} // namespace cli
