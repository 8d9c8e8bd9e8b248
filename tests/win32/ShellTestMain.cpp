#include <gtest/gtest.h>

#include <QApplication>

// The help viewer's note is a widget, so the tests run inside a widget
// application, on the offscreen platform.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
