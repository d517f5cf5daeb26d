/*
 * Builds and drives the scrolling middle of the panel: notices, the Devices and Services lists,
 * the find line and the hint. refresh() reads the app model and the tunnel, brings the find and
 * the rows up to date through applyFind() or syncLists(), and ends in fitHeight(), which sets the
 * height and places the content. Keys come in two ways: the event filter takes the lists'
 * navigation keys, and the panel offers the remaining ones to findKey(). The focused row is
 * remembered as a list and an element's identity, not a row number, so it can be found again after
 * the rows change.
 */
#include "TarvelockApp/Views/PanelBody.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Style/HiddenFromAccessibility.h"
#include "TarvelockApp/Style/PillStyle.h"
#include "TarvelockApp/Views/CopyToPasteboard.h"
#include "TarvelockApp/Views/DeviceListModel.h"
#include "TarvelockApp/Views/DeviceRowDelegate.h"
#include "TarvelockApp/Views/ErrorLine.h"
#include "TarvelockApp/Views/FindLine.h"
#include "TarvelockApp/Views/FindText.h"
#include "TarvelockApp/Views/PanelPage.h"
#include "TarvelockApp/Views/RowListView.h"
#include "TarvelockApp/Views/RowMenu.h"
#include "TarvelockApp/Views/SectionLabel.h"
#include "TarvelockApp/Views/ServiceListModel.h"
#include "TarvelockApp/Views/ServiceRowDelegate.h"
#include "TarvelockApp/Views/SkeletonRows.h"
#include "TarvelockApp/Views/TextLabel.h"
#include "TarvelockApp/Views/ThinScrollBar.h"

#include "TarvelockKit/Json/Utf8.h"

#include "platform/UrlOpener.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace tarvelock {

