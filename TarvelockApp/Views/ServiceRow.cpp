/*
 * Measures, lays out and paints a Service's row in one of two forms, chosen by whether
 * service.link() has a value. The rectangles come from layout(): paint() draws into them and
 * cutsName() compares the name with them, so the two follow a change there. No state is kept
 * between calls; the font helpers are shared by measuring and drawing, which keeps the two in
 * step.
 */
#include "TarvelockApp/Views/ServiceRow.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Views/Glyphs.h"
#include "TarvelockApp/Views/Mirror.h"
#include "TarvelockApp/Views/RowBackground.h"
#include "TarvelockApp/Views/TextDirection.h"

#include "TarvelockKit/Json/Utf8.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tarvelock {

namespace {

// AlignAbsolute keeps Qt from swapping left and right by itself in a right-to-left layout; paint()
// passes these flags through Mirror instead.
constexpr int nameFlags = Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextSingleLine;

QFont linkFont()
{
    return monospacedFont(12, QFont::Medium);
}

QFont nameFont()
{
    return textFont(13, QFont::Normal);
}

QFont addressFont()
{
    return monospacedFont(12);
}

qreal addressWidth(const Service& service)
{
    return QFontMetricsF(addressFont()).horizontalAdvance(fromUtf8(service.address));
}

// The room the plain form leaves its name in a row of `width`.
qreal nameRoom(const Service& service, qreal width)
{
    // With a width of 300 and an address of 90 this gives 300 - 12 - 20 - 90 = 178. A very long
    // address still leaves 1, so the name's rectangle never gets a negative width.
    return std::max<qreal>(1, width - 2 * ServiceRow::horizontalPadding - 2 * ServiceRow::spacing -
                                  addressWidth(service));
}

} // namespace

QString ServiceRow::linkText(const Service& service)
{
    // This looks at the URL as written, not at link(), so text alone does not mean that there is a
    // link; the callers here ask link() first.
    return service.url ? fromUtf8(*service.url) : QString();
}

QString ServiceRow::toolTip(const Service& service)
{
    if (!service.link())
        return {};
    return QCoreApplication::translate("tarvelock::ServiceRow", "Open %1").arg(linkText(service));
}

QString ServiceRow::accessibleText(const Service& service)
{
    if (service.link())
        return linkText(service);
    return fromUtf8(service.name) + QStringLiteral(", ") + fromUtf8(service.address);
}

bool ServiceRow::cutsName(const QRectF& row, const Service& service)
{
    if (service.link())
        return false;
    return QFontMetricsF(nameFont()).horizontalAdvance(fromUtf8(service.name)) >
           layout(row, service).name.width();
}

int ServiceRow::height()
{
    // Parts of both forms are compared, whichever one a row shows, which is what keeps the rows
    // equal. The sum is rounded up: a content of 15.2 gives 15.2 + 16 = 31.2, so 32.
    const qreal content =
        std::max({QFontMetricsF(linkFont()).height(), iconSide, QFontMetricsF(nameFont()).height(),
                  QFontMetricsF(addressFont()).height()});
    return int(std::ceil(content + 2 * verticalPadding));
}

ServiceRow::Layout ServiceRow::layout(const QRectF& row, const Service& service)
{
    const QRectF content =
        row.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    Layout parts;
    if (service.link()) {
        // The gap and the arrow are taken off first, so a long URL is cut before it pushes the
        // arrow out: a content 288 wide leaves the text at most 288 - 6 - 8 = 274. A shorter text
        // keeps its own width, and the arrow follows right behind it.
        const qreal textWidth = std::min(content.width() - labelSpacing - iconSide,
                                         QFontMetricsF(linkFont()).horizontalAdvance(linkText(service)));
        parts.linkText =
            QRectF(content.left(), content.top(), std::max<qreal>(0, textWidth), content.height());
        parts.icon = QRectF(parts.linkText.right() + labelSpacing, content.center().y() - iconSide / 2,
                            iconSide, iconSide);
        parts.link =
            QRectF(content.left(), content.top(), parts.icon.right() - content.left(), content.height());
        // Mirroring comes last, since the icon is placed from the text's right edge and the link's
        // area from the icon's.
        parts.linkText = Mirror::rect(parts.linkText, row);
        parts.icon = Mirror::rect(parts.icon, row);
        parts.link = Mirror::rect(*parts.link, row);
        return parts;
    }
    const qreal width = addressWidth(service);
    parts.address =
        Mirror::rect(QRectF(content.right() - width, content.top(), width, content.height()), row);
    parts.name = Mirror::rect(
        QRectF(content.left(), content.top(), nameRoom(service, row.width()), content.height()), row);
    return parts;
}

void ServiceRow::paint(QPainter& painter, const QRectF& row, const Service& service, bool first, bool hover)
{
    RowBackground::paint(painter, row, horizontalPadding, cornerRadius,
                         first ? RowBackground::Position::first : RowBackground::Position::following, hover);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    const auto parts = layout(row, service);
    // Only the link form sets this rectangle, so it also tells the forms apart.
    if (parts.link) {
        const QColor accent = Colors::accent.current();
        painter.setFont(linkFont());
        painter.setPen(accent);
        // The half point of slack keeps a rounding difference from cutting a text that just fits.
        const QString text = QFontMetricsF(linkFont())
                                 .elidedText(linkText(service), Qt::ElideRight, parts.linkText.width() + 0.5);
        painter.drawText(parts.linkText,
                         Mirror::leftToRight(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), text);
        // The arrow points out of the row, away from the label: up and to the left when mirrored.
        painter.save();
        if (Mirror::active()) {
            // Together the two steps send x to 2c - x, where c is the icon's centre: with c at 20,
            // 24 lands on 16. The arrow is flipped within its own rectangle.
            painter.translate(2 * parts.icon.center().x(), 0);
            painter.scale(-1, 1);
        }
        Glyphs::arrowUpRight(painter, parts.icon, accent);
        painter.restore();
    } else {
        painter.setFont(nameFont());
        painter.setPen(Colors::ink.current());
        const QString name =
            QFontMetricsF(nameFont())
                .elidedText(fromUtf8(service.name), Qt::ElideRight, parts.name.width() + 0.5);
        painter.drawText(parts.name, Mirror::alignment(nameFlags) | textDirectionFlag(name), name);
        painter.setFont(addressFont());
        painter.setPen(Colors::muted.current());
        painter.drawText(parts.address,
                         Mirror::leftToRight(Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine),
                         fromUtf8(service.address));
    }
    painter.restore();
}

} // namespace tarvelock
