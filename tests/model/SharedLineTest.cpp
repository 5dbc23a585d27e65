/*
 * Exercises a text handle whose copies and pieces point into one shared block of bytes instead of
 * duplicating them. The tests compare data pointers to prove the sharing, then let the original
 * holder go out of scope and read the text through the holders that remain. They also cover
 * comparison by content, blocks filled by a callback, and many threads taking and dropping pieces
 * of one block at once.
 */
#include "model/SharedLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

TEST(SharedLine, CopiesAndPiecesShareTheBytesAndOutliveTheBlocksOtherHolders)
{
    SharedLine piece;
    SharedLine copy;
    {
        // The first line and its CR LF take 12 bytes, so Member starts at offset 12. M1 lies 9
        // bytes further on, at offset 21 of the same block.
        const SharedLine text("Joint = 1;\r\nMember = M1;");
        piece = text.Piece(text.view().substr(12));
        copy = piece;
        EXPECT_EQ(piece.data(), text.data() + 12);
        EXPECT_EQ(copy.data(), piece.data());
        // A piece of a piece is a piece of the same block.
        const SharedLine label = piece.Piece(piece.view().substr(9, 2));
        EXPECT_EQ(label.data(), text.data() + 21);
        EXPECT_EQ(label, "M1");
    }
    EXPECT_EQ(piece, "Member = M1;");
    EXPECT_EQ(copy.str(), "Member = M1;");
    SharedLine moved(std::move(copy));
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(moved, piece);
    moved = "Joint = 2;";
    EXPECT_EQ(moved, std::string("Joint = 2;"));
    EXPECT_EQ(piece, "Member = M1;");
    const SharedLine& same = piece;
    // By now text, copy and moved have let go of the block, so releasing it before taking it again
    // would free the bytes being assigned.
    piece = same; // the last holder assigned to itself
    EXPECT_EQ(piece, "Member = M1;");
}

TEST(SharedLine, LinesCompareByTheirText)
{
    const SharedLine text("abcabc");
    const SharedLine first = text.Piece(text.view().substr(0, 3));
    const SharedLine second = text.Piece(text.view().substr(3, 3));
    const SharedLine longer = text.Piece(text.view().substr(0, 4));
    EXPECT_EQ(first, second);          // the same text at two places
    EXPECT_EQ(first, SharedLine("abc")); // and in a block of its own
    EXPECT_FALSE(first == longer);     // one place, two lengths
    EXPECT_FALSE(first == SharedLine("abd"));
    EXPECT_TRUE(SharedLine() == SharedLine(""));
    EXPECT_TRUE(SharedLine().empty());
    EXPECT_TRUE(text.Piece(text.view().substr(2, 0)).empty());
    EXPECT_EQ(SharedLine().view(), std::string_view());
    EXPECT_EQ(SharedLine().str(), "");
}

TEST(SharedLine, FilledKeepsWhatTheFillWrote)
{
    // The first argument is room for 10 bytes, and the callback's return value sets the length, so
    // the six unwritten bytes are not part of the text.
    const SharedLine part = SharedLine::Filled(10, [](char* to) {
        std::memcpy(to, "1234", 4);
        return std::size_t(4);
    });
    EXPECT_EQ(part, "1234");
    EXPECT_TRUE(SharedLine::Filled(10, [](char*) { return std::size_t(0); }).empty());
    bool called = false;
    EXPECT_TRUE(SharedLine::Filled(0, [&called](char*) { called = true; return std::size_t(0); }).empty());
    EXPECT_FALSE(called);
    EXPECT_THROW(SharedLine::Filled(10, [](char*) -> std::size_t { throw std::runtime_error("read"); }),
                 std::runtime_error);
    // A block of several megabytes (asked for in huge pages) reads back whole.
    const std::size_t size = (std::size_t(5) << 20) + 3;
    const SharedLine large = SharedLine::Filled(size, [&](char* to) {
        for (std::size_t i = 0; i < size; ++i) to[i] = static_cast<char>('a' + i % 26);
        return size;
    });
    ASSERT_EQ(large.size(), size);
    // With size 5242883, the last three positions leave remainders 6, 7 and 8 after division by
    // 26, so the block must end in "ghi".
    EXPECT_EQ(large.view().substr(size - 3), std::string(1, static_cast<char>('a' + (size - 3) % 26)) +
                                                 static_cast<char>('a' + (size - 2) % 26) +
                                                 static_cast<char>('a' + (size - 1) % 26));
    const SharedLine tail = large.Piece(large.view().substr(size - 2));
    EXPECT_EQ(tail.data(), large.data() + size - 2);
}

TEST(SharedLine, CopiesOnManyThreadsKeepTheBlockForTheLastHolder)
{
    // The slots exist before the threads start and thread t writes only kept[t], so the vector
    // itself needs no lock.
    std::vector<SharedLine> kept(8);
    {
        const SharedLine text("Member = M1; JtA = 1; JtB = 2;");
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < kept.size(); ++t) {
            threads.emplace_back([&text, &kept, t] {
                std::vector<SharedLine> copies;
                for (int i = 0; i < 20000; ++i) copies.push_back(text.Piece(text.view().substr(t, 6)));
                kept[t] = copies.back();
            });
        }
        // The threads use text by reference, so they must finish before the scope ends and
        // destroys it.
        for (std::thread& thread : threads) thread.join();
    }
    for (std::size_t t = 0; t < kept.size(); ++t)
        EXPECT_EQ(kept[t], std::string("Member = M1; JtA = 1; JtB = 2;").substr(t, 6));
}
