/*
 * Checks which catalog the locale variables select, that a loaded catalog changes texts and number
 * format for as long as its object lives, and that row layouts turn around under a right-to-left
 * language. A Translations object acts on the whole application: the translated texts, the default
 * QLocale and the layout direction. The tests therefore keep it in a narrow scope, and what they
 * read depends on whether one is alive at that point.
 */
#include "TarvelockApp/Shell/SampleData.h"
#include "TarvelockApp/Shell/Translations.h"
#include "TarvelockApp/Views/DeviceRow.h"
#include "TarvelockApp/Views/Mirror.h"
#include "TarvelockApp/Views/ServiceRow.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <gmock/gmock.h>

using namespace tarvelock;

namespace {

// Sets the locale variables for one case and puts back what was there.
class Environment {
public:
    // Clears the four variables before setting the given ones, so that the locale of the machine
    // running the tests cannot decide a case.
    explicit Environment(const std::vector<std::pair<const char*, const char*>>& values)
    {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        for (const auto& [name, value] : values)
            qputenv(name, value);
    }
    ~Environment()
    {
        for (const auto& saved : m_saved) {
            if (saved.set)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }

private:
    struct Saved {
        const char* name;
        QByteArray value;
        // Keeps a variable that was set to an empty value apart from one that was not set, as
        // qgetenv() returns an empty array for both.
        bool set;
    };
    QList<Saved> m_saved;
};

QRectF mirrored(const QRectF& rect, const QRectF& row)
{
    // Reflects about the row's middle: in a row from 4 to 592, a box from 10 to 30 moves to 566 to
    // 586.
    return QRectF(row.left() + row.right() - rect.right(), rect.top(), rect.width(), rect.height());
}

} // namespace

TEST(TranslationsTest, takesTheFirstLanguageOfTheEnvironmentThatHasACatalog)
{
    struct Case {
        std::vector<std::pair<const char*, const char*>> environment;
        const char* catalog;
        Qt::LayoutDirection direction;
    };
    // The rows cover fallback in both directions: "de_AT" drops its region to reach "de", while
    // "pt" and "zh" reach "pt_BR" and "zh_CN". LC_ALL goes before LC_MESSAGES, and that before
    // LANG.
    const std::vector<Case> cases{
        {{{"LANG", "de_DE.UTF-8"}}, "de", Qt::LeftToRight},
        {{{"LANG", "de_AT.UTF-8"}}, "de", Qt::LeftToRight},
        {{{"LANG", "pt_BR.UTF-8"}}, "pt_BR", Qt::LeftToRight},
        {{{"LANGUAGE", "pt"}}, "pt_BR", Qt::LeftToRight},
        {{{"LANG", "zh_CN.UTF-8"}}, "zh_CN", Qt::LeftToRight},
        {{{"LANGUAGE", "zh"}}, "zh_CN", Qt::LeftToRight},
        {{{"LANG", "ar_EG.UTF-8"}}, "ar", Qt::RightToLeft},
        {{{"LANGUAGE", "en_XA"}}, "en_XA", Qt::LeftToRight},
        // LANGUAGE's list comes first and is read in order; a language without a catalog is passed over.
        {{{"LANGUAGE", "it:fr"}, {"LANG", "de_DE.UTF-8"}}, "fr", Qt::LeftToRight},
        // English named first keeps the texts as they are written.
        {{{"LANGUAGE", "en_GB:fr"}}, "", Qt::LeftToRight},
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
         "ja",
         Qt::LeftToRight},
        {{{"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "es", Qt::LeftToRight},
        {{{"LANG", "C.UTF-8"}}, "", Qt::LeftToRight},
        {{{"LANG", "it_IT.UTF-8"}}, "", Qt::LeftToRight},
        {{}, "", Qt::LeftToRight},
    };
    for (const auto& c : cases) {
        // Declared before `translations`, which reads the variables in its constructor, and
        // destroyed after it.
        const Environment environment(c.environment);
        const Translations translations;
        EXPECT_EQ(translations.language().toStdString(), c.catalog)
            << qgetenv("LANGUAGE").toStdString() << " " << qgetenv("LANG").toStdString();
        EXPECT_EQ(QGuiApplication::layoutDirection(), c.direction) << c.catalog;
    }
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

TEST(TranslationsTest, aCatalogTranslatesAndWritesNumbersInItsLanguage)
{
    {
        // The block ends the object's life; the check after it shows that the source text is back.
        const Translations german(QStringList{QStringLiteral("de")});
        EXPECT_EQ(QCoreApplication::translate("tarvelock::PanelFooter", "Quit"), QStringLiteral("Beenden"));
        EXPECT_EQ(QLocale().toString(100000), QStringLiteral("100.000"));
    }
    EXPECT_EQ(QCoreApplication::translate("tarvelock::PanelFooter", "Quit"), QStringLiteral("Quit"));
}

// Under a right-to-left language a row is its left-to-right self turned about its middle; the
// link's arrow sits before the link, which still reads left to right.
TEST(MirrorTest, rowsTurnAboutTheirMiddleInARightToLeftLanguage)
{
    const QRectF row(4, 10, 588, DeviceRow::height());
    const auto& engine = SampleData::engineStatus();
    // Laid out before the Arabic object exists, as layout() depends on the direction in force when
    // it is called.
    std::vector<DeviceRow::Layout> devices;
    std::vector<ServiceRow::Layout> services;
    for (const auto& device : engine.devices)
        devices.push_back(DeviceRow::layout(row, device));
    for (const auto& service : engine.services)
        services.push_back(ServiceRow::layout(row, service));

    const Translations arabic(QStringList{QStringLiteral("ar")});
    ASSERT_TRUE(Mirror::active());
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const auto turned = DeviceRow::layout(row, engine.devices[i]);
        EXPECT_EQ(turned.dot, mirrored(devices[i].dot, row));
        EXPECT_EQ(turned.address, mirrored(devices[i].address, row));
        // The connection's text is Arabic now, of another width; it stays between address and name.
        EXPECT_EQ(turned.name.right(), mirrored(devices[i].name, row).right());
        EXPECT_GT(turned.connection.left(), turned.address.right());
        EXPECT_LT(turned.connection.right(), turned.name.left());
    }
    for (std::size_t i = 0; i < services.size(); ++i) {
        const auto turned = ServiceRow::layout(row, engine.services[i]);
        EXPECT_EQ(turned.link.has_value(), services[i].link.has_value());
        // A service with a link is checked by its link box, one without by its name and address.
        if (turned.link) {
            EXPECT_EQ(*turned.link, mirrored(*services[i].link, row));
            EXPECT_LT(turned.icon.right(), turned.linkText.left());
        } else {
            EXPECT_EQ(turned.name, mirrored(services[i].name, row));
            EXPECT_EQ(turned.address, mirrored(services[i].address, row));
        }
    }
    const int address = Mirror::leftToRight(Qt::AlignRight | Qt::AlignVCenter);
    // Masks the horizontal bits: AlignRight has become AlignLeft, and AlignAbsolute below keeps Qt
    // from swapping it again under the right-to-left direction.
    EXPECT_EQ(address & (Qt::AlignLeft | Qt::AlignRight), Qt::AlignLeft);
    EXPECT_TRUE(address & Qt::TextForceLeftToRight);
    EXPECT_TRUE(address & Qt::AlignAbsolute);
}
