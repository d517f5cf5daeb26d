#include <gmock/gmock.h>

#include <QCoreApplication>

// Every test runs with an event loop available, since tasks resume on it.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
