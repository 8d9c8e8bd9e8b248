#pragma once

#include <fcntl.h>
#include <stdio.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "posix/Descriptor.h"

// Exchanges two names of one folder (renameat2 with RENAME_EXCHANGE, so
// both names lead to a file at every instant), or each of several pairs in
// turn, as fast as it can until it goes.
class NameSwapper {
  public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    NameSwapper(const std::string& folder, Pairs pairs)
        : directory_(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)),
          thread_([this, pairs = std::move(pairs)] {
              while (!stop_) {
                  for (const auto& [first, second] : pairs) {
                      ::renameat2(directory_.Get(), first.c_str(), directory_.Get(), second.c_str(),
                                  RENAME_EXCHANGE);
                  }
              }
          }) {}
    ~NameSwapper() {
        stop_ = true;
        thread_.join();
    }
    NameSwapper(const NameSwapper&) = delete;
    NameSwapper& operator=(const NameSwapper&) = delete;

  private:
    Descriptor directory_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
