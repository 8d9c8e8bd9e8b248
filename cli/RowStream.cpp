#include "cli/RowStream.h"

namespace {

// Rows held before they are written. A scan completes each row before it
// adds the next, so the held rows are all complete when one more comes.
constexpr int kPendingRows = 512;

}  // namespace

void RowStream::AddRow(std::string_view caption) {
    if (pending_.RowCount() >= kPendingRows) {
        pending_.WriteTo(output_);
        pending_.Clear();
    }
    pending_.AddRow(caption);
}

bool RowStream::Finish() {
    pending_.WriteTo(output_);
    pending_.Clear();
    return output_.Finish();
}
