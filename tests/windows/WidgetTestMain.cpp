#include <gmock/gmock.h>

#include <QApplication>

// The views need a widget application; CTest runs it on the offscreen platform.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
