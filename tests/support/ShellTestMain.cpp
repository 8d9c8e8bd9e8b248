#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/PrivateDesktop.h"
#include "win32/MessageBox.h"

// The help viewer's note is a widget, so the tests run inside a widget
// application, on the offscreen platform. The desktop registers no
// application at all, so files open through the desktop opener; a message
// box answers at once (a test that looks at the boxes records them itself).
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const PrivateDesktop desktop;
    SetMessageBoxForTesting([](HWND, LPCSTR, LPCSTR, UINT) { return IDOK; });
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
