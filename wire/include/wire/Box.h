#pragma once

// Holds a record that may contain a record of its own kind (a message whose
// "data" repeats the message shape). A struct cannot hold itself by value, so
// the inner one lives on the heap; copies are deep, so a Box behaves like the
// plain value it stands for. An empty Box is an absent key on the wire.

#include <memory>

namespace wire {

template <class T>
class Box {
public:
    Box() = default;
    Box(const Box& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    Box(Box&&) noexcept = default;
    Box& operator=(const Box& other) {
        if (this != &other)
            value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        return *this;
    }
    Box& operator=(Box&&) noexcept = default;
    ~Box() = default;

    bool has_value() const { return value_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    T& emplace() {
        value_ = std::make_unique<T>();
        return *value_;
    }
    void reset() { value_.reset(); }

    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return value_.get(); }
    const T* operator->() const { return value_.get(); }

    friend bool operator==(const Box& a, const Box& b) {
        if (!a.has_value() || !b.has_value())
            return a.has_value() == b.has_value();
        return *a == *b;
    }

private:
    std::unique_ptr<T> value_;
};

}  // namespace wire
