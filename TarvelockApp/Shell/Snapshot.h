#pragma once

#include "TarvelockApp/Shell/LaunchArguments.h"

#include <QObject>

#include <memory>

class QWidget;

namespace tarvelock {

class AppModel;

// Draws one scene over the sample data into a PNG file and then ends the process: with 0 when
// the file was written, 1 when no bitmap could be made, 2 when the PNG could not be encoded or
// written. Nothing but the output file is written.
class Snapshot : public QObject {
    Q_OBJECT

public:
    // Fonts, pictures and layout settle in this time before the capture.
    static constexpr int captureDelayMs = 2000;
    static constexpr int noBitmapStatus = 1;
    static constexpr int writeFailedStatus = 2;

    Snapshot(AppModel& model, LaunchArguments::Snapshot request, QObject* parent = nullptr);
    ~Snapshot() override;

    // Sets the scene, shows its window and schedules the capture; returns at once.
    void start();

private:
    void capture();
    void fail(int status, const QString& reason);
    // Takes the scene down, lets the tasks it started (the panel's poll) end, then exits.
    void finish(int status);

    AppModel& m_model;
    LaunchArguments::Snapshot m_request;
    std::unique_ptr<QWidget> m_window;
};

} // namespace tarvelock
