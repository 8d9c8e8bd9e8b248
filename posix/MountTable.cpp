/*
 * Reads this process's mount table from /proc/self/mountinfo, keeping each mount's device, point
 * and type. It answers two questions from that table: whether a type belongs to a local disk or
 * memory, by a linear search of a fixed list, and which mount a path lies on. Matching a path
 * against a mount point compares whole components only.
 */
#include "posix/MountTable.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace {

constexpr std::array<std::string_view, 17> kLocalTypes = {
    "btrfs",  "exfat", "ext2",  "ext3",     "ext4",  "f2fs", "iso9660", "jfs", "msdos",
    "nilfs2", "ntfs3", "ramfs", "reiserfs", "tmpfs", "udf",  "vfat",    "xfs"};

// The table writes a space, tab, newline or backslash in a path as a
// backslash and three octal digits.
std::string Unescaped(const std::string& field) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash is decoded only when three characters follow it: "/mnt/a\040b" gives
        // 0*64+4*8+0 = 32, a space, so the point reads "/mnt/a b".
        if (field[i] == '\\' && field.size() - i > 3) {
            const auto digit = [&field](std::size_t at) { return field[at] - '0'; };
            text += static_cast<char>(digit(i + 1) * 64 + digit(i + 2) * 8 + digit(i + 3));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// Whether path lies at or under the mount point point.
bool LiesUnder(std::string_view path, std::string_view point) {
    // The root holds every absolute path, and the component test below would reject it: for "/x",
    // the character after "/" is 'x', not '/'.
    if (point == "/") {
        return true;
    }
    // Whole components only: path "/home2/x" is not under "/home", since its next character is
    // '2'.
    return path.substr(0, point.size()) == point &&
           (path.size() == point.size() || path[point.size()] == '/');
}

}  // namespace

std::vector<Mount> MountTable() {
    std::vector<Mount> mounts;
    std::ifstream table("/proc/self/mountinfo");
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string id, parent, root;
        Mount mount;
        fields >> id >> parent >> mount.device >> root >> mount.point;
        // The optional fields after the point vary in number, so the type is taken as the first
        // word after " - ". A line without that separator is skipped.
        const std::size_t separator = line.find(" - ");
        if (separator != std::string::npos) {
            std::istringstream(line.substr(separator + 3)) >> mount.type;
            mount.point = Unescaped(mount.point);
            mounts.push_back(std::move(mount));
        }
    }
    return mounts;
}

bool IsLocalType(std::string_view type) {
    return std::find(kLocalTypes.begin(), kLocalTypes.end(), type) != kLocalTypes.end();
}

const Mount* MountOf(const std::vector<Mount>& mounts, std::string_view path) {
    const Mount* longest = nullptr;
    for (const Mount& mount : mounts) {
        if (LiesUnder(path, mount.point) &&
            (longest == nullptr || mount.point.size() >= longest->point.size())) {
            longest = &mount;
        }
    }
    return longest;
}
