#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// What the thread that lists a scan's folder is waiting for, told to the
// thread that waits for its rows: each step of the listing notes the name
// its calls concern before it makes them, so that a step that has not
// answered in time is seen, and its name told. The listing thread is handed
// its watch (see ListedEntries).
class CallWatch {
  public:
    // unanswered: the names whose calls did not answer an earlier listing
    // of the same scan; no call is made for them again.
    explicit CallWatch(std::vector<std::string> unanswered);

    // The calls that follow concern name ("" for the folder itself, its
    // listing among them) until the next note.
    void Calling(std::string_view name);

    // Whether name did not answer before: its calls are not made again.
    bool Unanswered(std::string_view name) const;

    // How many steps have begun so far, and the file the last one concerns.
    struct Step {
        std::uint64_t count = 0;
        std::string name;
    };
    Step LastStep();

  private:
    std::mutex mutex_;
    std::uint64_t steps_ = 0;
    std::string name_;
    const std::vector<std::string> unanswered_;
};
