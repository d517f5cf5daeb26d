#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

// Widgets need an application; CTest runs it on the offscreen platform. The process gets a home
// and XDG folders of its own first, so the font cache and Qt's settings stay out of the user's.
int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    const QByteArray root = QFile::encodeName(home.path());
    for (const auto& [name, folder] :
         {std::pair{"HOME", ""}, std::pair{"XDG_CONFIG_HOME", "/config"},
          std::pair{"XDG_CACHE_HOME", "/cache"}, std::pair{"XDG_DATA_HOME", "/data"},
          std::pair{"XDG_RUNTIME_DIR", "/runtime"}}) {
        const QByteArray path = root + folder;
        QDir().mkpath(QFile::decodeName(path));
        setenv(name, path.constData(), 1);
    }
    QFile::setPermissions(QFile::decodeName(root + "/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QApplication app(argc, argv);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
