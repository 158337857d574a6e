#pragma once

#include <cassert>
#include <optional>
#include <type_traits>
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

// A value or an error, by default an errno code; the caller must look at it before using the
// value. A richer error (a reason with a text to show) takes the place of the code.
template <class T, class E = int>
class [[nodiscard]] Result {
    static constexpr bool kErrno = std::is_same_v<E, int>;

public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status status) requires kErrno : error_(status.error()) { assert(!status.ok()); }
    Result(E error) requires(!kErrno) : error_(std::move(error)) {}
    static Result Error(int code) requires kErrno { return Result(Status::Error(code)); }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    std::conditional_t<kErrno, int, const E&> error() const { return error_; }
    Status status() const requires kErrno { return ok() ? Status::Ok() : Status::Error(error_); }

    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }

private:
    std::optional<T> value_;
    E error_{};
};

}  // namespace hx