namespace {

constexpr QMargins contentMargins(16, 14, 16, 14);
constexpr int contentSpacing = 18;

// An empty list's text, with room above and below it, at the leading edge of its section.
TextLabel* emptyText(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new TextLabel(text, textFont(12, QFont::Normal), Colors::muted, parent);
    label->setObjectName(name);
    label->setContentsMargins(0, 6, 0, 6);
    return label;
}

bool isTyping(const QKeyEvent& event)
{
    // Shift is left out of this test, so capitals and shifted signs still count as typing.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    // all_of holds for an empty range, so a key without text, such as a modifier pressed alone,
    // has to be turned away first.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

} // namespace

// The parts are made once here and afterwards shown or hidden; the skeleton alone is made and
// deleted as needed. Most parts are children of the viewport and scroll with it, while the find
// line is a child of the body itself and stays in place above them.
PanelBody::PanelBody(AppModel& model, TunnelController& tunnel, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_model(model)
    , m_tunnel(tunnel)
    , m_column(contentMargins, contentSpacing)
    , m_findLine(new FindLine(this))
    , m_error(new ErrorLine(QString(), viewport()))
    , m_approval(new QWidget(viewport()))
    , m_extensionError(new ErrorLine(QString(), viewport()))
    , m_devicesLabel(new SectionLabel(tr("Devices"), std::nullopt, viewport()))
    , m_devicesEmpty(emptyText(tr("No other Devices yet. Add one from the console."),
                               QStringLiteral("devicesEmpty"), viewport()))
    , m_deviceRows(new DeviceListModel(model, this))
    , m_devices(new RowListView(*m_deviceRows, new DeviceRowDelegate, viewport()))
    , m_servicesLabel(new SectionLabel(tr("Services"), std::nullopt, viewport()))
    , m_servicesEmpty(
          emptyText(tr("No Services you can open yet."), QStringLiteral("servicesEmpty"), viewport()))
    , m_serviceRows(new ServiceListModel(model, this))
    , m_services(new RowListView(*m_serviceRows, new ServiceRowDelegate(model.urlOpener()), viewport()))
    , m_noMatch(new TextLabel(tr("No Devices or Services match."), textFont(13, QFont::Normal), Colors::muted,
                              viewport()))
    , m_hint(new TextLabel(tr("Turn Tarvelock on to reach your Devices and Services."),
                           textFont(13, QFont::Normal), Colors::muted, viewport()))
    , m_focusList(m_devices)
{
    setObjectName(QStringLiteral("scrollArea"));
    // As a pane, the body lists the find line beside the lists: a scroll area would list only its
    // viewport.
    setAccessibleRole(*this, QAccessible::Pane);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    useThinScrollBar(*verticalScrollBar());
    verticalScrollBar()->setSingleStep(20);
    // The lists are the body's focus stop; the area around them is none.
    setFocusPolicy(Qt::NoFocus);
    // fitHeight() fixes the height from the content, so the layout around the body has no say in
    // it.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);
    viewport()->installEventFilter(this);

    m_findLine->setObjectName(QStringLiteral("findLine"));
    m_findLine->hide();
    // The find is made ready once what a new status changed on the screen is painted.
    m_prepareFind.setSingleShot(true);
    // With no interval the timer fires when the event loop comes round again, and a start while it
    // is pending only restarts it, so several refreshes in a row prepare the indexes once.
    m_prepareFind.setInterval(0);
    // The lists may have gone or the panel may have closed between the start and this call, so
    // both are asked again before any index is built.
    connect(&m_prepareFind, &QTimer::timeout, this, [this] {
        if (m_lists && isVisible())
            m_find.prepare();
    });

    m_error->setObjectName(QStringLiteral("errorLine"));
    m_column.addWidget(m_error);

    m_approval->setObjectName(QStringLiteral("approvalNotice"));
    auto* approval = new QVBoxLayout(m_approval);
    approval->setContentsMargins(0, 0, 0, 0);
    approval->setSpacing(8);
    approval->addWidget(new TextLabel(tr("Allow Tarvelock's network extension"), textFont(13, QFont::Medium),
                                      Colors::ink, m_approval));
    auto* steps = new TextLabel(tr("Open System Settings → General → Login Items & Extensions → "
                                   "Network Extensions and turn Tarvelock on."),
                                textFont(12, QFont::Normal), Colors::muted, m_approval);
    steps->setWordWrap(true);
    approval->addWidget(steps);
    auto* openSettings = new PillButton(tr("Open System Settings"), PillStyle::Kind::secondary, m_approval);
    openSettings->setObjectName(QStringLiteral("openSystemSettings"));
    m_openSystemSettings = openSettings;
    approval->addWidget(openSettings, 0, Qt::AlignLeft);
    connect(openSettings, &QAbstractButton::clicked, this, &PanelBody::openSystemSettings);
    m_column.addWidget(m_approval);

    m_extensionError->setObjectName(QStringLiteral("extensionError"));
    m_column.addWidget(m_extensionError);

    m_devicesLabel->setObjectName(QStringLiteral("devicesLabel"));
    m_column.addOverlapping(m_devicesLabel, SectionLabel::bottomOverlap);
    m_column.addLeading(m_devicesEmpty);
    m_devices->setObjectName(QStringLiteral("devices"));
    m_devices->setAccessibleName(tr("Devices"));
    m_column.addList(m_devices);
    // A Service's click opens its link only on the link itself (its delegate takes that one).
    connect(m_devices, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { activate(*m_devices, index); });

    m_servicesLabel->setObjectName(QStringLiteral("servicesLabel"));
    m_column.addOverlapping(m_servicesLabel, SectionLabel::bottomOverlap);
    m_column.addLeading(m_servicesEmpty);
    m_services->setObjectName(QStringLiteral("services"));
    m_services->setAccessibleName(tr("Services"));
    m_column.addList(m_services);

    m_noMatch->setObjectName(QStringLiteral("noMatch"));
    m_noMatch->hide();
    m_column.addWidget(m_noMatch);

    m_hint->setObjectName(QStringLiteral("listsHint"));
    m_hint->setWordWrap(true);
    m_column.addWidget(m_hint);

    for (RowListView* list : {m_devices, m_services}) {
        list->installEventFilter(this);
        connect(list, &RowListView::menuRequested, this,
                [this, list](const QModelIndex& index, const QPoint& position) {
                    openMenu(*list, index, position);
                });
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, list](const QModelIndex& current) {
                    // A list that loses its current row reports an invalid index. The remembered
                    // identity has to survive that, or syncLists() could not find the row again.
                    if (!current.isValid())
                        return;
                    m_focusList = list;
                    m_focusID = current.data(RowListModel::IDRole).toString();
                });
    }
    // Every part has been made by now, as refresh() needs; it sets which of them show at first.
    refresh();
}

// Both lists are named although updateTabStop() lets Tab into one at a time; the panel looks at
// each stop's focus policy when it picks one.
QList<QWidget*> PanelBody::tabStops() const
{
    return {m_openSystemSettings, m_devices, m_services};
}

