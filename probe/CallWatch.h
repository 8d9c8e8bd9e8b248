#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// What the thread that reads a scan's files is waiting for, told to the
// thread that waits for its rows: each step of the reading notes the file
// its calls concern before it makes them, so that a step that has not
// answered in time is seen, and its file named. A thread reading for a scan
// installs its watch; elsewhere the notes cost nothing and say nothing.
class CallWatch {
  public:
    // unanswered: the names whose calls did not answer an earlier reader of
    // the same scan; no call is made for them again.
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
    // listing among them) until the next note. They read for the listing,
    // or, with ForRow, for name's own row.
    static void Calling(std::string_view name);
    static void CallingForRow(std::string_view name);

    // Whether name did not answer before: its calls are not made again.
    static bool Unanswered(std::string_view name);

    // How many steps have begun so far, the file the last one concerns,
    // and whether it reads for that file's own row.
    struct Step {
        std::uint64_t count = 0;
        std::string name;
        bool forRow = false;
    };
    Step LastStep();

  private:
    static void Note(std::string_view name, bool forRow);

    std::mutex mutex_;
    std::uint64_t steps_ = 0;
    std::string name_;
    bool forRow_ = false;
    const std::vector<std::string> unanswered_;
};
