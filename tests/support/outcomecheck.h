#pragma once

// Checks of core calls that return an Outcome or a Result: a failure prints its message.

#include "session/outcome.h"
#include "session/result.h"

#include <QTest>

namespace vorlanta::test {

inline QByteArray failureText(const Outcome &outcome)
{
    return outcome.message.toLocal8Bit();
}
template <typename T> QByteArray failureText(const Result<T> &result)
{
    return failureText(result.outcome());
}

// For the helpers that report in a text: true on success, else false with the message in
// *error.
inline bool succeeded(const Outcome &outcome, QString *error)
{
    if (!outcome && error) *error = outcome.message;
    return outcome.ok;
}

} // namespace vorlanta::test

// QVERIFY for an Outcome or a Result, with the failure's message.
#define QVERIFY_OK(expression)                                                                     \
    do {                                                                                           \
        const auto &checked_ = (expression);                                                       \
        QVERIFY2(static_cast<bool>(checked_),                                                      \
                 ::vorlanta::test::failureText(checked_).constData());                             \
    } while (false)

// QVERIFY_OK for a Result, then its value into `target`.
#define QVERIFY_TAKE(target, expression)                                                           \
    do {                                                                                           \
        auto taken_ = (expression);                                                                \
        QVERIFY2(static_cast<bool>(taken_), ::vorlanta::test::failureText(taken_).constData());    \
        target = std::move(*taken_);                                                               \
    } while (false)
