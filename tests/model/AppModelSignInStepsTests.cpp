/*
 * Records the kind of the sign-in state at each `changed` signal of the model and compares the
 * sequence with the one expected for an approved, a refused and a denied sign-in. Each row
 * prepares the token answers and the tunnel's fault first, then listens, then begins the sign-in,
 * so that `starting` is not missed.
 */
#include "ModelFixture.h"

using namespace tarvelock;
using namespace tarvelock::test;

namespace {

// Uses the enumerator's value as an index, so the names must stay in the order of `SignIn::Case`
// and a new case needs a name here.
QString stepName(SignIn::Case step)
{
    static const char* const names[] = {"idle", "starting", "showingCode", "connecting", "failed"};
    return QString::fromLatin1(names[int(step)]);
}

class AppModelSignInStepsTest : public ModelFixture {};

// The sign-in view shows each step of a sign-in, so each one must be published, in order:
// the credentials are being stored and the tunnel started while it shows `connecting`.
TEST_F(AppModelSignInStepsTest, ASignInPublishesEachStepInOrder)
{
    const auto approved = FakePanel::json(FakePanel::credentials());
    const struct {
        const char* name;
        QList<FakePanel::Answer> tokens;
        bool refuseTheStart;
        QStringList steps;
    } rows[] = {
        {"approved",
         {approved},
         false,
         {QStringLiteral("starting"), QStringLiteral("showingCode"), QStringLiteral("connecting"),
          QStringLiteral("idle")}},
        {"approved, the tunnel refuses the start",
         {approved},
         true,
         {QStringLiteral("starting"), QStringLiteral("showingCode"), QStringLiteral("connecting"),
          QStringLiteral("failed")}},
        {"denied",
         {FakePanel::problem(400, QStringLiteral("access_denied"), QStringLiteral("Denied."))},
         false,
         {QStringLiteral("starting"), QStringLiteral("showingCode"), QStringLiteral("failed")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        activateExtension();
        panel->tokens = row.tokens;
        preferences.saveError.reset();
        if (row.refuseTheStart)
            preferences.saveError =
                Error(QStringLiteral("NEVPNErrorDomain"), 5, QStringLiteral("Cannot write."));
        QStringList steps;
        QObject::connect(model.get(), &AppModel::changed, [&] {
            const QString step = stepName(model->signIn().kind());
            // `changed` also tells of other changes in the model, so repeats are folded: starting,
            // starting, showingCode is recorded as two steps.
            if (steps.isEmpty() || steps.last() != step)
                steps.append(step);
        });
        model->beginSignIn();
        // This relies on `beginSignIn` having left idle when it returns; otherwise the wait would
        // end at once.
        ASSERT_TRUE(waitUntil([&] {
            const auto kind = model->signIn().kind();
            return kind == SignIn::Case::idle || kind == SignIn::Case::failed;
        }));
        drain();
        EXPECT_EQ(steps, row.steps);
    }
}

} // namespace
