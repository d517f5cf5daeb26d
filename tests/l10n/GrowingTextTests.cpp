#include "tests/l10n/TextFit.h"
#include "tests/model/ModelFixture.h"

#include "TarvelockApp/Shell/SnapshotScenes.h"
#include "TarvelockApp/Shell/Translations.h"
#include "TarvelockApp/Views/DeviceRow.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <gmock/gmock.h>

#include <memory>

using namespace tarvelock;
using namespace tarvelock::test;

namespace {

const QStringList scenes{QStringLiteral("signed-out"), QStringLiteral("disconnected"),
                         QStringLiteral("sign-in"), QStringLiteral("settings"), QStringLiteral("connected")};

// The parts of each Device row of the sample, each apart from the others.
QStringList rowFaults(const EngineStatus& engine, int width)
{
    QStringList faults;
    const QRectF row(0, 0, width, DeviceRow::height());
    for (const auto& device : engine.devices) {
        const auto parts = DeviceRow::layout(row, device);
        const QList<QRectF> drawn{parts.dot, parts.name, parts.connection, parts.address};
        for (qsizetype i = 0; i < drawn.size(); ++i)
            for (qsizetype j = i + 1; j < drawn.size(); ++j)
                if (drawn[i].intersects(drawn[j]) || !row.contains(drawn[i]))
                    faults.append(
                        QStringLiteral("the row of %1 draws \"%2\" over another part or past its end")
                            .arg(QString::fromUtf8(device.name.data(), qsizetype(device.name.size())),
                                 DeviceRow::connectionText(device).text));
    }
    return faults;
}

class GrowingTextTest : public ModelFixture, public testing::WithParamInterface<const char*> {};

} // namespace

// The pseudo-language's texts are 40 % longer than the English ones and bracketed; Arabic runs
// right to left. Every scene of the snapshot mode, at its own width (the panel's 620, the
// sign-in view's and the Settings window's 520), keeps every text whole or elided with a tooltip.
TEST_P(GrowingTextTest, everySnapshotSceneShowsEveryTextWhole)
{
    const Translations translations(QStringList{QString::fromLatin1(GetParam())});
    ASSERT_EQ(translations.language(), QString::fromLatin1(GetParam()));
    for (const auto& scene : scenes) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        QWidget* view = SnapshotScenes::build(*model, scene);
        layout->addWidget(view);
        window.show();
        QApplication::processEvents();
        EXPECT_FALSE(window.grab().isNull()) << scene.toStdString();
        auto faults = textFaults(window);
        if (model->engine() && model->isConnected())
            faults += rowFaults(*model->engine(), view->width());
        EXPECT_EQ(faults.join(QLatin1Char('\n')).toStdString(), "")
            << scene.toStdString() << " in " << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, GrowingTextTest,
                         testing::Values("en_XA", "ar", "de", "fr", "es", "pt_BR", "ja", "zh_CN"),
                         [](const auto& info) { return std::string(info.param); });
