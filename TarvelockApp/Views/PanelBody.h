#pragma once

#include "TarvelockApp/Views/ListFind.h"
#include "TarvelockApp/Views/VirtualColumn.h"

#include <QAbstractScrollArea>
#include <QTimer>

#include <cstdint>

class QKeyEvent;

namespace tarvelock {

class AppModel;
class DeviceListModel;
class ErrorLine;
class FindLine;
class RowListView;
class SectionLabel;
class ServiceListModel;
class SkeletonRows;
class TextLabel;
class TunnelController;

// The panel's body while this Mac is signed in: the error line, the extension notice and the
// Devices and Services, scrolling in an area that is as high as its content, up to 440. The
// content is laid out virtually, so that every row of a Network of any size can be reached.
//
// The two lists are one focus stop: the arrow, Home, End and page keys move a focused row
// through the Devices and then the Services, Return or Space does what a click does, and the
// Menu key opens the row's menu. Typing finds rows: a find line at the top shows the text and
// how many rows hold it in their name, DNS name or address, and only those rows show. The find
// is made ready for the first key once a new status is shown.
class PanelBody : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int heightLimit = 440;

    PanelBody(AppModel& model, TunnelController& tunnel, QWidget* parent = nullptr);

    void refresh();

    RowListView& devices() const { return *m_devices; }
    RowListView& services() const { return *m_services; }
    const FindLine& findLine() const { return *m_findLine; }

    // The body's focus stops in the order Tab reaches them; only one of the lists takes the
    // focus from Tab at a time.
    QList<QWidget*> tabStops() const;

    // A key the panel did not use: typing and Backspace edit the find, Escape clears it.
    // False when the key is not the find's (Escape with nothing to clear goes on to close the
    // panel).
    bool findKey(QKeyEvent* event);
    const QString& findText() const { return m_findText; }
    // What the find finds through; made ready while the panel is open.
    const ListFind& find() const { return m_find; }

    // Lets go of what the body holds only to show the rows while the panel is closed: the
    // find, its index and the lists' layout. refresh() takes them up again.
    void release();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void fitHeight();
    void placeContent();
    void openSystemSettings();
    void syncLists();
    void applyFind();

    // A key pressed on a list: the moves, Return, Space and the Menu key. False for any other.
    bool listKey(RowListView& list, QKeyEvent& event);
    RowListView* focusedList() const;
    qsizetype rowCount() const;
    void moveFocus(int key);
    void focusRow(qsizetype position);
    void reveal(RowListView& list, int row);
    void activate(RowListView& list, const QModelIndex& index);
    void openMenu(RowListView& list, const QModelIndex& index, const QPoint& position);
    void restoreFocusedRow(RowListView& list);
    void updateTabStop();

    AppModel& m_model;
    TunnelController& m_tunnel;
    VirtualColumn m_column;
    FindLine* m_findLine;
    ErrorLine* m_error;
    QWidget* m_approval;
    QWidget* m_openSystemSettings;
    ErrorLine* m_extensionError;
    SectionLabel* m_devicesLabel;
    TextLabel* m_devicesEmpty;
    DeviceListModel* m_deviceRows;
    RowListView* m_devices;
    SectionLabel* m_servicesLabel;
    TextLabel* m_servicesEmpty;
    ServiceListModel* m_serviceRows;
    RowListView* m_services;
    TextLabel* m_noMatch;
    SkeletonRows* m_skeleton = nullptr;
    TextLabel* m_hint;
    int m_contentWidth = 0;
    bool m_lists = false;

    // The row that has or last had the keyboard focus, by its element's identity.
    RowListView* m_focusList;
    QString m_focusID;

    QString m_findText;
    ListFind m_find;
    // The app model's status that the find finds through.
    std::uint64_t m_findStatus = 0;
    QTimer m_prepareFind;
};

} // namespace tarvelock
