#include "platform/linux/ReplyFile.h"

#include "TarvelockKit/Core/BackgroundRelease.h"
#include "TarvelockKit/Json/JsonDocument.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace tarvelock;

namespace {

// A memory file holding `bytes`, with the given seals; closed when it goes.
class MemoryFile {
public:
    MemoryFile(const char* name, const QByteArray& bytes, int seals)
        : m_fd(::memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING))
    {
        EXPECT_GE(m_fd, 0);
        EXPECT_EQ(::write(m_fd, bytes.constData(), std::size_t(bytes.size())), bytes.size());
        if (seals) {
            EXPECT_EQ(::fcntl(m_fd, F_ADD_SEALS, seals), 0);
        }
    }
    ~MemoryFile() { close(); }

    int fd() const { return m_fd; }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

// Whether this process maps a memory file of that name.
bool isMapped(const char* name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/memfd:" + QByteArray(name));
}

// A JSON string of exactly `size` bytes (at least 2), so that a parse reads up to its last byte.
QByteArray jsonOfSize(qsizetype size)
{
    return '"' + QByteArray(size - 2, 'a') + '"';
}

constexpr int sealed = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL;

} // namespace

TEST(ReplyFile, SealedFilesAreMappedWithZeroedRoomBehindAndLetGo)
{
    const auto page = qsizetype(::sysconf(_SC_PAGESIZE));
    // Around the page boundaries: the room behind falls in the file's last page, straddles it,
    // or lies wholly past the end of the file.
    for (const qsizetype size :
         {qsizetype(2), page - 64, page - 63, page - 1, page, page + 1, 3 * page + 17, qsizetype(3) << 20}) {
        SCOPED_TRACE(size);
        const char* const name = "tarvelock-reply-test-sealed";
        const QByteArray json = jsonOfSize(size);
        MemoryFile file(name, json, sealed);
        {
            auto bytes = ReplyFile::read(file.fd(), std::size_t(size));
            ASSERT_TRUE(bytes);
            EXPECT_TRUE(isMapped(name));
            // The pages stay readable after the descriptor is closed.
            file.close();
            EXPECT_EQ(bytes->view(), std::string_view(json.constData(), std::size_t(size)));
            ASSERT_GE(bytes->readablePadding(), ReplyFile::padding);
            const char* const end = bytes->view().data() + size;
            EXPECT_EQ(std::count(end, end + ReplyFile::padding, '\0'), qsizetype(ReplyFile::padding));
            // Parsed where it lies, up to the last byte of the file.
            EXPECT_NO_THROW(JsonDocument::check(bytes->view(), bytes->readablePadding()));
            const Bytes copy = *bytes;
            bytes.reset();
            EXPECT_EQ(copy.toByteArray(), json);
        }
        BackgroundRelease::waitUntilIdle();
        EXPECT_FALSE(isMapped(name));
    }
}

TEST(ReplyFile, FilesThatMayStillChangeAreCopied)
{
    struct Case {
        const char* name;
        int seals;
    };
    // Without both seals the sender could still change the bytes or cut them off under a reader.
    const Case cases[] = {
        {"tarvelock-reply-test-unsealed", 0},
        {"tarvelock-reply-test-growing-only", F_SEAL_GROW},
        {"tarvelock-reply-test-shrinkable", F_SEAL_WRITE},
        {"tarvelock-reply-test-writable", F_SEAL_SHRINK | F_SEAL_GROW},
    };
    const QByteArray json = jsonOfSize(10000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryFile file(c.name, json, c.seals);
        const auto bytes = ReplyFile::read(file.fd(), std::size_t(json.size()));
        ASSERT_TRUE(bytes);
        EXPECT_FALSE(isMapped(c.name));
        EXPECT_EQ(bytes->toByteArray(), json);
        ASSERT_GE(bytes->readablePadding(), ReplyFile::padding);
        const char* const end = bytes->view().data() + bytes->size();
        EXPECT_EQ(std::count(end, end + ReplyFile::padding, '\0'), qsizetype(ReplyFile::padding));
    }
}

TEST(ReplyFile, EmptyAndShortFiles)
{
    MemoryFile empty("tarvelock-reply-test-empty", {}, sealed);
    const auto none = ReplyFile::read(empty.fd(), 0);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());

    // A file shorter than it was said to be gives what it holds.
    MemoryFile shorter("tarvelock-reply-test-short", "{}", 0);
    const auto bytes = ReplyFile::read(shorter.fd(), 100);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->toByteArray(), QByteArray("{}"));

    EXPECT_FALSE(ReplyFile::read(-1, 10));
}
