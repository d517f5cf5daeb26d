/*
 * Tests a round avatar that shows initials until a picture has loaded, with a fake loader in place
 * of the network. setPicture() calls the loader installed through the static setPictureLoader();
 * the fake records the request, waits at its gate if held, then returns the prepared answer. A
 * held load moves on only after release() and a turn of the event loop, which lets a test destroy
 * the avatar or change its picture while the load is pending.
 */
#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Style/Avatar.h"
#include "TarvelockApp/Style/Colors.h"

#include <QAccessible>
#include <QBuffer>
#include <QCoroSignal>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace tarvelock {
namespace {

// Encodes a one-colour picture in memory, so the tests need no image files. The buffer writes
// straight into bytes, and the size is free so that a case can ask for a picture that is not
// square.
QByteArray png(const QColor& color, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Opens once the test says so; what held loads wait for.
class Gate : public QObject {
    Q_OBJECT

Q_SIGNALS:
    // One emission resumes the loads waiting at that moment; a load that starts to wait later
    // needs another open().
    void opened();

public:
    void open()
    {
        // Emitting from the event loop keeps loads from resuming inside release(), so a test must
        // run the loop before it looks for results. With this as context, the timer is dropped if
        // the gate is destroyed first.
        QTimer::singleShot(0, this, [this] { Q_EMIT opened(); });
    }
};

// A picture loader whose answers the test holds back until it releases them. Every request is
// kept with its token, so the test sees what was asked and whether it was cancelled.
class FakePictures {
public:
    struct Request {
        QUrl url;
        CancelToken token;
    };

    // Read when a load finishes, not when it starts, so a held load returns whatever is set here
    // by the time the gate opens. No value stands for nothing fetched.
    std::optional<QByteArray> answer;
    std::vector<Request> requests;
    int finished = 0;
    Gate gate;

    PictureLoader loader(bool held)
    {
        // The url and token are parameters by value and live in the coroutine's own frame, but
        // this and held live in the lambda object. That object has to stay alive until a held load
        // is done, so tests wait for finished before the loader is replaced.
        return [this, held](QUrl url, CancelToken token) -> QCoro::Task<std::optional<QByteArray>> {
            // Recorded before any wait: the task starts running as soon as it is called, so a test
            // can check requests right after setPicture().
            requests.push_back({url, token});
            if (held)
                co_await qCoro(&gate, &Gate::opened);
            // Counted just before the answer is handed back, so a test that sees the count still
            // has to run the event loop to let the answer reach the avatar.
            ++finished;
            co_return answer;
        };
    }

    void release() { gate.open(); }
};

class AvatarTest : public testing::Test {
protected:
    // The loader is shared by all avatars and points into this fixture's pictures, so it is taken
    // out before they are destroyed.
    void TearDown() override { Avatar::setPictureLoader({}); }

    FakePictures pictures;
};

TEST_F(AvatarTest, showsInitialsAt038OfItsSizeSemiboldOnAWashDisc)
{
    Avatar avatar(32);
    avatar.setInitials(QStringLiteral("JD"));
    EXPECT_EQ(avatar.size(), QSize(32, 32));
    const QFont font = avatar.initialsFont();
    // Points become pixels at 96 per inch: 0.38 * 32 = 12.16 pixels, which is 9.12 points.
    EXPECT_NEAR(font.pointSizeF() * 96 / 72, 12.16, 1e-6);
    EXPECT_EQ(font.weight(), QFont::DemiBold);

    const QImage image = test::render(avatar, Qt::white);
    // (16, 2) lies inside the disc but above the initials, so it shows the wash alone; the corner
    // lies outside the circle and keeps the white background.
    EXPECT_TRUE(test::near(test::pixel(image, 16, 2), test::over(Colors::wash.current(), Qt::white)));
    EXPECT_TRUE(test::near(test::pixel(image, 0, 0), Qt::white));
    // The initials are drawn in ink across the middle.
    int inked = 0;
    for (int x = 6; x < 26; ++x)
        inked += test::pixel(image, x, 16).lightness() < 100;
    EXPECT_GE(inked, 2);
}

TEST_F(AvatarTest, isLeftOutOfWhatScreenReadersSee)
{
    // Beside the name it repeats, the avatar is no child of its row at all, not even one of no role.
    QWidget row;
    auto* avatar = new Avatar(32, &row);
    avatar->setInitials(QStringLiteral("JD"));
    auto* name = new QLabel(QStringLiteral("Jane Doe"), &row);
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&row);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->childCount(), 1);
    EXPECT_EQ(shown->child(0)->object(), name);
    EXPECT_EQ(shown->indexOfChild(shown->child(0)), 0);
    EXPECT_EQ(shown->indexOfChild(QAccessible::queryAccessibleInterface(avatar)), -1);

    // Asked for directly, it is invisible and says nothing.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(avatar);
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().invisible);
    EXPECT_TRUE(accessible->text(QAccessible::Name).isEmpty());
}

