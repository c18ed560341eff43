#include "cli/OutputClaims.h"

#include "cli/OutputNames.h"

#include <algorithm>
#include <functional>

namespace cli {

namespace {

// How many digits line images are numbered with at least.
constexpr std::size_t LineDigits = 3;
constexpr std::string_view Placeholder = "NNN";

// The keys of a name: "=" the whole name; "#" a line image pattern's prefix
// and extension ("out/p-" ".png"); "~" the same for a name shaped as a line
// image ("out/p-002.png"), so that pattern and name find each other.
std::string Key(char kind, std::string_view text) { return std::string(1, kind).append(text); }

// "out/p-" ".png" of "out/p-NNN.png".
std::string PatternOf(const std::string& pattern)
{
    const std::size_t extension = pattern.rfind('.');
    const std::size_t at = extension == std::string::npos || extension < Placeholder.size()
                               ? pattern.size()
                               : extension - Placeholder.size();
    return pattern.substr(0, at) + pattern.substr(extension == std::string::npos ? pattern.size() : extension);
}

// The pattern a name would belong to as a line image ("out/p-002.png" ->
// "out/p-.png"), or empty when it has no such shape.
std::string LineShapeOf(const std::string& name)
{
    const std::size_t extension = name.rfind('.');
    if (extension == std::string::npos)
        return {};
    const std::string_view ext = std::string_view(name).substr(extension);
    if (ext != ".png" && ext != ".tif")
        return {};
    std::size_t digits = extension;
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9')
        --digits;
    if (extension - digits < LineDigits || digits == 0 || name[digits - 1] != '-')
        return {};
    return name.substr(0, digits).append(ext);
}

std::uint64_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

// The stem of a name without its suffix ("out/scans/p1-002-3.v2"): its
// folder and the file name up to its first dot, with the "-<N>" parts
// that end it apart: "out/scans/p1" and "002", "3".
struct Stem {
    std::string_view base;
    std::vector<std::string_view> numbers;
};

Stem StemOf(std::string_view name)
{
    const std::size_t slash = name.rfind('/');
    const std::size_t fileStart = slash == std::string_view::npos ? 0 : slash + 1;
    Stem stem{name.substr(0, std::min(name.size(), name.find('.', fileStart))), {}};
    for (;;) {
        std::size_t digits = stem.base.size();
        while (digits > fileStart && stem.base[digits - 1] >= '0' && stem.base[digits - 1] <= '9')
            --digits;
        if (digits == stem.base.size() || digits <= fileStart || stem.base[digits - 1] != '-')
            return stem;
        stem.numbers.insert(stem.numbers.begin(), stem.base.substr(digits));
        stem.base = stem.base.substr(0, digits - 1);
    }
}

// The stem with its first `parts` numbers.
std::uint64_t StemKey(const Stem& stem, std::size_t parts)
{
    std::string text(stem.base);
    for (std::size_t i = 0; i < parts; ++i)
        text.append(1, '\0').append(stem.numbers[i]);
    return Hash(text);
}

// The keys of one stem of a file: the whole stem's, and those of the stem
// less its last one and two numbers (0: none).
struct StemKeys {
    std::uint64_t whole;
    std::uint64_t less[2];
    std::uint32_t file;
};

StemKeys KeysOf(const std::string& name, std::size_t file)
{
    const Stem stem = StemOf(name);
    const std::size_t parts = stem.numbers.size();
    StemKeys keys{StemKey(stem, parts), {0, 0}, static_cast<std::uint32_t>(file)};
    for (std::size_t less = 1; less <= 2 && less <= parts; ++less)
        keys.less[less - 1] = StemKey(stem, parts - less);
    return keys;
}

} // namespace

OutputClaims::OutputClaims(const std::vector<std::string>& files, const std::vector<std::string>& folders)
    : files_(files), mayClash_(files.size(), false)
{
    // The stems of every file's outputs, each once for a file.
    std::vector<StemKeys> stems;
    stems.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::size_t first = stems.size();
        for (const std::string& folder : folders) {
            const StemKeys keys = KeysOf(RealName(OutputPath(files[i], folder, "")), i);
            if (std::none_of(stems.begin() + static_cast<std::ptrdiff_t>(first), stems.end(),
                             [&](const StemKeys& made) { return made.whole == keys.whole; }))
                stems.push_back(keys);
        }
    }
    std::vector<std::uint64_t> shorter;
    for (const StemKeys& stem : stems)
        for (const std::uint64_t key : stem.less)
            if (key != 0)
                shorter.push_back(key);
    std::sort(shorter.begin(), shorter.end());
    std::sort(stems.begin(), stems.end(), [](const StemKeys& a, const StemKeys& b) { return a.whole < b.whole; });
    const auto byWhole = [&](std::uint64_t key) {
        return std::equal_range(stems.begin(), stems.end(), StemKeys{key, {0, 0}, 0},
                                [](const StemKeys& a, const StemKeys& b) { return a.whole < b.whole; });
    };
    for (const StemKeys& stem : stems) {
        const auto [first, last] = byWhole(stem.whole);
        bool clash = last - first > 1 || std::binary_search(shorter.begin(), shorter.end(), stem.whole);
        for (const std::uint64_t key : stem.less)
            if (key != 0 && !clash) {
                const auto [from, to] = byWhole(key);
                clash = from != to;
            }
        if (clash)
            mayClash_[stem.file] = true;
    }
    next_ = NextAfter(static_cast<std::size_t>(-1));
}