// Works from what the model and the tunnel say at this moment, so it can be called at any time and
// repeatedly. The order counts: m_lists is settled first, then the find text, then the rows, and
// the height last.
void PanelBody::refresh()
{
    const auto& error = m_model.error();
    m_error->setVisible(error.has_value());
    if (error)
        m_error->setText(*error);

    const auto& extension = m_tunnel.extensionState();
    m_approval->setVisible(extension.kind() == ExtensionState::Case::needsApproval);
    const bool failed = extension.kind() == ExtensionState::Case::failed;
    m_extensionError->setVisible(failed);
    if (failed)
        m_extensionError->setText(
            tr("The network extension could not be installed: %1").arg(extension.message()));

    const auto& engine = m_model.engine();
    // True only when there is an engine status, which is why syncLists() may read through the
    // engine once it has tested m_lists.
    m_lists = engine && m_model.isConnected();
    const auto status = m_tunnel.status();
    // Lists, skeleton and hint exclude one another: the lists win, the skeleton stands in while
    // the tunnel connects or reasserts, and the hint takes every other case.
    const bool skeleton = !m_lists && !m_model.previewConnected() &&
                          (status == VPNStatus::connecting || status == VPNStatus::reasserting);

    if (m_lists)
        m_devicesLabel->setDetail(engine->networkDomain ? std::optional(fromUtf8(*engine->networkDomain))
                                                        : std::nullopt);
    // A new status is found through anew, and a find whose lists went away ends.
    const bool newStatus = m_findStatus != m_model.engineGeneration();
    if (newStatus) {
        m_findStatus = m_model.engineGeneration();
        // m_find keeps the pointer it is given, so it must get the new status before anything
        // below finds again.
        m_find.setStatus(engine ? &*engine : nullptr);
    }
    if (!m_lists)
        m_findText.clear();
    // The second test catches a find and a text that disagree. If the text was just cleared while
    // m_find still holds rows, it compares true with false, and applyFind() ends the find. When
    // both agree on the same status, syncing the rows is enough.
    if (newStatus || m_find.isFinding() != !m_findText.isEmpty())
        applyFind();
    else
        syncLists();
    if (m_lists && !m_find.isPrepared())
        m_prepareFind.start();

    // A skeleton shown anew starts its pulse from full opacity.
    if (skeleton && !m_skeleton) {
        m_skeleton = new SkeletonRows(viewport());
        m_skeleton->setObjectName(QStringLiteral("skeleton"));
        m_column.insertWidget(m_skeleton, m_hint);
        m_skeleton->show();
    } else if (!skeleton && m_skeleton) {
        // The column lets go of the skeleton before it is deleted, so that it never places a
        // widget that is gone. The null pointer makes the next connection start a new one.
        m_column.remove(m_skeleton);
        delete m_skeleton;
        m_skeleton = nullptr;
    }
    m_hint->setVisible(!m_lists && !skeleton);
    // Comes last, because the texts and the visibility set above decide how high the content is.
    fitHeight();
}

// Brings the rows of both lists up to date, chooses which labels, texts and lists show, and then
// gives the focus back. The focused list is noted before anything is hidden, since Qt moves the
// focus away from a widget that hides.
void PanelBody::syncLists()
{
    const auto& engine = m_model.engine();
    // The focused row is kept by its element's identity across a new status or find.
    RowListView* focused = focusedList();
    m_devices->sync();
    m_services->sync();
    const bool finding = !m_findText.isEmpty();
    const bool devices = m_lists && !engine->devices.empty();
    const bool services = m_lists && !engine->services.empty();
    const bool deviceRows = m_deviceRows->rowCount() > 0;
    const bool serviceRows = m_serviceRows->rowCount() > 0;
    const bool noMatch = m_lists && finding && !deviceRows && !serviceRows;

    // Without a find, a section with no rows keeps its label above its empty text. During a find
    // it disappears: 3 Devices and 0 Services found leave only the Devices section, and 0 and 0
    // leave only the line that nothing matches.
    m_devicesLabel->setVisible(m_lists && !noMatch && (!finding || deviceRows));
    m_devicesEmpty->setVisible(m_lists && !finding && !devices);
    m_devices->setVisible(m_lists && deviceRows);
    m_servicesLabel->setVisible(m_lists && !noMatch && (!finding || serviceRows));
    m_servicesEmpty->setVisible(m_lists && !finding && !services);
    m_services->setVisible(m_lists && serviceRows);
    m_noMatch->setVisible(noMatch);
    updateTabStop();

    if (focused) {
        // The row is negative when the remembered element is no longer among the rows, for
        // instance filtered out by the find; the first row left then takes the focus.
        const int row = m_focusList->rows().rowOf(m_focusID);
        if (row >= 0 && m_focusList->isVisible()) {
            if (m_focusList != focused)
                m_focusList->setFocus(Qt::OtherFocusReason);
            m_focusList->setFocusedRow(row);
        } else if (rowCount() > 0) {
            focusRow(0);
        } else if (QWidget* panel = window()) {
            // Nothing is left to focus; the panel keeps the keys for the find.
            panel->setFocus(Qt::OtherFocusReason);
        }
    }
}

