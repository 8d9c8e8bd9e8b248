// undecodable_names: folders of names that are slow to measure, for the
// window's benchmark.
//
//   undecodable_names SOURCE OUT COUNT LENGTH [MAKE]
//
// Makes the folder OUT (which must not exist yet) holding COUNT names of
// about LENGTH bytes (10 to 255), each a hard link to one of the listed
// files of the folder SOURCE in turn, with that file's extension; SOURCE may
// also be a single file, to which every name then links (a folder of a
// million names costs no more than their directory entries). The names are
// the same on every run; MAKE says which:
//
//   random    (the default) a number, then pseudo-random bytes from 0x20 to
//             0xFF (no "/" and no DEL), with 0x81 0x7F, which no Shift-JIS
//             text holds, and 0xFF, which no UTF-8 text holds, in each
//   form      Shift-JIS names of one form with a number, as cameras and
//             scanners name files: 写真00000.gif, 写真00001.gif, ... (LENGTH
//             unused)
//   equal     Shift-JIS kanji, LENGTH / 2 of them, all of one width: the
//             first three count the names, the rest are pseudo-random
//   repeated  a number, 0x81 0x7F 0xFF, then one byte from 0x80 to 0xE3
//             repeated to the length, a different byte every name
//   high      a number, 0xFF, then pseudo-random bytes from 0x80 to 0xFF
//   lead      a number, then Shift-JIS lead bytes each followed by an ASCII
//             byte that cannot end a Shift-JIS character
//   mixed     UTF-8 of several scripts: Latin, Greek, Cyrillic, Hebrew,
//             Arabic, kana and kanji, and ASCII digits
//   lengths   as random, but each name of a pseudo-random length from 10
//             bytes to LENGTH
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/ShiftJisKanji.h"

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

std::string Random(std::string name, std::size_t length, std::uint32_t& state) {
    while (name.size() < length) {
        const auto byte = static_cast<char>(0x20 + Next(state) % 0xE0);
        if (byte != '/' && byte != '\x7f') {
            name.push_back(byte);
        }
    }
    return name;
}

// Pieces of UTF-8 text in several scripts, to pick from.
const char* const kScripts[] = {
    "photo",
    "caf\xc3\xa9",
    "\xce\xb1\xce\xb2\xce\xb3",
    "\xd0\xb4\xd0\xb0\xd1\x87\xd0\xb0",
    "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d",
    "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85",
    "\xe3\x81\x97\xe3\x82\x83\xe3\x81\x97\xe3\x82\x93",
    "\xe5\x86\x99\xe7\x9c\x9f",
    "-",
    "_",
};

std::string Body(const std::string& make, long index, std::size_t length, std::uint32_t& state) {
    const std::string number = std::to_string(index);
    if (make == "form") {
        std::string digits = number;
        digits.insert(0, digits.size() < 5 ? 5 - digits.size() : 0, '0');
        return "\x8e\xca\x90\x5e" + digits;
    }
    if (make == "equal") {
        const auto n = static_cast<std::uint32_t>(index);
        std::string name = ShiftJisKanji(n);
        name += ShiftJisKanji(n / 2820);
        name += ShiftJisKanji(n / 2820 / 2820);
        while (name.size() + 2 <= length) {
            name += ShiftJisKanji(Next(state));
        }
        return name;
    }
    if (make == "repeated") {
        return number + "\x81\x7f\xff" +
               std::string(length - std::min(length, number.size() + 3),
                           static_cast<char>(0x80 + index % 100));
    }
    if (make == "high") {
        std::string name = number + "\xff";
        while (name.size() < length) {
            name.push_back(static_cast<char>(0x80 + Next(state) % 0x80));
        }
        return name;
    }
    if (make == "lead") {
        static const char kNoTrail[] = " !#$%&()+,-.0123456789;=";
        std::string name = number;
        while (name.size() + 2 <= length) {
            const std::uint32_t lead = Next(state) % 47;
            name.push_back(static_cast<char>(lead < 31 ? 0x81 + lead : 0xE0 + lead - 31));
            name.push_back(kNoTrail[Next(state) % (sizeof kNoTrail - 1)]);
        }
        return name;
    }
    if (make == "mixed") {
        std::string name = number;
        for (;;) {
            const std::string piece = kScripts[Next(state) % std::size(kScripts)];
            if (name.size() + piece.size() > length) {
                return name;
            }
            name += piece;
        }
    }
    return Random(number + "\x81\x7f\xff", length, state);
}

bool KnownMake(const std::string& make) {
    for (const char* known :
         {"random", "form", "equal", "repeated", "high", "lead", "mixed", "lengths"}) {
        if (make == known) {
            return true;
        }
    }
    return false;
}

std::string Name(const std::string& make, long index, std::size_t length,
                 const std::string& extension, std::uint32_t& state) {
    if (make == "lengths") {
        length = 10 + Next(state) % (length - 9);
    }
    const std::size_t room = length - std::min(length, extension.size());
    return Body(make, index, room, state) + extension;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fputs("usage: undecodable_names SOURCE OUT COUNT LENGTH [MAKE]\n", stderr);
        return 2;
    }
    const std::vector<std::string> sources = Sources(argv[1]);
    const std::string out = argv[2];
    const long count = std::atol(argv[3]);
    const auto length = static_cast<std::size_t>(std::atol(argv[4]));
    const std::string make = argc == 6 ? argv[5] : "random";
    if (sources.empty() || count < 1 || length < 10 || length > 255 || !KnownMake(make)) {
        std::fputs(
            "undecodable_names: no listed file in SOURCE, COUNT or LENGTH out of range, or no such "
            "MAKE\n",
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
        const std::string path = out + "/" + Name(make, index, length, Extension(source), state);
        if (::link(source.c_str(), path.c_str()) != 0) {
            std::perror(path.c_str());
            return 1;
        }
    }
    std::printf("undecodable_names: %s: %ld names (%s, %zu bytes), linked to %zu files\n",
                out.c_str(), count, make.c_str(), length, sources.size());
    return 0;
}
