#pragma once

#include "session/outcome.h"
#include "session/result.h"

#include <QtGlobal>
#include <functional>

namespace vorlanta {

struct Session;

// Fills an empty book with a cooperative's year: a chart under the default skeleton (income
// and expenditure ledgers, bank and cash accounts, members' loan and savings accounts, fixed
// assets, a few stock items), applied opening balances, and Journal-A and Journal-B vouchers
// spread over the fiscal year with cheques, bill numbers and narrations. The same seed gives
// the same book. Everything is written as one transaction; the vouchers go in bulk but keep
// every rule a saved voucher keeps (balanced at two decimals, one serial per voucher, serials
// consecutive per series, numbers growing with the dates).
class DemoBook
{
public:
    struct Options
    {
        qint64 vouchers = 2000;
        quint64 seed = 1;
    };
    // What a fill wrote.
    struct Filled
    {
        qint64 accounts = 0;
        qint64 vouchers = 0;
        qint64 lines = 0; // voucher lines, the opening voucher left out
    };

    // The session's book must be open (with the default chart seeded) and hold no voucher
    // lines; session.fiscalYear ("8182") decides the dates.
    explicit DemoBook(Session &session);

    // `progress` is told the number of vouchers written so far now and then.
    Result<Filled> fill(const Options &options, const std::function<void(qint64)> &progress = {});

private:
    Session &mSession;
};

} // namespace vorlanta
