#include "TarvelockCore/Text.h"
#include "TarvelockCore/TextArena.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tarvelock;

// A borrowed text reads the arena's bytes; copying it makes a text that owns its own, so the
// copy outlives the arena; moving keeps what the text was.
TEST(Text, CopiesOwnTheirBytesAndMovesKeepThem)
{
    auto arena = std::make_unique<TextArena>();
    const std::string source = "a text of the arena";
    Text borrowed = Text::borrowing(arena->keep(source));
    EXPECT_NE(borrowed.data(), source.data());
    const Text copy = borrowed;
    EXPECT_NE(copy.data(), borrowed.data());
    const char* const kept = borrowed.data();
    Text moved = std::move(borrowed);
    EXPECT_EQ(moved.data(), kept);
    EXPECT_TRUE(borrowed.empty());
    Text assigned;
    assigned = moved;
    assigned = assigned;
    arena.reset();
    EXPECT_EQ(copy, source);
    EXPECT_EQ(assigned, "a text of the arena");
}

TEST(Text, ComparesByItsBytes)
{
    const Text empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty, "");
    EXPECT_EQ(empty.view(), std::string_view());
    const Text nul(std::string_view("a\0b", 3));
    EXPECT_EQ(nul.size(), 3u);
    EXPECT_EQ(nul, std::string("a\0b", 3));
    EXPECT_FALSE(nul == "a");
    EXPECT_LT(Text("alpha"), Text("beta"));
    EXPECT_EQ(Text(std::string("same")), Text("same"));
}

// Texts of every size stay intact while the arena grows, including ones larger than a block.
TEST(TextArena, KeepsEveryTextIntactAsItGrows)
{
    TextArena arena;
    std::vector<std::string> sources;
    std::vector<std::string_view> kept;
    for (std::size_t i = 0; i < 5000; ++i) {
        const std::size_t size = i % 97 == 0 ? 300'000 + i : i % 41;
        sources.push_back(std::string(size, char('a' + i % 26)) + std::to_string(i));
        kept.push_back(arena.keep(sources.back()));
    }
    for (std::size_t i = 0; i < sources.size(); ++i)
        ASSERT_EQ(kept[i], sources[i]) << i;
    EXPECT_GE(arena.capacity(), std::size_t(5000 / 97) * 300'000);
    // A copy is storage of its own, empty until it keeps something.
    const TextArena copy = arena;
    EXPECT_EQ(copy.capacity(), 0u);
    EXPECT_TRUE(copy == arena);
}
