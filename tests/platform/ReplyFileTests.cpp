#include "platform/linux/KeptReplyFile.h"
#include "platform/linux/ReplyFile.h"

#include "TarvelockKit/Json/JsonDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace tarvelock;

namespace {

constexpr int allSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL;

// A memory file holding `bytes`, sealed as the provider hands a reply over unless told other
// seals; closed when it goes.
class MemoryFile {
public:
    explicit MemoryFile(const QByteArray& bytes, int seals = allSeals)
        : m_fd(::memfd_create("tarvelock-reply-test", MFD_CLOEXEC | MFD_ALLOW_SEALING))
    {
        EXPECT_GE(m_fd, 0);
        EXPECT_EQ(::write(m_fd, bytes.constData(), std::size_t(bytes.size())), bytes.size());
        if (seals != 0) {
            EXPECT_EQ(::fcntl(m_fd, F_ADD_SEALS, seals), 0);
        }
    }
    ~MemoryFile() { ::close(m_fd); }

    int fd() const { return m_fd; }

private:
    int m_fd;
};

// A JSON string of exactly `size` bytes (at least 2), so that a parse reads up to its last byte.
// Its letters follow from their places, so bytes read to the wrong place show.
QByteArray jsonOfSize(qsizetype size)
{
    QByteArray json(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        json[i] = char('a' + (i * 7 + i / 4093) % 26);
    json[0] = '"';
    json[size - 1] = '"';
    return json;
}

// Whether the room behind `bytes` is there and zeroed.
void expectZeroedRoomBehind(const Bytes& bytes)
{
    ASSERT_GE(bytes.readablePadding(), ReplyFile::padding);
    const char* const end = bytes.view().data() + bytes.size();
    EXPECT_EQ(std::count(end, end + ReplyFile::padding, '\0'), qsizetype(ReplyFile::padding));
}

} // namespace

TEST(ReplyFile, ReadsTheWholeFileWithZeroedRoomBehindToParseInPlace)
{
    const auto page = qsizetype(::sysconf(_SC_PAGESIZE));
    // Up to a file read in as many parts as there are threads.
    const auto parts = qsizetype(ReplyFile::readInParts) * 9 + 3;
    for (const qsizetype size : {qsizetype(2), page - 1, page, page + 1, qsizetype(3) << 20, parts}) {
        SCOPED_TRACE(size);
        const QByteArray json = jsonOfSize(size);
        MemoryFile file(json);
        const auto bytes = ReplyFile::read(file.fd(), std::size_t(size));
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->toByteArray(), json);
        expectZeroedRoomBehind(*bytes);
        // Parsed where it lies, up to the last byte.
        EXPECT_NO_THROW(JsonDocument::check(bytes->view(), bytes->readablePadding()));
    }
}

TEST(ReplyFile, EmptyShortAndUnreadableFiles)
{
    MemoryFile empty({});
    const auto none = ReplyFile::read(empty.fd(), 0);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());

    // A file shorter than it was said to be gives what it holds, and the room behind that is
    // zeroed as well: a number at its end must not run on into stale bytes.
    MemoryFile shorter("12");
    const auto bytes = ReplyFile::read(shorter.fd(), 100);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->toByteArray(), QByteArray("12"));
    expectZeroedRoomBehind(*bytes);
    // So does one that ends in the first of the parts it would be read in.
    const QByteArray held = jsonOfSize(qsizetype(ReplyFile::readInParts) + 5);
    MemoryFile endsEarly(held);
    const auto partly = ReplyFile::read(endsEarly.fd(), ReplyFile::readInParts * 9);
    ASSERT_TRUE(partly);
    EXPECT_EQ(partly->toByteArray(), held);
    expectZeroedRoomBehind(*partly);

    EXPECT_FALSE(ReplyFile::read(-1, 10));
}

