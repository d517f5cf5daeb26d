#pragma once

#include <QByteArray>
#include <QHash>
#include <QListView>
#include <QString>

namespace tarvelock {

class RowListModel;

// A list of painted rows as tall as all its rows, for the panel's scroll area to scroll: only the
// rows in sight are drawn. The pointer's row is remembered by its element's identity, so that
// the row keeps its hover wash when an update moves it.
class RowListView : public QListView {
    Q_OBJECT

public:
    RowListView(RowListModel& rows, QAbstractItemDelegate* delegate, QWidget* parent = nullptr);

    RowListModel& rows() const { return m_rows; }
    // The identity of the element under the pointer; empty when there is none.
    const QString& hoveredID() const { return m_hovered; }
    bool isHovered(const QModelIndex& index) const;

    // Brings the list up to date after the app model announced a change: a new number of rows
    // lays the list out anew; otherwise only rows drawn differently from what is shown are
    // drawn again, so an unchanged status changes nothing on screen.
    void sync();
    // The rows drawn since the last sync that are still in sight.
    int shownRowCount() const { return int(m_painted.size()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Painted {
        QByteArray look;
        QString id;
        bool hover = false;
    };

    void setHovered(const QString& id);
    void fitHeight();

    RowListModel& m_rows;
    QHash<int, Painted> m_painted;
    QString m_hovered;
};

} // namespace tarvelock
