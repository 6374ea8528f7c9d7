#pragma once

#include "outcome.h"

#include <utility>

namespace vorlanta {

// A value, or the outcome that says why there is none: the one way a core operation that
// yields something also fails.
//
//     const auto n = store.nextVoucherNumber();
//     if (!n) return n.outcome();
//     use(*n);
template <typename T> class Result
{
public:
    Result(T value) : mValue(std::move(value)) {}
    Result(Outcome failure) : mOutcome(std::move(failure)) { mOutcome.ok = false; }

    explicit operator bool() const { return mOutcome.ok; }
    const T &operator*() const { return mValue; }
    const T *operator->() const { return &mValue; }
    const T &value() const { return mValue; }
    // The value to move out of a result the caller keeps (a whole report table):
    //     ReportTable table = std::move(*built);
    T &operator*() { return mValue; }
    T *operator->() { return &mValue; }
    // The value, or `fallback` when the operation failed.
    T valueOr(T fallback) const { return mOutcome.ok ? mValue : std::move(fallback); }
    const Outcome &outcome() const { return mOutcome; }

private:
    T mValue{};
    Outcome mOutcome;
};

} // namespace vorlanta
