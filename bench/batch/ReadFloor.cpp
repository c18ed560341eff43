// The floor of a batch: reads each file named in the list (one per line)
// into one buffer kept from file to file, and makes one pass over its bytes
// (counting those that are not 255, as ink is counted). No analysis, no
// output but the total, so nothing can do the batch's reading for less.
//   bench_read_floor LIST
#include <cstdio>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: bench_read_floor LIST\n", stderr);
        return 2;
    }
    std::ifstream list(argv[1]);
    std::vector<unsigned char> buffer;
    std::uint64_t notWhite = 0;
    for (std::string name; std::getline(list, name);) {
        const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info{};
        if (fd < 0 || fstat(fd, &info) != 0) {
            std::perror(name.c_str());
            return 1;
        }
        const auto size = static_cast<std::size_t>(info.st_size);
        if (buffer.size() < size)
            buffer.resize(size);
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = read(fd, buffer.data() + got, size - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        close(fd);
        for (std::size_t i = 0; i < got; ++i)
            notWhite += buffer[i] != 255;
    }
    std::printf("%llu\n", static_cast<unsigned long long>(notWhite));
    return 0;
}
