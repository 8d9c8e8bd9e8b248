// The read loop: how far it reads, and what a read that is cut short,
// interrupted or refused makes of the bytes read so far.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "posix/ReadFull.h"

namespace {

// What each call of the stand-in read does: deliver up to so many bytes of
// the file, or fail with an error number.
struct Step {
    int deliver;  // bytes at most; -1: fail with error
    int error = 0;
};

const std::string kFile = "0123456789abcdefghij";
std::vector<Step> steps;
std::size_t stepAt = 0;
std::size_t fileAt = 0;
std::vector<std::size_t> asked;

ssize_t ScriptedRead(int, void* into, std::size_t size) {
    asked.push_back(size);
    const Step step = stepAt < steps.size() ? steps[stepAt++] : Step{1 << 20};
    if (step.deliver < 0) {
        errno = step.error;
        return -1;
    }
    std::size_t count =
        std::min({size, static_cast<std::size_t>(step.deliver), kFile.size() - fileAt});
    std::memcpy(into, kFile.data() + fileAt, count);
    fileAt += count;
    return static_cast<ssize_t>(count);
}

struct ReadCase {
    const char* label;
    std::vector<Step> steps;
    std::size_t capacity;
    std::size_t enough;
    std::string read;                // the bytes that end up in the buffer
    int error;                       // what Filled.error says
    std::vector<std::size_t> asked;  // the size each read asked for
};

void PrintTo(const ReadCase& read, std::ostream* out) {
    *out << read.label;
}

class ReadLoop : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadLoop, ReadsAsFarAsItShouldAndNoFurther) {
    const ReadCase& read = GetParam();
    steps = read.steps;
    stepAt = 0;
    fileAt = 0;
    asked.clear();
    std::string buffer(read.capacity, '\0');
    const ReadFull::Filled filled =
        ReadFull::Read(-1, buffer.data(), read.capacity, read.enough, ScriptedRead);
    EXPECT_EQ(buffer.substr(0, filled.count), read.read);
    EXPECT_EQ(filled.error, read.error);
    EXPECT_EQ(asked, read.asked);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ReadLoop,
    testing::Values(
        ReadCase{"WholeFileInOneRead", {}, 32, 32, kFile, 0, {32, 12}},
        ReadCase{"StopsAtCapacity", {}, 8, 8, "01234567", 0, {8}},
        ReadCase{"ShortReadsAreContinued", {{3}, {4}}, 10, 10, "0123456789", 0, {10, 7, 3}},
        ReadCase{"EnoughStopsWithoutAskingForTheEnd", {}, 32, 20, kFile, 0, {32}},
        ReadCase{
            "EachReadAsksForAllTheRoomLeft", {{5}}, 32, 6, "0123456789abcdefghij", 0, {32, 27}},
        ReadCase{"InterruptedReadIsMadeAgain", {{-1, EINTR}, {4}}, 8, 8, "01234567", 0, {8, 8, 4}},
        ReadCase{"FailedReadKeepsWhatCameBefore", {{4}, {-1, EIO}}, 8, 8, "0123", EIO, {8, 4}},
        ReadCase{"NothingToReadIntoAsksNothing", {}, 0, 0, "", 0, {}}),
    [](const testing::TestParamInfo<ReadCase>& named) { return named.param.label; });

}  // namespace
