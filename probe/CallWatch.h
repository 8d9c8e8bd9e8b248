#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// What the thread that lists a scan's folder is waiting for, told to the
// thread that waits for its rows: each step of the listing notes the name
// its calls concern before it makes them, so that a step that has not
// answered in time is seen, and its name told. A thread listing for a scan
// installs its watch; elsewhere the notes cost nothing and say nothing.
class CallWatch {
  public:
    // unanswered: the names whose calls did not answer an earlier listing
    // of the same scan; no call is made for them again.
    explicit CallWatch(std::vector<std::string> unanswered);

    // The watch of the calling thread, for as long as it lives.
    class Installed {
      public:
        explicit Installed(CallWatch& watch);
        ~Installed();
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;
    };

    // The calls that follow concern name ("" for the folder itself, its
    // listing among them) until the next note.
    static void Calling(std::string_view name);

    // Whether name did not answer before: its calls are not made again.
    static bool Unanswered(std::string_view name);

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