TEST(ReplyFile, AFileLikeALikelyReplyGivesThatReplyAndAnyOtherIsReadWhole)
{
    const auto size = qsizetype(ReplyFile::readInParts) * 5 + 3;
    const auto slice = qsizetype(ReplyFile::compareSlice);
    const QByteArray json = jsonOfSize(size);
    const Bytes likely = *ReplyFile::read(MemoryFile(json).fd(), std::size_t(size));

    MemoryFile same(json);
    const auto given = ReplyFile::read(same.fd(), std::size_t(size), likely);
    ASSERT_TRUE(given);
    EXPECT_EQ(given->view().data(), likely.view().data()) << "the likely reply itself, no copy";

    struct Row {
        const char* name;
        // Where the file differs from the likely reply; none: it is shorter by a byte.
        std::optional<qsizetype> at;
    };
    const Row rows[] = {
        {"first byte", 1},
        {"first byte of a later slice", slice * 3},
        {"inside a later slice", slice * 3 + 17},
        {"last byte", size - 2},
        {"shorter", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray other = json;
        if (row.at) {
            other[*row.at] = other[*row.at] == 'x' ? 'y' : 'x';
        } else {
            other.chop(2);
            other.append('"');
        }
        MemoryFile file(other);
        const auto bytes = ReplyFile::read(file.fd(), std::size_t(size), likely);
        ASSERT_TRUE(bytes);
        EXPECT_NE(bytes->view().data(), likely.view().data());
        EXPECT_EQ(bytes->toByteArray(), other);
        expectZeroedRoomBehind(*bytes);
        EXPECT_NO_THROW(JsonDocument::check(bytes->view(), bytes->readablePadding()));
    }

    // A likely reply of another size is no help: the file is read as it is.
    MemoryFile longer(json + " ");
    const auto read = ReplyFile::read(longer.fd(), std::size_t(size + 1), likely);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->toByteArray(), json + " ");
}

TEST(ReplyFile, AChangedReplyTakesTheRoomOfALikelyOneThatNothingElseHolds)
{
    const auto size = qsizetype(ReplyFile::readInParts) * 5 + 3;
    const QByteArray json = jsonOfSize(size);
    QByteArray changed = json;
    changed[size / 2] = changed[size / 2] == 'x' ? 'y' : 'x';
    const QByteArray grown = json.left(size - 1) + "abc\"";
    const QByteArray shrunk = json.left(size - 9) + "\"";

    struct Row {
        const char* name;
        const QByteArray& next;
        // Whether a copy of the likely reply is still held elsewhere.
        bool shared;
        // Whether the room is known to hold the next reply where it lies; growing may move it.
        bool inPlace;
    };
    const Row rows[] = {
        {"changed in the middle", changed, false, true},
        {"shorter", shrunk, false, true},
        {"longer", grown, false, false},
        {"changed in the middle, a copy held", changed, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto likely = ReplyFile::read(MemoryFile(json).fd(), std::size_t(size));
        ASSERT_TRUE(likely);
        const char* const room = likely->view().data();
        const auto likelyID = likely->id();
        std::optional<Bytes> copy;
        if (row.shared)
            copy = likely;
        MemoryFile file(row.next);
        const auto next = ReplyFile::read(file.fd(), std::size_t(row.next.size()), std::move(*likely));
        ASSERT_TRUE(next);
        EXPECT_EQ(next->toByteArray(), row.next);
        EXPECT_NE(next->id(), likelyID) << "new bytes tell themselves apart from the reply before";
        expectZeroedRoomBehind(*next);
        EXPECT_NO_THROW(JsonDocument::check(next->view(), next->readablePadding()));
        if (row.inPlace) {
            EXPECT_EQ(next->view().data(), room) << "a second reply-sized array was made";
        }
        if (row.shared) {
            EXPECT_NE(next->view().data(), room);
            EXPECT_EQ(copy->toByteArray(), json) << "bytes another copy holds were written over";
        }
    }

    // A reply that grows a little at each read keeps to its room after the first growth.
    auto reply = ReplyFile::read(MemoryFile(json).fd(), std::size_t(size));
    reply = ReplyFile::read(MemoryFile(grown).fd(), std::size_t(grown.size()), std::move(*reply));
    ASSERT_TRUE(reply);
    const char* const room = reply->view().data();
    const QByteArray again = grown.left(grown.size() - 1) + "def\"";
    reply = ReplyFile::read(MemoryFile(again).fd(), std::size_t(again.size()), std::move(*reply));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->toByteArray(), again);
    EXPECT_EQ(reply->view().data(), room);

    // A reply that shrank to a third does not keep the room of the long one.
    const QByteArray third = json.left(size / 3 - 1) + "\"";
    reply = ReplyFile::read(MemoryFile(third).fd(), std::size_t(third.size()), std::move(*reply));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->toByteArray(), third);
    expectZeroedRoomBehind(*reply);
    EXPECT_LT(reply->readablePadding(), reply->size());
}

