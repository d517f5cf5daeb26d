#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

// The baseline of the shell's measurements: a Qt Widgets program that only shows a tray icon.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(1.4, 1.4, 15.2, 15.2));
    }
    QSystemTrayIcon icon{QIcon(pixmap)};
    icon.setToolTip(QStringLiteral("Bare tray"));
    icon.show();
    return application.exec();
}
