#include "tests/panel-views/PanelFixture.h"

#include "TarvelockApp/Style/StyleAppearance.h"

#include <gmock/gmock.h>

namespace tarvelock::test {
namespace {

using PanelRender = PanelFixture;

TEST_F(PanelRender, Smoke)
{
    signIn();
    makePanel();
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    render(QStringLiteral("connected-light"));
    StyleAppearance::shared().hold(Appearance::Kind::dark);
    render(QStringLiteral("connected-dark"));
}

} // namespace
} // namespace tarvelock::test
