#pragma once

#include <optional>
#include <string>
#include <vector>

// The mounted file systems stand in for drives: a volume is named by its
// mount root ("/", "/media/disc") and carries a label for showing.
struct Volume {
    std::string root;
    std::string label;
};

// The volumes of storage devices and network shares, in mount-root order;
// "/" is always among them. Kernel and memory file systems are left out.
std::vector<Volume> GetVolumes();

// The root of the listed volume that holds an absolute path: the longest
// mount root that is the path itself or a folder above it.
std::string VolumeOfPath(const std::string& path);

// Replaces the mount table with a fixed list (tests use volumes made of
// temporary folders); std::nullopt goes back to the system's.
void SetVolumesForTesting(std::optional<std::vector<Volume>> volumes);
