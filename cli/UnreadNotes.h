#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "cli/Message.h"
#include "probe/FileAccess.h"

// The rows of List, and on err one message for each listed file that could
// not be read, with the reason, as the scan comes to it; the file's row is
// kept as the scan gives it.
template <typename List>
class UnreadNotes : public List {
  public:
    template <typename... Arguments>
    explicit UnreadNotes(std::FILE* err, Arguments&&... arguments)
        : List(std::forward<Arguments>(arguments)...), err_(err) {}

    void NotRead(std::string_view name, int error) override {
        WriteMessage(err_, "morelle-scan",
                     "cannot read " + std::string(name) + ": " + FileAccess::Reason(error));
        anyNotRead_ = true;
    }

    // True once a file could not be read.
    bool AnyNotRead() const { return anyNotRead_; }

  private:
    std::FILE* err_;
    bool anyNotRead_ = false;
};
