/*
 * Measures and paints one device as a row: status dot, name, connection text and address. paint()
 * draws the parts where layout() puts them, and height(), layout() and paint() take their fonts
 * from the same three helpers, so a font changed there changes measuring and drawing together.
 * connectionText() likewise serves layout, painting and the accessible text, which keeps the
 * spoken state equal to the one shown.
 */
#include "TarvelockApp/Views/DeviceRow.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Style/StatusDot.h"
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

QFont nameFont()
{
    return textFont(13, QFont::Normal);
}

QFont connectionFont()
{
    return textFont(12, QFont::Normal);
}

QFont addressFont()
{
    return monospacedFont(12);
}

} // namespace

// The order of the checks matters: an offline device reads "Offline" even if it still carries a
// connection, and the connection is dereferenced only once it is known to be set. An online device
// without one reads "Online".
DeviceRow::ConnectionText DeviceRow::connectionText(const Device& device)
{
    if (!device.online)
        return {QCoreApplication::translate("tarvelock::DeviceRow", "Offline"), Colors::muted};
    if (!device.connection)
        return {QCoreApplication::translate("tarvelock::DeviceRow", "Online"), Colors::muted};
    if (*device.connection == Connection::direct)
        return {QCoreApplication::translate("tarvelock::DeviceRow", "Direct"), Colors::signalGreen};
    return {QCoreApplication::translate("tarvelock::DeviceRow", "Relayed"), Colors::signalAmber};
}

QString DeviceRow::toolTip(const Device& device)
{
    return QCoreApplication::translate("tarvelock::DeviceRow", "Click to copy %1's address")
        .arg(fromUtf8(device.name));
}

QString DeviceRow::accessibleText(const Device& device)
{
    return fromUtf8(device.name) + QStringLiteral(", ") + connectionText(device).text + QStringLiteral(", ") +
           fromUtf8(device.address);
}

int DeviceRow::height()
{
    // The tallest of the three fonts and the dot sets the height, whatever the device, so rows
    // come out equally high.
    const qreal content =
        std::max({QFontMetricsF(nameFont()).height(), QFontMetricsF(connectionFont()).height(),
                  QFontMetricsF(addressFont()).height(), StatusDot::diameter});
    return int(std::ceil(content + 2 * verticalPadding));
}

DeviceRow::Layout DeviceRow::layout(const QRectF& row, const Device& device)
{
    const QRectF content =
        row.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const qreal middle = content.center().y();
    Layout parts;

    // The box has a minimum width, so the connection texts of rows with shorter addresses end at
    // the same edge. A longer address widens its box and pushes the connection text and the name's
    // limit to the left.
    const qreal addressWidth =
        std::max(addressBoxWidth, QFontMetricsF(addressFont()).horizontalAdvance(fromUtf8(device.address)));
    parts.address = QRectF(content.right() - addressWidth, content.top(), addressWidth, content.height());

    const qreal connectionWidth =
        QFontMetricsF(connectionFont()).horizontalAdvance(connectionText(device).text);
    parts.connection = QRectF(parts.address.left() - spacing - connectionWidth, content.top(),
                              connectionWidth, content.height());

    parts.dot =
        QRectF(content.left(), middle - StatusDot::diameter / 2, StatusDot::diameter, StatusDot::diameter);

    const qreal nameLeft = parts.dot.right() + spacing;
    // The gap counts as a part of its own, with spacing on both sides. Were spacing 10 and
    // minimumGap 8, a connection at 200 and a name starting at 40 would leave 200 - 10 - 8 - 10 -
    // 40 = 132. In a very narrow row the zero keeps the width from going negative.
    const qreal nameRoom =
        std::max<qreal>(0, parts.connection.left() - spacing - minimumGap - spacing - nameLeft);
    const qreal nameWidth =
        std::min(nameRoom, QFontMetricsF(nameFont()).horizontalAdvance(fromUtf8(device.name)));
    parts.name = QRectF(nameLeft, content.top(), nameWidth, content.height());
    // The parts above are placed left to right, each from its neighbours' edges. Mirroring has to
    // wait until all are placed, or a flipped edge would feed into the next part.
    for (auto* part : {&parts.dot, &parts.name, &parts.connection, &parts.address})
        *part = Mirror::rect(*part, row);
    return parts;
}

void DeviceRow::paint(QPainter& painter, const QRectF& row, const Device& device, bool first, bool hover)
{
    RowBackground::paint(painter, row, horizontalPadding, cornerRadius,
                         first ? RowBackground::Position::first : RowBackground::Position::following, hover);
    // The font, pen and render hint set below must not leak into whatever the caller paints next
    // with the same painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    const auto parts = layout(row, device);
    // The dot's colour follows `online` alone, so an online device with no known connection has a
    // green dot beside muted text.
    StatusDot::paint(painter, parts.dot.topLeft(),
                     (device.online ? Colors::signalGreen : Colors::muted).current(), !device.online);

    painter.setFont(nameFont());
    painter.setPen(Colors::ink.current());
    // The box may be exactly as wide as the measured name; without the extra half point, a
    // rounding difference could elide a name that fits.
    const QString name =
        QFontMetricsF(nameFont()).elidedText(fromUtf8(device.name), Qt::ElideRight, parts.name.width() + 0.5);
    painter.drawText(parts.name,
                     Mirror::alignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine) |
                         textDirectionFlag(name),
                     name);

    const auto connection = connectionText(device);
    painter.setFont(connectionFont());
    painter.setPen(connection.color.current());
    painter.drawText(parts.connection,
                     Mirror::alignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                     connection.text);

    painter.setFont(addressFont());
    painter.setPen(Colors::muted.current());
    // Unlike the name and connection boxes, this one can be wider than its text, so the alignment
    // decides where a short address sits.
    painter.drawText(parts.address,
                     Mirror::leftToRight(Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine),
                     fromUtf8(device.address));
    painter.restore();
}

} // namespace tarvelock
