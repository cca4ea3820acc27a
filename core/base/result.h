// What a reader, a codec or a file operation gives back: its value, or an
// error that says what is wrong and where. The caller decides what the player
// is told. (std::expected is not in this compiler's library.)
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace acesup {

// The usual error: what is wrong, and where (a line, an offset, an entry,
// a file); `where` is empty when the place says nothing more.
struct Error {
    std::string what;
    std::string where;

    // "where: what", or what alone.
    std::string message() const { return where.empty() ? what : where + ": " + what; }
    bool operator==(const Error&) const = default;
};

// Marks an error where the value type could also take it, and reads well at
// a return: `return Failure{Error{"no such pile", "entry 2"}};`.
template <class E>
struct Failure {
    E error;
};
template <class E>
Failure(E) -> Failure<E>;

template <class T, class E = Error>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(E error) requires(!std::is_convertible_v<E, T>) : state_(std::in_place_index<1>, std::move(error)) {}
    template <class F>
    Result(Failure<F> failure) : state_(std::in_place_index<1>, E(std::move(failure.error)))
    {
    }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Only when !ok().
    const E& error() const { return std::get<1>(state_); }

    T valueOr(T fallback) const& { return ok() ? value() : std::move(fallback); }

private:
    std::variant<T, E> state_;
};

// An operation that gives nothing back but may fail.
template <class E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(E error) : error_(std::move(error)) {}
    template <class F>
    Result(Failure<F> failure) : error_(E(std::move(failure.error)))
    {
    }

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    // Only when !ok().
    const E& error() const { return *error_; }

private:
    std::optional<E> error_;
};

using Status = Result<void>;

}  // namespace acesup
