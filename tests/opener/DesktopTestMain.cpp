#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <fstream>

#include "tests/opener/RecordingViewer.h"
#include "tests/support/ArgumentRecord.h"
#include "tests/support/PrivateDesktop.h"

namespace {

PrivateDesktop* desktop = nullptr;

std::string Record() {
    return desktop->Folder().PathOf("record");
}

// Writes the recording viewer and registers the desktop's applications.
void SetUpDesktop(PrivateDesktop& made) {
    const auto& folder = made.Folder();
    folder.Folder("bin");
    const auto viewer =
        folder.Write("bin/morelle-test-viewer",
                     "#!/bin/sh\n"
                     "for argument; do printf '%s\\0' \"$argument\"; done > '" +
                         folder.PathOf("record.part") + "'\n/bin/mv '" +
                         folder.PathOf("record.part") + "' '" + folder.PathOf("record") + "'\n");
    chmod(viewer.c_str(), 0755);
    made.Register("morelle-test-viewer", "morelle-test-viewer %f",
                  {"image/gif", "image/jpeg", "image/bmp"});
    made.Register("morelle-test-nowhere", std::string(RecordingViewer::kMissingProgram) + " %f",
                  {"image/png"});
    setenv("PATH", (folder.PathOf("bin") + ":" + std::getenv("PATH")).c_str(), 1);
}

}  // namespace

namespace RecordingViewer {

std::optional<std::vector<std::string>> TakeRecord() {
    return TakeArgumentRecord(Record());
}

bool Ran() {
    return std::ifstream(Record()).is_open();
}

}  // namespace RecordingViewer

// The tests run in a widget application on the offscreen platform, on a
// desktop of their own, made before anything reads the desktop's folders.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrivateDesktop made;
    SetUpDesktop(made);
    desktop = &made;
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
