#pragma once

#include "vcl/StdCtrls.h"

// Disables Start and Exit for as long as a scan runs, and enables them
// again when it ends, whether it ends normally or by an error.
class ScanButtons {
  public:
    ScanButtons(TButton& start, TButton& exit) : start_(start), exit_(exit) {
        start_.setEnabled(false);
        exit_.setEnabled(false);
    }
    ~ScanButtons() {
        start_.setEnabled(true);
        exit_.setEnabled(true);
    }
    ScanButtons(const ScanButtons&) = delete;
    ScanButtons& operator=(const ScanButtons&) = delete;

  private:
    TButton& start_;
    TButton& exit_;
};
