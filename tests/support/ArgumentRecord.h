#pragma once

#include <QTest>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// Waits, for a bounded time, for the file at path that a recording stand-in
// program writes (each argument it got, ended by a zero byte), then takes
// it: its fields, and the file is removed. None when no record came.
inline std::optional<std::vector<std::string>> TakeArgumentRecord(const std::string& path) {
    std::ifstream file;
    if (!QTest::qWaitFor([&] {
            file.open(path, std::ios::binary);
            return file.is_open();
        })) {
        return std::nullopt;
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    std::remove(path.c_str());
    std::vector<std::string> fields;
    for (std::size_t start = 0; start < bytes.size();) {
        const auto end = bytes.find('\0', start);
        fields.push_back(bytes.substr(start, end - start));
        start = end == std::string::npos ? bytes.size() : end + 1;
    }
    return fields;
}
