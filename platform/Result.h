#pragma once

#include <cassert>
#include <optional>
#include <utility>

namespace hx {

// Outcome of an operation that has no value: 0 or an errno code.
class [[nodiscard]] Status {
public:
    Status() = default;
    static Status Ok() { return Status(); }
    static Status Error(int code) { return Status(code); }

    bool ok() const { return code_ == 0; }
    explicit operator bool() const { return ok(); }
    int error() const { return code_; }

private:
    explicit Status(int code) : code_(code) {}
    int code_ = 0;
};

// A value or an errno code; the caller must look at it before using the value.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status status) : code_(status.error()) { assert(!status.ok()); }
    static Result Error(int code) { return Result(Status::Error(code)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    int error() const { return code_; }
    Status status() const { return ok() ? Status::Ok() : Status::Error(code_); }

    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }

private:
    std::optional<T> value_;
    int code_ = 0;
};

}  // namespace hx
