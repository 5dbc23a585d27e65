#pragma once
// CWorkingPtr: an owning pointer to data that generation or the analysis builds
// for one record (connected-member lists, force records, limit curves). A copy
// of a record is a copy of its input fields only, so copying a CWorkingPtr gives
// a null pointer: the copy builds its own working data and never shares or
// frees the original's.

#include <memory>
#include <utility>

template <class T>
class CWorkingPtr {
public:
    CWorkingPtr() = default;
    CWorkingPtr(const CWorkingPtr&) {}
    CWorkingPtr& operator=(const CWorkingPtr& other)
    {
        if (this != &other) ptr_.reset();
        return *this;
    }
    CWorkingPtr(CWorkingPtr&&) noexcept = default;
    CWorkingPtr& operator=(CWorkingPtr&&) noexcept = default;

    T* get() const { return ptr_.get(); }
    T* operator->() const { return ptr_.get(); }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return static_cast<bool>(ptr_); }

    // Creates the data when there is none yet and returns it.
    T& Ensure()
    {
        if (!ptr_) ptr_ = std::make_unique<T>();
        return *ptr_;
    }
    void reset() { ptr_.reset(); }
    void reset(std::unique_ptr<T> p) { ptr_ = std::move(p); }

private:
    std::unique_ptr<T> ptr_;
};
