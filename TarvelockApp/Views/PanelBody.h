#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace tarvelock {

class AppModel;
class DeviceListModel;
class ErrorLine;
class RowListView;
class SectionLabel;
class ServiceListModel;
class SkeletonRows;
class ThemedLabel;
class TunnelController;

// The panel's body while this Mac is signed in: the error line, the extension notice and the
// Devices and Services in one scroll area that is as high as its content, up to 440.
class PanelBody : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int heightLimit = 440;

    PanelBody(AppModel& model, TunnelController& tunnel, QWidget* parent = nullptr);

    void refresh();

    RowListView& devices() const { return *m_devices; }
    RowListView& services() const { return *m_services; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitHeight();
    void openSystemSettings();

    AppModel& m_model;
    TunnelController& m_tunnel;
    QWidget* m_content;
    ErrorLine* m_error;
    QWidget* m_approval;
    ErrorLine* m_extensionError;
    SectionLabel* m_devicesLabel;
    QWidget* m_devicesSection;
    ThemedLabel* m_devicesEmpty;
    DeviceListModel* m_deviceRows;
    RowListView* m_devices;
    SectionLabel* m_servicesLabel;
    QWidget* m_servicesSection;
    ThemedLabel* m_servicesEmpty;
    ServiceListModel* m_serviceRows;
    RowListView* m_services;
    SkeletonRows* m_skeleton = nullptr;
    ThemedLabel* m_hint;
    QVBoxLayout* m_layout;
};

} // namespace tarvelock
