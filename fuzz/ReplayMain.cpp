// The main of a fuzz target built without libFuzzer: runs the target over
// inputs kept as files, every regular file of each folder named (in name
// order) or each file named, so that a fault once found stays fixed. A
// finding aborts as it does under the fuzzer, after the input's name.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

struct Input {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::vector<std::filesystem::path> FilesNamed(const std::filesystem::path& named) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(named)) {
        for (const auto& entry : std::filesystem::directory_iterator(named)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
    } else if (std::filesystem::is_regular_file(named)) {
        files.push_back(named);
    }
    return files;
}

std::vector<std::uint8_t> Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    // Every input is read before the target starts and writes files of its
    // own.
    std::vector<Input> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::vector<std::filesystem::path> files = FilesNamed(argv[i]);
        if (files.empty()) {
            std::fprintf(stderr, "replay: %s holds no input\n", argv[i]);
            return 2;
        }
        for (const std::filesystem::path& file : files) {
            inputs.push_back({file.string(), Contents(file)});
        }
    }
    if (LLVMFuzzerInitialize != nullptr) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    for (const Input& input : inputs) {
        std::fprintf(stderr, "replay: %s\n", input.name.c_str());
        LLVMFuzzerTestOneInput(input.bytes.data(), input.bytes.size());
    }
    std::printf("replay: %zu inputs, no finding\n", inputs.size());
    return 0;
}
