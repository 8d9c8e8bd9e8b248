#include "vcl/WidthsThread.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "vcl/TextWidths.h"

namespace {

// A batch goes over once it holds this many bytes: about two hundred rows
// of long names, each handed over with one lock.
constexpr std::size_t kBatchBytes = 64 * 1024;

// Batches queued at the most before Add waits for the thread.
constexpr std::size_t kMostQueued = 16;

void Measure(const std::string& bytes, const std::vector<std::pair<int, std::uint32_t>>& texts,
             TextWidths& widths, std::vector<int>& widest) {
    std::size_t at = 0;
    for (const auto& [column, length] : texts) {
        const std::string_view text(bytes.data() + at, length);
        at += length;
        if (static_cast<std::size_t>(column) >= widest.size()) {
            widest.resize(static_cast<std::size_t>(column) + 1);
        }
        widths.Widen(text, widest[static_cast<std::size_t>(column)]);
    }
}

void TakeWider(std::vector<int>& widest, const std::vector<int>& other) {
    widest.resize(std::max(widest.size(), other.size()));
    for (std::size_t column = 0; column < other.size(); ++column) {
        widest[column] = std::max(widest[column], other[column]);
    }
}

}  // namespace

WidthsThread::WidthsThread(const QFont& font, int margin)
    : thread_([this, font, margin] { Run(font, margin); }) {}

WidthsThread::~WidthsThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void WidthsThread::Add(int column, std::string_view text) {
    filling_.bytes.append(text);
    filling_.texts.emplace_back(column, static_cast<std::uint32_t>(text.size()));
    if (filling_.bytes.size() >= kBatchBytes) {
        HandOver();
    }
}

void WidthsThread::HandOver() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queued_.size() < kMostQueued || failed_; });
    if (!failed_) {
        filling_.round = round_;
        queued_.push_back(std::move(filling_));
    }
    filling_ = Batch{};
    lock.unlock();
    changed_.notify_all();
}

std::vector<int> WidthsThread::WidestSoFar() {
    const std::lock_guard lock(mutex_);
    return widest_;
}

std::optional<std::vector<int>> WidthsThread::Finish() {
    if (!filling_.texts.empty()) {
        HandOver();
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return (queued_.empty() && !measuring_) || failed_; });
    if (failed_) {
        return std::nullopt;
    }
    return std::exchange(widest_, {});
}

void WidthsThread::Forget() {
    filling_ = Batch{};
    const std::lock_guard lock(mutex_);
    queued_.clear();
    widest_.clear();
    ++round_;
}

// Each batch starts from the widest so far, so a text that cannot be wider
// is not shaped, and its widest is taken in unless the texts were dropped
// while it was measured.
void WidthsThread::Run(const QFont& font, int margin) {
    try {
        TextWidths widths(font, margin);
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return !queued_.empty() || stopping_; });
            if (stopping_) {
                return;
            }
            const Batch batch = std::move(queued_.front());
            queued_.pop_front();
            std::vector<int> widest = widest_;
            measuring_ = true;
            lock.unlock();
            changed_.notify_all();
            Measure(batch.bytes, batch.texts, widths, widest);
            lock.lock();
            if (batch.round == round_) {
                TakeWider(widest_, widest);
            }
            measuring_ = false;
            changed_.notify_all();
        }
    } catch (...) {
        const std::lock_guard lock(mutex_);
        failed_ = true;
        changed_.notify_all();
    }
}