// Makes the current find text take effect: runs the find, gives the rows found to both models as
// their filters, and shows or hides the find line. It does not fit the height, so callers do that
// afterwards, as refresh() and findKey() do.
void PanelBody::applyFind()
{
    m_find.find(m_findText.toStdString());
    m_deviceRows->setFilter(m_find.devices());
    m_serviceRows->setFilter(m_find.services());
    if (m_find.isFinding()) {
        // The rows found are null while nothing is being found, so they are read only inside this
        // branch. With 3 Devices and 2 Services found, the line gets 5 matches out of total().
        const qsizetype matches = qsizetype(m_find.devices()->size() + m_find.services()->size());
        m_findLine->setFind(m_findText, matches, qsizetype(m_find.total()));
        m_findLine->show();
    } else {
        m_findLine->hide();
    }
    syncLists();
}

// Returns true only for a key that changed the find, and the panel handles the others itself. So
// the first Escape clears the text, and a second one, with nothing left to clear, goes on to the
// panel.
bool PanelBody::findKey(QKeyEvent* event)
{
    if (!m_lists)
        return false;
    const bool hadText = !m_findText.isEmpty();
    if (event->key() == Qt::Key_Escape) {
        if (!hadText)
            return false;
        m_findText.clear();
        applyFind();
    } else if (event->key() == Qt::Key_Backspace) {
        if (!hadText)
            return false;
        m_findText.chop(m_findText.size() >= 2 && m_findText.back().isLowSurrogate() ? 2 : 1);
        applyFind();
    } else if (isTyping(*event)) {
        // A space starts nothing: on its own it presses the focused button.
        if (!hadText && event->text().trimmed().isEmpty())
            return false;
        m_findText += event->text();
        applyFind();
    } else {
        return false;
    }
    // The find line may have come or gone and the number of rows may have changed, so the height
    // is fitted again before the key is done.
    fitHeight();
    return true;
}

// Called when the panel hides. The timer stops first, so that a pending turn cannot rebuild the
// indexes let go of here, and the text and the find are emptied together so that they agree at the
// next refresh().
void PanelBody::release()
{
    m_prepareFind.stop();
    m_findText.clear();
    m_findLine->hide();
    m_find.release();
    m_focusID.clear();
    m_focusList = m_devices;
    // The rows are read from the app model again when the panel next shows them.
    m_deviceRows->clear();
    m_serviceRows->clear();
}

