#pragma once

#include "TarvelockCore/CancelToken.h"
#include "TarvelockCore/TaskHandle.h"

#include <QCoroTask>
#include <QImage>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

namespace tarvelock {

// Fetches the bytes of a picture; nothing when it cannot. Only http and https URLs reach it.
using PictureLoader = std::function<QCoro::Task<std::optional<QByteArray>>(QUrl url, CancelToken token)>;

// A round avatar of `size` points: initials at 0.38 x size, semibold, on a wash disc; once the
// picture has loaded, the picture cropped to fill the circle. Hidden from accessibility.
class Avatar : public QWidget {
    Q_OBJECT

public:
    explicit Avatar(qreal size, QWidget* parent = nullptr);
    ~Avatar() override;

    // Where every avatar gets its pictures; without a loader avatars show initials only.
    static void setPictureLoader(PictureLoader loader);

    void setInitials(const QString& initials);
    // Starts a new load whenever the URL changes; a load still running is dropped.
    void setPicture(const std::optional<QUrl>& picture);

    const QString& initials() const { return m_initials; }
    bool showsPicture() const { return !m_image.isNull(); }
    // textFont at 0.38 x size, semibold.
    QFont initialsFont() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void startLoad();

    qreal m_size;
    QString m_initials;
    std::optional<QUrl> m_picture;
    QImage m_image;
    TaskHandle m_load;
};

} // namespace tarvelock
