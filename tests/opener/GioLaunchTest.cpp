// GIO's own launcher as the reference for how an entry's Exec line becomes
// a program's arguments: the same entry and file, started once by GIO and
// once by the opener's command line, must give a program that records the
// same bytes, wherever GIO keeps the name as data.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "opener/DesktopCommand.h"
#include "tests/opener/HostileNames.h"
#include "tests/support/ArgumentRecord.h"
#include "tests/support/ChildRun.h"
#include "tests/support/NamesIn.h"
#include "tests/support/TempFolder.h"

namespace {

// text as a desktop entry's value writes it.
std::string EntryValue(const std::string& text) {
    std::string value;
    for (const char c : text) {
        value += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return value;
}

// An Exec line whose program leaves the record at @R@: the arguments it got,
// each ended by a zero byte (@B@/recorder), or what a shell wrote there.
struct GioLine {
    const char* label;
    std::string exec;
    bool shell;  // a shell reads the name: GIO keeps it as data only where
                 // it holds neither a double quote nor a backslash
};

void PrintTo(const GioLine& line, std::ostream* out) {
    *out << line.label;
}

const GioLine kGioLines[] = {
    {"OwnArgument", "@B@/recorder %f", false},
    {"InsideAWordAndPercent", "@B@/recorder --file=%f x%%y", false},
    {"QuotedArgumentsAndUri", "@B@/recorder \"a b\" 'c d' \\\"e\\\\ %u", false},
    {"IconNameEntryAndList", "@B@/recorder %i %c %k %F", false},
    {"ShellDoubleQuotes", "/bin/sh -c \"printf %%s %f > @R@.part; /bin/mv @R@.part @R@\"", true},
    {"ShellSubstitution",
     "/bin/sh -c \"printf %%s \\\"\\$(printf %%s %u)\\\" > @R@.part; /bin/mv @R@.part @R@\"", true},
};

class GioLaunch : public testing::TestWithParam<GioLine> {
  protected:
    // GIO is told of no session bus: it tells none of its launches, and
    // starts no bus.
    void SetUp() override {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        previousBus_ = bus != nullptr ? std::optional<std::string>(bus) : std::nullopt;
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
        const auto recorder = folder_.Write(
            "recorder", "#!/bin/sh\nfor a; do printf '%s\\0' \"$a\"; done > '" + record_ +
                            ".part'\n/bin/mv '" + record_ + ".part' '" + record_ + "'\n");
        chmod(recorder.c_str(), 0755);
    }

    void TearDown() override {
        if (previousBus_) {
            setenv("DBUS_SESSION_BUS_ADDRESS", previousBus_->c_str(), 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    }

    std::string Exec() const {
        std::string exec = GetParam().exec;
        for (const auto& [mark, text] : {std::pair{"@B@", folder_.Path()}, {"@R@", record_}}) {
            for (auto at = exec.find(mark); at != std::string::npos; at = exec.find(mark)) {
                exec.replace(at, 3, text);
            }
        }
        return exec;
    }

    // What the program records once GIO starts the entry at file on uri.
    std::optional<std::vector<std::string>> StartedByGio(const std::string& file,
                                                         const std::string& uri) {
        g_autoptr(GDesktopAppInfo) application = g_desktop_app_info_new_from_filename(file.c_str());
        if (application == nullptr) {
            return std::nullopt;
        }
        GList uris{const_cast<char*>(uri.c_str()), nullptr, nullptr};
        if (!g_app_info_launch_uris(G_APP_INFO(application), &uris, nullptr, nullptr)) {
            return std::nullopt;
        }
        return TakeArgumentRecord(record_);
    }

    // What the program records once the opener's command line starts it.
    std::optional<std::vector<std::string>> StartedByUs(const DesktopCommand::Entry& entry,
                                                        const std::string& path,
                                                        const std::string& uri) {
        const auto arguments = DesktopCommand::Arguments(entry, path, uri);
        if (!arguments ||
            !RunProgram(*arguments, scanned_.Path(), InheritedEnvironment()).finished) {
            return std::nullopt;
        }
        return TakeArgumentRecord(record_);
    }

    const TempFolder folder_;
    const TempFolder scanned_;
    const WorkingDirectory inside_{scanned_.Path()};
    std::optional<std::string> previousBus_;
    const std::string record_ = folder_.PathOf("record");
};

TEST_P(GioLaunch, RecordsWhatGiosLauncherRecords) {
    const auto file = folder_.Write("viewer.desktop",
                                    "[Desktop Entry]\nType=Application\nName=Viewer\n"
                                    "Icon=viewer-icon\nX-GIO-NoFuse=true\nExec=" +
                                        EntryValue(Exec()) + "\n");
    const DesktopCommand::Entry entry{Exec(), "Viewer", "viewer-icon", file};
    for (const auto& name : kHostileNames) {
        if (GetParam().shell && name.quotesOrBackslashes) {
            continue;
        }
        SCOPED_TRACE(name.label);
        const auto path = scanned_.PathOf(name.name);
        const auto gio = StartedByGio(file, UriOf(path));
        ASSERT_TRUE(gio);
        EXPECT_EQ(StartedByUs(entry, path, UriOf(path)), gio);
        EXPECT_EQ(NamesIn(scanned_.Path()), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, GioLaunch, testing::ValuesIn(kGioLines),
                         [](const testing::TestParamInfo<GioLine>& test) {
                             return test.param.label;
                         });

}  // namespace