std::size_t OutputClaims::NextAfter(std::size_t file) const
{
    std::size_t next = file + 1;
    while (next < mayClash_.size() && !mayClash_[next])
        ++next;
    return next;
}

void OutputClaims::AddName(const std::string& real, std::uint32_t owner)
{
    Add(Key('=', real), owner);
    if (const std::string shape = LineShapeOf(real); !shape.empty())
        Add(Key('~', shape), owner);
}

void OutputClaims::Add(std::string_view key, std::uint32_t owner) { owners_.emplace(Hash(key), owner); }

const std::uint32_t* OutputClaims::Find(std::string_view key) const
{
    const auto found = owners_.find(Hash(key));
    return found == owners_.end() ? nullptr : &found->second;
}

OutputClaims::Turn::Turn(OutputClaims& claims, std::size_t file) : claims_(claims), file_(file)
{
    if (!claims_.MayClash(file_))
        return;
    std::unique_lock lock(claims_.mutex_);
    claims_.turnTaken_.wait(lock, [&] { return claims_.next_ == file_; });
}

OutputClaims::Turn::~Turn()
{
    if (!claims_.MayClash(file_))
        return;
    {
        std::lock_guard lock(claims_.mutex_);
        claims_.next_ = claims_.NextAfter(file_);
    }
    claims_.turnTaken_.notify_all();
}

std::string OutputClaims::Turn::Holder(const Name& name) const
{
    if (!claims_.MayClash(file_))
        return {};
    // Only the file whose turn it is reads or adds claims: no lock needed.
    const std::uint32_t* owner = nullptr;
    if (name.lineImages) {
        const std::string pattern = PatternOf(name.real);
        owner = claims_.Find(Key('#', pattern));
        if (!owner)
            owner = claims_.Find(Key('~', pattern));
    } else {
        owner = claims_.Find(Key('=', name.real));
        if (const std::string shape = LineShapeOf(name.real); !owner && !shape.empty())
            owner = claims_.Find(Key('#', shape));
    }
    return owner ? " is already that of " + claims_.files_[*owner] : std::string();
}

void OutputClaims::Turn::Claim(const Name& name)
{
    if (!claims_.MayClash(file_))
        return;
    const auto owner = static_cast<std::uint32_t>(file_);
    if (name.lineImages) {
        claims_.Add(Key('#', PatternOf(name.real)), owner);
        return;
    }
    claims_.AddName(name.real, owner);
}

} // namespace cli
