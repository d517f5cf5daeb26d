#pragma once

#include "TarvelockApp/Views/RowPictures.h"

#include <QByteArray>
#include <QHash>
#include <QListView>
#include <QString>

namespace tarvelock {

class RowListModel;

// One list of painted rows in the panel's body. The body lays its lists out virtually: a list
// is never taller than the part of it in sight, and shows its rows from an offset, so that a
// Network of any size fits in a widget (widgets end at 16,777,215 pixels). Every row has the
// same height, so where a row goes is reckoned rather than laid out: a new number of rows
// costs the same whatever the number, and only the rows in sight are drawn. The pointer's row
// is remembered by its element's identity, so that the row keeps its hover wash when an update
// moves it. The rows lie on the panel's paper; on a screen of whole device pixels to the point,
// each is drawn as a picture that is kept while the row is in sight (RowPictures).
//
// The focused row is the list's current index, held only while the list has the keyboard
// focus: a click neither focuses the list nor marks its row as current.
class RowListView : public QListView {
    Q_OBJECT

public:
    RowListView(RowListModel& rows, QAbstractItemDelegate* delegate, QWidget* parent = nullptr);

    RowListModel& rows() const { return m_rows; }
    // The identity of the element under the pointer; empty when there is none.
    const QString& hoveredID() const { return m_hovered; }
    bool isHovered(const QModelIndex& index) const;
    // Under the pointer, or the focused row: either shows the wash.
    bool showsWash(const QModelIndex& index) const;
    // The row that has the keyboard focus; invalid while the list does not have it.
    QModelIndex focusedRow() const;

    // Brings the list up to date after the app model announced a change: a new number of rows
    // lays the list out anew; otherwise only rows drawn differently from what is shown are
    // drawn again, so an unchanged status changes nothing on screen.
    void sync();
    // The rows drawn since the last sync that are still in sight.
    int shownRowCount() const { return int(m_painted.size()); }
    // The rows kept as pictures.
    int pictureCount() const { return m_pictures.size(); }

    // Shows the rows from `offset` (in pixels from the first row's top) in `area` of the parent.
    void showSlice(const QRect& area, int offset);

    // Moves the focused row to `row` (-1 for none) without moving the keyboard focus.
    void setFocusedRow(int row);
    // Asks for the menu of the focused row, or of `index`, under that row.
    void openMenuOnFocusedRow();
    void openMenuOn(const QModelIndex& index);

    void scrollTo(const QModelIndex&, ScrollHint = EnsureVisible) override {}
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // A context menu was asked for on `index`, by the pointer or the keyboard, at `position`
    // on the screen.
    void menuRequested(const QModelIndex& index, const QPoint& position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    int verticalOffset() const override;
    int horizontalOffset() const override { return 0; }
    QRegion visualRegionForSelection(const QItemSelection&) const override { return {}; }
    void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override {}
    bool isIndexHidden(const QModelIndex&) const override { return false; }
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Painted {
        QByteArray look;
        QString id;
        bool wash = false;
    };

    void setHovered(const QString& id);
    void repaintRow(const QModelIndex& index);
    void paintRow(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                  const Painted& painted);

    RowListModel& m_rows;
    QHash<int, Painted> m_painted;
    RowPictures m_pictures;
    QString m_hovered;
};

} // namespace tarvelock
