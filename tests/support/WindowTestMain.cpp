#include <gtest/gtest.h>

#include <QtGlobal>

#include "vcl/Application.h"

// The window tests run on Qt's offscreen platform unless told otherwise,
// with the one application object every form needs.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
