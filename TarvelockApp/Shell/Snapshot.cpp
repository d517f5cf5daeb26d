#include "TarvelockApp/Shell/Snapshot.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Shell/SnapshotScenes.h"
#include "TarvelockApp/Style/Colors.h"

#include <QCoreApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace tarvelock {

namespace {

// The scene's view over the `paper` colour, which also fills whatever the view leaves open.
class PaperBackdrop final : public QWidget {
public:
    explicit PaperBackdrop(QWidget* view)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(view);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(Colors::paper));
    }
};

} // namespace

Snapshot::Snapshot(AppModel& model, LaunchArguments::Snapshot request, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_request(std::move(request))
{
}

Snapshot::~Snapshot() = default;

void Snapshot::start()
{
    m_window = std::make_unique<PaperBackdrop>(SnapshotScenes::build(m_model, m_request.scene));
    m_window->adjustSize();
    m_window->show();
    QTimer::singleShot(captureDelayMs, this, &Snapshot::capture);
}

void Snapshot::capture()
{
    const QPixmap bitmap = m_window->grab();
    if (bitmap.isNull())
        return fail(noBitmapStatus, QStringLiteral("cannot make a bitmap of the scene"));

    // The PNG goes to a temporary file beside OUTPUT that replaces it only once complete, so a
    // failure leaves no partial file behind.
    QSaveFile file(m_request.output);
    if (!file.open(QIODevice::WriteOnly))
        return fail(writeFailedStatus,
                    QStringLiteral("cannot write %1: %2").arg(m_request.output, file.errorString()));
    QImageWriter writer(&file, "png");
    if (!writer.write(bitmap.toImage())) {
        file.cancelWriting();
        return fail(
            writeFailedStatus,
            QStringLiteral("cannot encode %1 as PNG: %2").arg(m_request.output, writer.errorString()));
    }
    if (!file.commit())
        return fail(writeFailedStatus,
                    QStringLiteral("cannot write %1: %2").arg(m_request.output, file.errorString()));
    finish(0);
}

void Snapshot::fail(int status, const QString& reason)
{
    std::fprintf(stderr, "tarvelock: %s\n", qPrintable(reason));
    finish(status);
}

void Snapshot::finish(int status)
{
    m_window.reset();
    m_model.stopPolling();
    // The cancelled poll ends on the next turn of the event loop, before the loop is left.
    QTimer::singleShot(0, QCoreApplication::instance(), [status] { QCoreApplication::exit(status); });
}

} // namespace tarvelock
