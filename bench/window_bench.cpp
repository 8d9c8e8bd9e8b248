// window_bench: the main window against the bare scan, in one process, on
// Qt's offscreen platform.
//
//   window_bench FOLDER [ROUNDS]
//
// Start: TForm1::StartClick on FOLDER, rows, texts, column widths and the
// repaint that follows included, against ScanFolder of the same
// folder into a list that keeps nothing; the two alternate, ROUNDS times
// each (default 5), after one warm-up of each. Column click:
// ListView1ColumnClick on each column, ROUNDS times in each direction, the
// sort and the repaint included, against std::stable_sort of a copy of that
// column's texts, in the order the rows stood before the click, with the
// same comparison. Figures are medians, as wall time and as the process's
// CPU time; a ratio is the median over the rounds of the two times of one
// round. Then the peak resident memory of the process after the Starts, and
// the most that one click raised it above the resident memory before it.
//
//   window_bench FOLDER ROUNDS --start
//
// Start alone, for a folder too big to sort column by column in a while.
//
//   window_bench FOLDER ROUNDS --cold      (root only)
//
// Start on a cold disk instead: the caches are dropped before every
// StartClick, which runs with the header prefetch and without it by turns,
// ROUNDS times each; medians, and the ratio of the two in each round.
#include <QApplication>
#include <QHeaderView>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "bench/DropCaches.h"
#include "posix/Folder.h"
#include "probe/Scan.h"
#include "probe/ScanContext.h"
#include "probe/TextFold.h"
#include "src/Unit1.h"
#include "vcl/Application.h"
#include "win32/WorkingDirectory.h"

namespace {

constexpr int kWarmUpRounds = 1;
constexpr int kColumns = 5;

// Keeps nothing: the scan's own cost, with no list behind it.
class CountingList : public ResultList {
  public:
    void Clear() override { rows = 0; }
    void AddRow(std::string_view) override { ++rows; }
    void AddSubItem(std::string_view) override {}
    int rows = 0;
};

// Wall time and the process's CPU time (every thread's) of one piece of
// work, in milliseconds: on a busy machine the CPU time shows the work's own
// cost, and work the window hands to a thread of its own still counts.
struct Duration {
    double wall = 0;
    double cpu = 0;
    Duration operator+(const Duration& other) const { return {wall + other.wall, cpu + other.cpu}; }
};

double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <class Work>
Duration Measure(Work work) {
    const double cpuStart = CpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            CpuMilliseconds() - cpuStart};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median over the rounds of each round's value against the base's in
// the same round.
double MedianRatio(const std::vector<double>& values, const std::vector<double>& base) {
    std::vector<double> ratios;
    for (std::size_t round = 0; round < values.size(); ++round) {
        ratios.push_back(values[round] / base[round]);
    }
    return Median(ratios);
}

// A line of /proc/self/status, such as "VmHWM:", in MiB.
double StatusMebibytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stod(line.substr(field.size())) / 1024;
        }
    }
    return 0;
}

// Starts the peak resident memory (VmHWM) again from the resident memory now.
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The most a click raised the peak memory above the resident memory before
// it: what the click itself needs, apart from the texts the plain sort keeps.
double clickPeakGrowth = 0;

// Handles what the handler left to the event loop, then paints the list at
// once: the view's deferred layout of its rows runs in that paint, so its
// cost always falls here and never into a later measurement.
void Repaint() {
    QApplication::processEvents();
    if (Form1 != nullptr) {
        Form1->ListView1->viewport()->repaint();
    }
}

std::vector<std::string> ColumnTexts(int column) {
    std::vector<std::string> texts;
    TListItems* items = Form1->ListView1->Items();
    texts.reserve(static_cast<std::size_t>(items->Count()));
    for (int row = 0; row < items->Count(); ++row) {
        texts.emplace_back(items->Item(row)->ColumnText(column));
    }
    return texts;
}

struct Samples {
    std::vector<double> wall;
    std::vector<double> cpu;
    void Add(const Duration& duration) {
        wall.push_back(duration.wall);
        cpu.push_back(duration.cpu);
    }
};

void PrintAgainst(const char* label, const Samples& samples, const Samples& base) {
    std::printf("%-30s %10.1f %8.3f %10.1f %8.3f\n", label, Median(samples.wall),
                MedianRatio(samples.wall, base.wall), Median(samples.cpu),
                MedianRatio(samples.cpu, base.cpu));
}

void BenchStart(int rounds) {
    Samples headless;
    Samples handler;
    Samples window;
    CountingList counted;
    std::int32_t listedCount = 0;
    for (int round = 0; round < kWarmUpRounds + rounds; ++round) {
        const Duration bare =
            Measure([&] { ScanFolder(Folder::Enter("."), counted, listedCount); });
        const Duration start = Measure([] { Form1->StartClick(Form1->Start); });
        const Duration repaint = Measure(Repaint);
        if (round >= kWarmUpRounds) {
            headless.Add(bare);
            handler.Add(start);
            window.Add(start + repaint);
        }
    }
    std::printf("rows listed: %d (window %d), medians of %d rounds\n", counted.rows,
                Form1->ListView1->Items()->Count(), rounds);
    std::printf("%-30s %10s %8s %10s %8s\n", "Start", "wall ms", "ratio", "cpu ms", "ratio");
    PrintAgainst("headless scan", headless, headless);
    PrintAgainst("StartClick", handler, headless);
    PrintAgainst("StartClick and repaint", window, headless);
    std::printf("column widths:");
    for (int column = 0; column < kColumns; ++column) {
        std::printf(" %d", Form1->ListView1->header()->sectionSize(column));
    }
    std::printf("\n");
}

