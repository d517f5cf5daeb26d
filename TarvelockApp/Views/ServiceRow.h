#pragma once

#include "TarvelockKit/Status/Service.h"

#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

namespace tarvelock {

// How one Service is drawn in the panel's list. A Service with a link shows its URL as written,
// with an arrow, and only that label opens the link; any other shows its name and address. A
// long name is cut at the end like a Device's, so that every row has the same height and a
// long list costs no more to lay out than a short one.
class ServiceRow {
public:
    static constexpr qreal verticalPadding = 8;
    static constexpr qreal horizontalPadding = 6;
    static constexpr qreal spacing = 10;
    static constexpr qreal labelSpacing = 6;
    static constexpr qreal iconSide = 8;
    static constexpr qreal cornerRadius = 8;

    struct Layout {
        // The link form: the clickable label, and its text and icon inside it.
        std::optional<QRectF> link;
        QRectF linkText;
        QRectF icon;
        // The plain form.
        QRectF name;
        QRectF address;
    };

    // The URL written out in full, as the link's label shows it.
    static QString linkText(const Service& service);
    // "Open " and the label, for a Service with a link; empty otherwise.
    static QString toolTip(const Service& service);
    static QString accessibleText(const Service& service);
    // Whether the plain form cuts the name in a row of `row`'s size.
    static bool cutsName(const QRectF& row, const Service& service);

    // Every Service row has the same height, in either form.
    static int height();
    static Layout layout(const QRectF& row, const Service& service);
    static void paint(QPainter& painter, const QRectF& row, const Service& service, bool first, bool hover);
};

} // namespace tarvelock