TEST(KeptReplyFile, TheSameSealedFileSentAgainGivesTheKeptReplyWithoutARead)
{
    const auto size = qsizetype(ReplyFile::readInParts) * 3 + 1;
    const QByteArray json = jsonOfSize(size);
    MemoryFile file(json);
    KeptReplyFile kept;
    const auto first = kept.read(file.fd(), std::size_t(size), std::nullopt);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->toByteArray(), json);

    // The same file opened for writing only: any read of it fails, so a reply can only come
    // from what was kept.
    const int unreadable =
        ::open(("/proc/self/fd/" + std::to_string(file.fd())).c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(unreadable, 0);
    ASSERT_FALSE(ReplyFile::read(unreadable, std::size_t(size)));
    const auto again = kept.read(unreadable, std::size_t(size), first);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->view().data(), first->view().data());

    // Only the reply read from the kept file stands for it, not another with equal bytes.
    const Bytes equal(QByteArray(first->view().data(), size));
    EXPECT_FALSE(kept.read(unreadable, std::size_t(size), equal));
    EXPECT_FALSE(kept.holdsFile()) << "a file that could not be read is not kept";
    ::close(unreadable);
}

TEST(KeptReplyFile, AFileThatMayChangeOrIsAnotherIsReadAndCompared)
{
    const auto size = qsizetype(ReplyFile::compareSlice) * 3 + 5;
    const QByteArray json = jsonOfSize(size);
    QByteArray changed = json;
    changed[size / 2] = changed[size / 2] == 'x' ? 'y' : 'x';

    struct Row {
        const char* name;
        // The seals of the first file; the file that follows is that one changed in place, then
        // given `sealedLater`, or another file holding `next`.
        int seals;
        bool sameFile;
        const QByteArray& next;
        int sealedLater = 0;
    };
    const Row rows[] = {
        {"the same file, unsealed, changed in place", 0, true, changed},
        {"the same file, sealed against all but writing, changed in place", F_SEAL_SHRINK | F_SEAL_GROW, true,
         changed},
        {"the same file, unsealed, changed in place and sealed after", 0, true, changed, allSeals},
        {"the same file, unsealed, sealed after unchanged", 0, true, json, allSeals},
        {"another sealed file with the same bytes", allSeals, false, json},
        {"another sealed file with other bytes", allSeals, false, changed},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MemoryFile first(json, row.seals);
        KeptReplyFile kept;
        const auto reply = kept.read(first.fd(), std::size_t(size), std::nullopt);
        ASSERT_TRUE(reply);
        std::optional<MemoryFile> other;
        if (row.sameFile) {
            ASSERT_EQ(::pwrite(first.fd(), row.next.constData(), std::size_t(size), 0), size);
            if (row.sealedLater != 0) {
                ASSERT_EQ(::fcntl(first.fd(), F_ADD_SEALS, row.sealedLater), 0);
            }
        } else {
            other.emplace(row.next);
        }
        const auto next = kept.read(row.sameFile ? first.fd() : other->fd(), std::size_t(size), reply);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->toByteArray(), row.next);
        EXPECT_EQ(next->view().data() == reply->view().data(), row.next == json)
            << "equal bytes give the kept reply itself, other bytes an array of their own";
        expectZeroedRoomBehind(*next);
    }
}