bool PanelBody::eventFilter(QObject* watched, QEvent* event)
{
    // Qt sends the viewport this request when a child in it asks for a new size, as a text that
    // wraps differently does; the body's height has to follow.
    if (watched == viewport() && event->type() == QEvent::LayoutRequest) {
        fitHeight();
    } else if (watched == m_devices || watched == m_services) {
        auto& list = *static_cast<RowListView*>(watched);
        if (event->type() == QEvent::FocusIn)
            restoreFocusedRow(list);
        // The lists' keys are taken before the list sees them; the rest go on to the panel.
        else if (event->type() == QEvent::KeyPress && listKey(list, *static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Runs as a list gains the focus, whether by Tab, a click or code. A current row is left alone;
// otherwise the remembered row comes back if it was in this list, and failing that the first row
// is taken.
void PanelBody::restoreFocusedRow(RowListView& list)
{
    if (list.currentIndex().isValid())
        return;
    int row = &list == m_focusList ? list.rows().rowOf(m_focusID) : -1;
    if (row < 0)
        row = 0;
    list.setFocusedRow(row);
    reveal(list, row);
}

bool PanelBody::listKey(RowListView& list, QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Arrow keys carry the keypad modifier on macOS, so that one is allowed; with any other
        // modifier the key is not taken here.
        if (event.modifiers() & ~Qt::KeypadModifier)
            return false;
        moveFocus(event.key());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        activate(list, list.currentIndex());
        return true;
    case Qt::Key_Menu: {
        const QModelIndex index = list.currentIndex();
        // The menu opens under the row's leading corner, turned into screen coordinates because
        // popup() expects those. Without a current row the key is still taken, but nothing opens.
        if (index.isValid())
            openMenu(list, index, list.viewport()->mapToGlobal(list.visualRect(index).bottomLeft()));
        return true;
    }
    default:
        return false;
    }
}

RowListView* PanelBody::focusedList() const
{
    if (m_devices->hasFocus())
        return m_devices;
    if (m_services->hasFocus())
        return m_services;
    return nullptr;
}

qsizetype PanelBody::rowCount() const
{
    return qsizetype(m_deviceRows->rowCount()) + m_serviceRows->rowCount();
}

// Treats the two lists as one run of rows, Devices first. With 5 Devices and 3 Services, Down on
// the last Device goes from 4 to 5, the first Service, and End goes to 7, the last one.
void PanelBody::moveFocus(int key)
{
    RowListView* list = focusedList();
    const qsizetype devices = m_deviceRows->rowCount();
    const qsizetype total = rowCount();
    if (!list || total == 0)
        return;
    const QModelIndex current = list->currentIndex();
    const qsizetype at = current.isValid() ? (list == m_devices ? 0 : devices) + current.row() : 0;
    // A page is one row less than fits, so a row of the old page stays in sight: a height of 300
    // with rows of 40 holds 7 and moves by 6. It is at least 1, so a very low viewport still
    // moves.
    const qsizetype page = std::max(1, viewport()->height() / m_deviceRows->rowHeight() - 1);
    qsizetype next = at;
    switch (key) {
    case Qt::Key_Up:
        next = at - 1;
        break;
    case Qt::Key_Down:
        next = at + 1;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = total - 1;
        break;
    case Qt::Key_PageUp:
        next = at - page;
        break;
    case Qt::Key_PageDown:
        next = at + page;
        break;
    default:
        break;
    }
    // Up on the first row and Down on the last stay where they are. The clamp needs at least one
    // row, which the check for a total of 0 ensures.
    focusRow(std::clamp<qsizetype>(next, 0, total - 1));
}

// Takes a position in the joint run of both lists, from 0 to rowCount() - 1. With 5 Devices,
// position 6 is row 1 of the Services.
void PanelBody::focusRow(qsizetype position)
{
    const qsizetype devices = m_deviceRows->rowCount();
    RowListView& list = position < devices ? *m_devices : *m_services;
    const int row = int(position < devices ? position : position - devices);
    if (!list.hasFocus()) {
        // The target is remembered before the focus moves: setFocus() brings a FocusIn to
        // eventFilter(), and restoreFocusedRow() would otherwise look for the row that was focused
        // before.
        m_focusList = &list;
        m_focusID = list.rows().index(row).data(RowListModel::IDRole).toString();
        updateTabStop();
        list.setFocus(Qt::OtherFocusReason);
    }
    list.setFocusedRow(row);
    reveal(list, row);
}

// Scrolls no further than needed, and not at all for a row already in sight, apart from the last.
// With the list's top at 100 and rows of 40, row 3 spans 220 to 260; in a viewport of 200 scrolled
// to 0, the bar moves to 60.
void PanelBody::reveal(RowListView& list, int row)
{
    const int rowHeight = list.rows().rowHeight();
    // Widened before the product, because a long list times the row height can exceed an int.
    std::int64_t top = m_column.topOf(&list) + std::int64_t(row) * rowHeight;
    const std::int64_t bottom = top + rowHeight;
    // The first row of a list comes into sight with its label, the very first with all above it.
    if (row == 0) {
        const SectionLabel* label = &list == m_devices ? m_devicesLabel : m_servicesLabel;
        top = &list == m_devices || m_deviceRows->rowCount() == 0 ? 0 : m_column.topOf(label);
    }
    QScrollBar& bar = *verticalScrollBar();
    // The very last row comes into sight with the margin under it.
    const bool last =
        row == list.rows().rowCount() - 1 && (&list == m_services || m_serviceRows->rowCount() == 0);
    const int shown = viewport()->height();
    if (last)
        bar.setValue(bar.maximum());
    else if (top < bar.value())
        bar.setValue(int(top));
    else if (bottom > bar.value() + shown)
        bar.setValue(int(bottom - shown));
}

// A Device's address is copied and a Service's link is opened. Clicks reach this for Devices only;
// for Services it runs from the keyboard.
void PanelBody::activate(RowListView& list, const QModelIndex& index)
{
    if (&list == m_devices) {
        if (const Device* device = m_deviceRows->device(index.row()))
            copyToPasteboard(m_model.pasteboard(), fromUtf8(device->address));
    } else if (const Service* service = m_serviceRows->service(index.row())) {
        if (const auto link = service->link())
            m_model.urlOpener().open(*link);
    }
}

void PanelBody::openMenu(RowListView& list, const QModelIndex& index, const QPoint& position)
{
    RowMenu* menu = nullptr;
    if (&list == m_devices) {
        if (const Device* device = m_deviceRows->device(index.row()))
            menu = new RowMenu(*device, m_model.pasteboard(), this);
    } else if (const Service* service = m_serviceRows->service(index.row())) {
        menu = new RowMenu(*service, m_model.pasteboard(), m_model.urlOpener(), this);
    }
    if (!menu)
        return;
    menu->setObjectName(QStringLiteral("rowMenu"));
    // popup() returns at once, so the menu cannot be deleted here; it deletes itself on closing,
    // or goes with the body, its parent.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(position);
}

void PanelBody::updateTabStop()
{
    // Tab reaches the list of the focused row, or the first list with rows.
    RowListView* stop = m_focusList;
    // If the find empties the remembered list while the other has rows, Tab goes to the other.
    // m_focusList itself is unchanged, so the stop returns once its rows do.
    if (stop->rows().rowCount() == 0)
        stop = m_deviceRows->rowCount() > 0 ? m_devices : m_services;
    m_devices->setFocusPolicy(stop == m_devices ? Qt::TabFocus : Qt::NoFocus);
    m_services->setFocusPolicy(stop == m_services ? Qt::TabFocus : Qt::NoFocus);
}

// Measures the content at full width first and again, narrower, only if it has to scroll. Then it
// sets the height, the find line's place, the scroll range and the content, in that order, since
// each depends on the one before.
void PanelBody::fitHeight()
{
    const int outer = parentWidget() ? parentWidget()->width() : width();
    // isHidden() tells whether the line itself was hidden; isVisible() would also be false while
    // the panel around it is closed, and the line's height would be missed.
    const int find = m_findLine->isHidden() ? 0 : m_findLine->sizeHint().height();
    int width = outer;
    m_column.setMargins(contentMargins);
    std::int64_t content = m_column.height(width);
    // Content that scrolls gives the scroll bar its room out of the right margin, so the column
    // keeps its width and its rows their right end.
    if (find + content > heightLimit) {
        const int bar = verticalScrollBar()->sizeHint().width();
        width -= bar;
        // With an outer width of 620 and a bar of 8, the width becomes 612 and the right margin 8,
        // so the column stays 588 wide, as with 620 and two margins of 16. The minimum keeps a
        // wide bar from making the margin negative.
        m_column.setMargins(contentMargins - QMargins(0, 0, std::min(bar, contentMargins.right()), 0));
        content = m_column.height(width);
    }
    m_contentWidth = width;
    const int height = int(std::min<std::int64_t>(find + content, heightLimit));
    if (height != minimumHeight() || height != maximumHeight())
        setFixedHeight(height);
    setViewportMargins(0, find, 0, 0);
    m_findLine->setGeometry(0, 0, outer, find);
    QScrollBar& bar = *verticalScrollBar();
    const int shown = height - find;
    // With a find line of 40, content of 900 and a limit of 600, 560 is shown and the bar runs
    // from 0 to 340. Content that fits gives an empty range, and Qt pulls a value beyond the new
    // range back into it.
    bar.setRange(0, int(std::max<std::int64_t>(0, content - shown)));
    bar.setPageStep(shown);
    // Called even if the bar did not move, since the width or the parts may have changed without
    // any scrolling.
    placeContent();
}

void PanelBody::placeContent()
{
    // The find line sits above the viewport and takes its height from the body's, so what is left
    // is the part of the column in sight; it is never below 0.
    const int shown = std::max(0, height() - (m_findLine->isHidden() ? 0 : m_findLine->height()));
    m_column.place(m_contentWidth, verticalScrollBar()->value(), shown);
}

void PanelBody::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    placeContent();
}

void PanelBody::scrollContentsBy(int, int)
{
    // The distances scrolled are not needed: the column is placed anew from the bar's value
    // instead of being shifted.
    placeContent();
}

void PanelBody::openSystemSettings()
{
    // This desktop has no settings page for tunnel providers; the Panel's help page says how the
    // installed provider asks for and takes the approval.
    m_model.urlOpener().open(panelPage(m_model.panelURL(), QStringLiteral("help/extension")));
}

} // namespace tarvelock
