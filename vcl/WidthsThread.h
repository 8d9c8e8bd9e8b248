#pragma once

#include <QFont>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

// The widest text of each column of a list, measured on a thread of its own
// in its own TextWidths while the list goes on adding rows: a scan of many
// rows then measures their names on the machine's other core. Texts are
// copied as they are added and handed over in batches; the thread keeps
// the widest per column, which is the same in any order of the texts. The
// thread stays for the next scan, its font and its measurements at hand.
class WidthsThread {
  public:
    WidthsThread(const QFont& font, int margin);
    // Stops the thread; texts not measured yet are dropped.
    ~WidthsThread();
    WidthsThread(const WidthsThread&) = delete;
    WidthsThread& operator=(const WidthsThread&) = delete;

    // Queues a column's text; waits while many batches are still queued,
    // so a thread that falls behind holds up the rows, not the memory.
    void Add(int column, std::string_view text);
    // The widest per column of the texts measured so far, without waiting.
    std::vector<int> WidestSoFar();
    // Waits until every text added is measured and returns the widest per
    // column, or nothing when the thread failed (it ran out of memory);
    // the texts added next start from nothing.
    std::optional<std::vector<int>> Finish();
    // Drops every text added, measured or not.
    void Forget();

  private:
    struct Batch {
        std::string bytes;
        std::vector<std::pair<int, std::uint32_t>> texts;  // column and length
        unsigned round = 0;                                // the Forget it came after
    };

    void HandOver();
    void Run(const QFont& font, int margin);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> queued_;  // guarded, as is all below up to filling_
    bool measuring_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    unsigned round_ = 0;
    std::vector<int> widest_;
    Batch filling_;  // the adding thread's own
    std::thread thread_;
};
