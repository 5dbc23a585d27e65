#pragma once
// SharedLine: a line of text that is never changed in place, so that every
// copy of it can hold the same bytes. The bytes live in a block with a count
// of the lines that refer to it; the block is freed with the last of them.
//
// A line made from a string gets a block of its own (one allocation, as a
// string copy would take). A file read at once is one block, and its lines are
// pieces of it (Piece): the line store and the records read from a line then
// hold the same bytes, without a copy or an allocation per line. A copy counts
// one more holder, atomically, so lines may be copied and dropped on any
// thread; the text itself is only ever read.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

class SharedLine {
public:
    SharedLine() noexcept = default;
    // A copy of text in a block of its own; an empty text takes no block.
    SharedLine(std::string_view text)
    {
        Adopt(NewBlock(text.size()), text.size(), [text](char* to) {
            std::memcpy(to, text.data(), text.size());
            return text.size();
        });
    }
    SharedLine(const std::string& text) : SharedLine(std::string_view(text)) {}
    SharedLine(const char* text) : SharedLine(std::string_view(text)) {}

    // A block of capacity bytes that fill writes, returning how many it wrote
    // (at most capacity); the line is those bytes. Large blocks are asked of
    // the system in huge pages where it offers them.
    template <class Fill>
    static SharedLine Filled(std::size_t capacity, Fill fill)
    {
        SharedLine line;
        line.Adopt(NewBlock(capacity), capacity, fill);
        return line;
    }

    SharedLine(const SharedLine& other) noexcept : block_(other.block_), offset_(other.offset_), size_(other.size_)
    {
        if (block_) block_->holders.fetch_add(1, std::memory_order_relaxed);
    }
    SharedLine(SharedLine&& other) noexcept
        : block_(std::exchange(other.block_, nullptr)), offset_(std::exchange(other.offset_, 0)),
          size_(std::exchange(other.size_, 0))
    {
    }
    SharedLine& operator=(const SharedLine& other) noexcept
    {
        SharedLine copy(other);
        Swap(copy);
        return *this;
    }
    SharedLine& operator=(SharedLine&& other) noexcept
    {
        SharedLine taken(std::move(other));
        Swap(taken);
        return *this;
    }
    ~SharedLine() { Release(block_); }

    // The part of this line that piece views (piece must lie within
    // view()): a line that shares this one's block.
    SharedLine Piece(std::string_view piece) const noexcept
    {
        SharedLine line;
        if (piece.empty()) return line;
        line.block_ = block_;
        line.offset_ = offset_ + static_cast<std::uint32_t>(piece.data() - data());
        line.size_ = static_cast<std::uint32_t>(piece.size());
        block_->holders.fetch_add(1, std::memory_order_relaxed);
        return line;
    }

    const char* data() const noexcept { return block_ ? block_->Text() + offset_ : ""; }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    std::string_view view() const noexcept { return {data(), size_}; }
    // The block the text lies in, as an identity (null for none): pieces of one
    // block have the same one while any line holds that block.
    const void* BlockId() const noexcept { return block_; }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(view()); }

    friend bool operator==(const SharedLine& a, const SharedLine& b) noexcept
    {
        // Two pieces of one block at one place are the same text unread.
        if (a.block_ == b.block_ && a.offset_ == b.offset_) return a.size_ == b.size_;
        return a.view() == b.view();
    }
    friend bool operator==(const SharedLine& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const SharedLine& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const SharedLine& a, const char* b) noexcept { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const SharedLine& line) { return out << line.view(); }

private:
    struct Block {
        std::atomic<std::size_t> holders{1};
        bool huge = false;
        char* Text() noexcept { return reinterpret_cast<char*>(this + 1); }
    };
    static constexpr std::size_t kHugeBytes = std::size_t(2) << 20;

    // A block for capacity bytes; null for none.
    static Block* NewBlock(std::size_t capacity);
    static void Release(Block* block) noexcept;

    template <class Fill>
    void Adopt(Block* block, std::size_t capacity, Fill&& fill)
    {
        if (!block) return;
        std::size_t written = 0;
        try {
            written = fill(block->Text());
        } catch (...) {
            Release(block);
            throw;
        }
        if (written == 0 || written > capacity) {
            Release(block);
            return;
        }
        block_ = block;
        offset_ = 0;
        size_ = static_cast<std::uint32_t>(written);
    }

    void Swap(SharedLine& other) noexcept
    {
        std::swap(block_, other.block_);
        std::swap(offset_, other.offset_);
        std::swap(size_, other.size_);
    }

    Block* block_ = nullptr;
    std::uint32_t offset_ = 0;
    std::uint32_t size_ = 0;
};

#include <cstdlib>
#ifdef __linux__
#include <sys/mman.h>
#endif

inline SharedLine::Block* SharedLine::NewBlock(std::size_t capacity)
{
    if (capacity == 0) return nullptr;
    // Offsets and sizes are 32-bit; model files are refused far below that.
    if (capacity > 0xFFFFFFFFu) throw std::length_error("SharedLine: text too long");
    const std::size_t bytes = sizeof(Block) + capacity;
    if (bytes < kHugeBytes) return new (::operator new(bytes)) Block;
    void* memory = std::aligned_alloc(kHugeBytes, (bytes + kHugeBytes - 1) / kHugeBytes * kHugeBytes);
    if (!memory) throw std::bad_alloc();
#ifdef __linux__
    madvise(memory, (bytes + kHugeBytes - 1) / kHugeBytes * kHugeBytes, MADV_HUGEPAGE); // advice only
#endif
    Block* block = new (memory) Block;
    block->huge = true;
    return block;
}

inline void SharedLine::Release(Block* block) noexcept
{
    if (!block || block->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    const bool huge = block->huge;
    block->~Block();
    if (huge)
        std::free(block);
    else
        ::operator delete(block);
}
