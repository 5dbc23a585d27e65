#pragma once
// The model numbers its records from 1: slot 0 stays empty and an index of 0
// means "none". CModelArray owns its elements; Get returns a borrowed pointer,
// null out of range, so callers never index past the end.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class CModelArray {
public:
    CModelArray() { items_.emplace_back(); }

    int Count() const { return static_cast<int>(items_.size()) - 1; }
    bool IsEmpty() const { return Count() == 0; }

    T* Get(int i) const
    {
        if (i < 1 || i > Count()) return nullptr;
        return items_[static_cast<std::size_t>(i)].get();
    }
    T* operator[](int i) const { return Get(i); }
    T* Last() const { return Get(Count()); }

    // Appends and returns the new element's index.
    int Add(std::unique_ptr<T> item)
    {
        items_.push_back(std::move(item));
        return Count();
    }
    template <class... Args>
    T* Emplace(Args&&... args)
    {
        items_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return items_.back().get();
    }
    // Inserts so that the element gets index i (1..Count()+1).
    void InsertAt(int i, std::unique_ptr<T> item)
    {
        if (i < 1) i = 1;
        if (i > Count() + 1) i = Count() + 1;
        items_.insert(items_.begin() + i, std::move(item));
    }
    std::unique_ptr<T> RemoveAt(int i)
    {
        if (i < 1 || i > Count()) return nullptr;
        std::unique_ptr<T> out = std::move(items_[static_cast<std::size_t>(i)]);
        items_.erase(items_.begin() + i);
        return out;
    }
    void Clear()
    {
        items_.clear();
        items_.emplace_back();
    }
    void Reserve(int n) { items_.reserve(static_cast<std::size_t>(n) + 1); }

    // Range over the elements 1..Count().
    auto begin() const { return items_.begin() + 1; }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<T>> items_;
};
