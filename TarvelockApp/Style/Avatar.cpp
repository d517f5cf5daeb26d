#include "TarvelockApp/Style/Avatar.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Style/HiddenFromAccessibility.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

namespace tarvelock {

namespace {

constexpr qreal initialsShare = 0.38;

PictureLoader& pictureLoader()
{
    static PictureLoader loader;
    return loader;
}

bool isWebURL(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

Avatar::Avatar(qreal size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
{
    // Screen readers skip the avatar: it repeats the Member's name that is read next to it.
    hideFromAccessibility(*this);
    setFixedSize(sizeHint());
}

Avatar::~Avatar()
{
    m_load.cancel();
}

void Avatar::setPictureLoader(PictureLoader loader)
{
    pictureLoader() = std::move(loader);
}

void Avatar::setInitials(const QString& initials)
{
    if (m_initials == initials)
        return;
    m_initials = initials;
    update();
}

void Avatar::setPicture(const std::optional<QUrl>& picture)
{
    if (m_picture == picture)
        return;
    m_load.cancel();
    m_load = {};
    m_picture = picture;
    m_image = {};
    update();
    if (m_picture && isWebURL(*m_picture) && pictureLoader())
        startLoad();
}

void Avatar::startLoad()
{
    // The task outlives nothing it touches: it reaches the avatar through a guarded pointer and
    // drops its result when the avatar is gone or has moved on to another picture.
    m_load = TaskHandle::start([self = QPointer<Avatar>(this), loader = pictureLoader(),
                                url = *m_picture](CancelToken token) -> QCoro::Task<> {
        const auto bytes = co_await loader(url, token);
        if (!self || token.isCancelled() || !bytes)
            co_return;
        QImage image;
        if (!image.loadFromData(*bytes) || image.isNull())
            co_return;
        self->m_image = std::move(image);
        self->update();
    });
}

QFont Avatar::initialsFont() const
{
    return textFont(initialsShare * m_size, QFont::DemiBold);
}

QSize Avatar::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return QSize(side, side);
}

void Avatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF square(0, 0, m_size, m_size);
    QPainterPath circle;
    circle.addEllipse(square);

    painter.fillPath(circle, QColor(Colors::wash));
    if (!m_image.isNull()) {
        // Fill the whole square, keeping the proportions and cutting what overflows.
        const QSizeF scaled = QSizeF(m_image.size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(square.center().x() - scaled.width() / 2,
                            square.center().y() - scaled.height() / 2, scaled.width(), scaled.height());
        painter.setClipPath(circle);
        painter.drawImage(target, m_image);
        return;
    }
    painter.setFont(initialsFont());
    painter.setPen(QColor(Colors::ink));
    painter.drawText(square, Qt::AlignCenter | Qt::TextSingleLine, m_initials);
}

} // namespace tarvelock
