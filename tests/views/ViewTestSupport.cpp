/*
 * Helpers for view tests: waiting in the event loop, painting a widget into an image and reading
 * colours back from it, and holding the appearance. Coordinates given to pixel are points and
 * those given to inkBounds are device pixels, which differ on a screen with a ratio above 1.
 */
#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Style/StyleAppearance.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

namespace tarvelock::test {

bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    // A condition that already holds returns at once, without running the event loop.
    if (condition())
        return true;
    QEventLoop loop;
    QTimer look;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    look.start(5);
    deadline.start(milliseconds);
    loop.exec();
    // Either timer may have ended the loop, so the condition is asked again. It is called many
    // times and must still hold at this last look, so it should have no side effects.
    return condition();
}

void runEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QImage render(QWidget& widget, const QColor& background)
{
    widget.ensurePolished();
    if (!widget.testAttribute(Qt::WA_Resized))
        widget.adjustSize();
    const qreal ratio = widget.devicePixelRatioF();
    QImage image(widget.size() * ratio, QImage::Format_ARGB32);
    // Lets the painter work in points: 100 by 40 points at ratio 2 fill an image of 200 by 80
    // pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QColor over(const QColor& top, const QColor& bottom)
{
    const qreal a = top.alphaF();
    // At alpha 0.4, an upper channel of 0 over a lower one of 1 gives 0.6. The lower alpha is
    // ignored and the result is opaque.
    auto mix = [a](qreal upper, qreal lower) { return float(upper * a + lower * (1 - a)); };
    return QColor::fromRgbF(mix(top.redF(), bottom.redF()), mix(top.greenF(), bottom.greenF()),
                            mix(top.blueF(), bottom.blueF()));
}

QColor pixel(const QImage& image, int x, int y)
{
    const qreal ratio = image.devicePixelRatio();
    // At ratio 2, point 6 reads device pixel 12.
    return QColor::fromRgba(image.pixel(int(x * ratio), int(y * ratio)));
}

bool near(const QColor& actual, const QColor& expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance &&
           std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

QRect inkBounds(const QImage& image, const QRect& area)
{
    QRect bounds;
    // Clipping keeps the reads inside the image; with no overlap the loops do not run and the
    // result is empty.
    const QRect within = area & image.rect();
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

HeldAppearance::HeldAppearance(Appearance::Kind kind)
{
    StyleAppearance::shared().hold(kind);
}

HeldAppearance::~HeldAppearance()
{
    // This ends the hold and does not bring back an earlier one, so two of these objects should
    // not overlap.
    StyleAppearance::shared().hold(std::nullopt);
}

} // namespace tarvelock::test