Duration ColdStart(ReadAheadMode mode) {
    ScanContext context;
    context.readAhead = mode;
    Form1->SetScanContext(context);
    DropCaches();
    const Duration start = Measure([] { Form1->StartClick(Form1->Start); });
    Repaint();
    Form1->SetScanContext(ScanContext());
    return start;
}

void BenchColdStart(int rounds) {
    Samples prefetched;
    Samples plain;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        prefetched.Add(ColdStart(ReadAheadMode::WhenRowsWait));
        plain.Add(ColdStart(ReadAheadMode::Never));
        ratios.push_back(prefetched.wall.back() / plain.wall.back());
    }
    std::printf("cold StartClick, rows listed: %d, medians of %d rounds\n",
                Form1->ListView1->Items()->Count(), rounds);
    std::printf("%-30s %10s %8s %10s %8s\n", "StartClick", "wall ms", "ratio", "cpu ms", "ratio");
    PrintAgainst("without prefetch", plain, plain);
    PrintAgainst("with prefetch", prefetched, plain);
    std::printf("%30s", "ratio per round:");
    for (const double ratio : ratios) {
        std::printf(" %.3f", ratio);
    }
    std::printf("\n");
}

// One click on column's heading (the sort, then the repaint) against the
// plain sort of the column's texts as the rows stood before it; rounds
// times each way, so the rows alternate between the two directions.
void BenchColumnClick(int column, int rounds, std::vector<double>& ratios) {
    TListColumn* heading = Form1->ListView1->Columns()->Items(column);
    for (const char* direction : {"ascending", "descending"}) {
        Samples click;
        Samples plain;
        for (int round = 0; round < rounds; ++round) {
            const bool wanted = (SortAscending == 1) == (direction[0] == 'a');
            if (!wanted) {
                Form1->ListView1ColumnClick(Form1->ListView1, heading);
                Repaint();
            }
            std::vector<std::string> texts = ColumnTexts(column);
            const int sign = SortAscending == 1 ? 1 : -1;
            const double resident = StatusMebibytes("VmRSS:");
            ResetPeakMemory();
            click.Add(Measure([heading] {
                Form1->ListView1ColumnClick(Form1->ListView1, heading);
                Repaint();
            }));
            clickPeakGrowth = std::max(clickPeakGrowth, StatusMebibytes("VmHWM:") - resident);
            plain.Add(Measure([&texts, sign] {
                std::stable_sort(texts.begin(), texts.end(),
                                 [sign](const std::string& a, const std::string& b) {
                                     return sign * CompareFolded(a, b) < 0;
                                 });
            }));
        }
        const std::string label = "column " + std::to_string(column) + " " + direction;
        std::printf("%-22s %9.1f %9.1f %7.3f %9.1f %9.1f %7.3f\n", label.c_str(),
                    Median(click.wall), Median(plain.wall), MedianRatio(click.wall, plain.wall),
                    Median(click.cpu), Median(plain.cpu), MedianRatio(click.cpu, plain.cpu));
        ratios.push_back(MedianRatio(click.wall, plain.wall));
    }
}

void BenchColumnClicks(int rounds) {
    std::printf("%-22s %9s %9s %7s %9s %9s %7s\n", "column click", "wall ms", "plain ms", "ratio",
                "cpu ms", "plain ms", "ratio");
    std::vector<double> ratios;
    for (int column = 0; column < kColumns; ++column) {
        BenchColumnClick(column, rounds, ratios);
    }
    std::printf("%-22s %27.3f\n", "wall ratio, median", Median(ratios));
    std::printf("%-22s %27.3f\n", "wall ratio, worst",
                *std::max_element(ratios.begin(), ratios.end()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: window_bench FOLDER [ROUNDS [--start | --cold]]\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication application(argc, argv);
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->Show();
    Repaint();
    if (SetCurrentDirectoryA(folder.c_str()) == 0) {
        std::fprintf(stderr, "window_bench: cannot enter %s\n", folder.c_str());
        return 1;
    }
    const std::string only = argc > 3 ? argv[3] : "";
    if (only == "--cold") {
        BenchColdStart(rounds);
        return 0;
    }
    const double before = StatusMebibytes("VmHWM:");
    BenchStart(rounds);
    std::printf("peak memory (VmHWM) after the scans: %.1f MiB (%.1f MiB before the first)\n",
                StatusMebibytes("VmHWM:"), before);
    std::printf("resident memory (VmRSS) after the scans: %.1f MiB\n", StatusMebibytes("VmRSS:"));
    if (only == "--start") {
        return 0;
    }
    BenchColumnClicks(rounds);
    std::printf("peak memory (VmHWM) at the end: %.1f MiB\n", StatusMebibytes("VmHWM:"));
    std::printf("peak memory of a click above the resident memory before it: %.1f MiB\n",
                clickPeakGrowth);
    return 0;
}
