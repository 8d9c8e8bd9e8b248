#pragma once

#include <optional>
#include <string>
#include <vector>

// The desktop of the desktop tests: a recording viewer, a program in an
// absolute folder that writes the bytes of each argument it gets, each ended
// by a zero byte, to a record file, is the default application for GIF, JPEG
// and bitmap files; PNG files belong to an application whose program is
// found only in the working directory. Nothing opens anything else.
namespace RecordingViewer {

// The name of the program of the PNG files' application.
constexpr const char* kMissingProgram = "morelle-test-viewer-nowhere";

// Waits, for a bounded time, for the viewer's record, takes it away and
// returns its arguments; none when the viewer did not run.
std::optional<std::vector<std::string>> TakeRecord();

// True when the viewer has left a record that nobody took.
bool Ran();

}  // namespace RecordingViewer
