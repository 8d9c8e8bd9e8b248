// undecodable_names: a folder of long names valid in no encoding, for the
// window's benchmark: each is shown one character per byte.
//
//   undecodable_names SOURCE OUT COUNT LENGTH
//
// Makes the folder OUT (which must not exist yet) holding COUNT names of
// LENGTH bytes (at most 255), each a hard link to one of the listed files
// of the folder SOURCE in turn, with that file's extension; SOURCE may also
// be a single file, to which every name then links (a folder of a million
// names costs no more than their directory entries). The names are the same
// on every run: a number, then pseudo-random bytes from 0x20 to 0xFF (no
// "/" and no DEL), with 0x81 0x7F, which no Shift-JIS text holds, and 0xFF,
// which no UTF-8 text holds, in each.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Extension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool Listed(const std::string& name) {
    std::string ending = Extension(name);
    for (char& c : ending) {
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return ending == ".GIF" || ending == ".BMP" || ending == ".JPG" || ending == ".JPEG";
}

// The listed files of source, sorted, or source itself when it is a file.
std::vector<std::string> Sources(const std::string& source) {
    struct stat status;
    if (::stat(source.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
        return {source};
    }
    std::vector<std::string> files;
    if (DIR* folder = ::opendir(source.c_str())) {
        while (const dirent* entry = ::readdir(folder)) {
            const std::string path = source + "/" + entry->d_name;
            if (Listed(entry->d_name) && ::stat(path.c_str(), &status) == 0 &&
                S_ISREG(status.st_mode)) {
                files.push_back(path);
            }
        }
        ::closedir(folder);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A fixed sequence of pseudo-random numbers (xorshift).
std::uint32_t Next(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

std::string Name(long index, std::size_t length, const std::string& extension,
                 std::uint32_t& state) {
    std::string name = std::to_string(index) + "\x81\x7f\xff";
    while (name.size() + extension.size() < length) {
        const auto byte = static_cast<char>(0x20 + Next(state) % 0xE0);
        if (byte != '/' && byte != '\x7f') {
            name.push_back(byte);
        }
    }
    return name + extension;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: undecodable_names SOURCE OUT COUNT LENGTH\n", stderr);
        return 2;
    }
    const std::vector<std::string> sources = Sources(argv[1]);
    const std::string out = argv[2];
    const long count = std::atol(argv[3]);
    const auto length = static_cast<std::size_t>(std::atol(argv[4]));
    if (sources.empty() || count < 1 || length < 24 || length > 255) {
        std::fputs("undecodable_names: no listed file in SOURCE, or COUNT or LENGTH out of range\n",
                   stderr);
        return 2;
    }
    if (::mkdir(out.c_str(), 0755) != 0) {
        std::perror(out.c_str());
        return 1;
    }
    std::uint32_t state = 2463534242u;
    for (long index = 0; index < count; ++index) {
        const std::string& source = sources[static_cast<std::size_t>(index) % sources.size()];
        const std::string path = out + "/" + Name(index, length, Extension(source), state);
        if (::link(source.c_str(), path.c_str()) != 0) {
            std::perror(path.c_str());
            return 1;
        }
    }
    std::printf("undecodable_names: %s: %ld names of %zu bytes, linked to %zu files\n", out.c_str(),
                count, length, sources.size());
    return 0;
}
