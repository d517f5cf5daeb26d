#include <gmock/gmock.h>

#include <QGuiApplication>

// The clipboard, the desktop services and the palette need a GUI application; CTest runs it on
// the offscreen platform.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