TEST_F(AvatarTest, fetchesOnlyHttpAndHttpsPictures)
{
    Avatar::setPictureLoader(pictures.loader(false));
    struct Case {
        const char* url;
        bool fetched;
    };
    // QUrl stores the scheme in lower case, which is why the upper-case HTTPS counts. An address
    // without a scheme is not taken for a web address.
    const Case cases[] = {
        {"https://pictures.test/a.png", true},
        {"http://pictures.test/a.png", true},
        {"HTTPS://pictures.test/b.png", true},
        {"file:///etc/passwd", false},
        {"ftp://pictures.test/a.png", false},
        {"data:image/png;base64,AAAA", false},
        {"javascript:alert(1)", false},
        {"pictures.test/a.png", false},
        {"", false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.url);
        pictures.requests.clear();
        Avatar avatar(32);
        avatar.setPicture(QUrl(QString::fromUtf8(entry.url)));
        EXPECT_EQ(pictures.requests.size(), entry.fetched ? 1u : 0u);
    }
}

TEST_F(AvatarTest, aLoadedPictureFillsTheCircleCroppedAndClipped)
{
    // To cover 32 by 32, a picture of 10 by 20 grows by 3.2 to 32 by 64, so half of its height is
    // cropped away.
    pictures.answer = png(Qt::red, QSize(10, 20));
    Avatar::setPictureLoader(pictures.loader(false));
    Avatar avatar(32);
    avatar.setInitials(QStringLiteral("JD"));
    avatar.setPicture(QUrl(QStringLiteral("https://pictures.test/tall.png")));
    ASSERT_TRUE(test::waitFor([&] { return avatar.showsPicture(); }));

    const QImage image = test::render(avatar);
    // A tall picture scaled to cover: the whole width of the circle is red, the corners clear.
    for (const QPoint at : {QPoint(16, 16), QPoint(1, 16), QPoint(30, 16), QPoint(16, 1)})
        EXPECT_TRUE(test::near(test::pixel(image, at.x(), at.y()), Qt::red, 40)) << at.x() << "," << at.y();
    EXPECT_EQ(test::pixel(image, 0, 0).alpha(), 0);
    EXPECT_EQ(test::pixel(image, 31, 31).alpha(), 0);

    // Back to no picture: initials again.
    avatar.setPicture(std::nullopt);
    EXPECT_FALSE(avatar.showsPicture());
}

TEST_F(AvatarTest, keepsTheInitialsWhileLoadingAndWhenTheLoadFails)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> answer;
    };
    const Case cases[] = {
        {"nothing fetched", std::nullopt},
        {"not an image", QByteArray("<html>not found</html>")},
        {"empty", QByteArray()},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // A fresh fake for each case starts with finished at 0. It is declared before the avatar,
        // so it outlives it.
        FakePictures failing;
        failing.answer = entry.answer;
        Avatar::setPictureLoader(failing.loader(true));
        Avatar avatar(32);
        avatar.setInitials(QStringLiteral("JD"));
        avatar.setPicture(QUrl(QStringLiteral("https://pictures.test/a.png")));
        EXPECT_FALSE(avatar.showsPicture());
        failing.release();
        ASSERT_TRUE(test::waitFor([&] { return failing.finished == 1; }));
        test::runEventLoop(10);
        EXPECT_FALSE(avatar.showsPicture());
        EXPECT_EQ(avatar.initials(), QStringLiteral("JD"));
    }
}

TEST_F(AvatarTest, aLoadThatOutlivesItsAvatarIsDropped)
{
    pictures.answer = png(Qt::red, QSize(4, 4));
    Avatar::setPictureLoader(pictures.loader(true));
    auto avatar = std::make_unique<Avatar>(32);
    avatar->setPicture(QUrl(QStringLiteral("https://pictures.test/a.png")));
    ASSERT_EQ(pictures.requests.size(), 1u);
    avatar.reset();
    EXPECT_TRUE(pictures.requests[0].token.isCancelled());

    // The fake ignores the cancelled token and still delivers a valid picture, now with no avatar
    // to take it.
    pictures.release();
    ASSERT_TRUE(test::waitFor([&] { return pictures.finished == 1; }));
    test::runEventLoop(10);
}

TEST_F(AvatarTest, aNewPictureDropsTheLoadOfTheOldOne)
{
    pictures.answer = png(Qt::red, QSize(4, 4));
    Avatar::setPictureLoader(pictures.loader(true));
    Avatar avatar(32);
    avatar.setPicture(QUrl(QStringLiteral("https://pictures.test/old.png")));
    // A URL that is not fetched still replaces the old one: the first load is cancelled and no
    // second request appears.
    avatar.setPicture(QUrl(QStringLiteral("file:///not/fetched.png")));
    ASSERT_EQ(pictures.requests.size(), 1u);
    EXPECT_TRUE(pictures.requests[0].token.isCancelled());

    pictures.release();
    ASSERT_TRUE(test::waitFor([&] { return pictures.finished == 1; }));
    test::runEventLoop(10);
    EXPECT_FALSE(avatar.showsPicture());

    // The same URL again starts no second load.
    avatar.setPicture(QUrl(QStringLiteral("file:///not/fetched.png")));
    EXPECT_EQ(pictures.requests.size(), 1u);
}

} // namespace
} // namespace tarvelock

#include "AvatarTests.moc"
