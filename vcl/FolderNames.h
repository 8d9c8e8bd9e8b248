#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "posix/AnswerWait.h"

// The names in a folder that the file-system panes show, sorted with the
// letters a to z taken as capitals. Names beginning with "." are hidden and
// left out. Symbolic links count as what they point to. The folder is read
// on a thread of its own within the answer time (see posix/AnswerWait.h):
// a folder that does not answer gives the names found by then.
struct FolderNames {
    std::vector<std::string> names;
    bool answered = true;
};

// One folder's names being read, from the moment it is made; waited for in
// steps, so that a pane can show itself before a slow folder has answered.
class FolderReading {
  public:
    // The subfolders of folder.
    static std::unique_ptr<FolderReading> Subfolders(const std::string& folder);
    // The regular files of folder; FIFOs, sockets, devices and dangling
    // links are system entries and left out.
    static std::unique_ptr<FolderReading> RegularFiles(const std::string& folder);

    // Waits up to step for the reading, nothing else running on this
    // thread meanwhile: its names once it has ended, or once its answer
    // time is up the names found by then; none when step ran out first.
    std::optional<FolderNames> Look(std::chrono::steady_clock::duration step);
    // Waits for the reading for as long as it may take, the window drawing
    // itself meanwhile (see WhileWaitingForAnswer).
    FolderNames Wait();

  private:
    struct Found;

    FolderReading(const std::string& folder, bool (*admit)(unsigned mode));
    // The names found by the time the call gave answer.
    FolderNames Names(int answer);

    std::shared_ptr<Found> found_;
    PendingCall call_;
};
