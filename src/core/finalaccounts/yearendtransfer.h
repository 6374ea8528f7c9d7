#pragma once

#include "session/outcome.h"
#include "session/result.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

namespace vorlanta {

class Book;

// Carries a closed year into the next year's empty book: the chart is copied, every account's
// opening fields are reset and then filled from the source's closing balances (Transfer_Ac)
// and closing stock (Transfer_Stock), and the year's surplus or deficit is added to the
// savings fund account "art sf]if". The destination is written in one transaction, so a
// failure or an interruption leaves it exactly as it was.
class YearEndTransfer
{
public:
    // Stage texts of the status bar (stored Nepali forms).
    static constexpr QStringView kStageChart = u"n]h/÷vftfM ";
    static constexpr QStringView kStageBalances = u";Ú? df}HbftM ";
    static constexpr QStringView kStageFund = u"clws÷GoÒg vftfM ";
    // The account that receives the year's result.
    static constexpr QStringView kSavingsFund = u"art sf]if";

    // Stage, rows handled so far and the work count.
    using Progress = std::function<void(QStringView stage, qint64 done, qint64 total)>;

    struct Summary
    {
        qint64 chartRows = 0;           // rows of the four chart tables copied
        qint64 accounts = 0;            // of which accounts
        qint64 balances = 0;            // accounts given a closing balance
        qint64 stockItems = 0;          // accounts given closing stock
        double trading = 0;             // gross (trading) result of the year
        double incomeExpenditure = 0;   // income less expenditure, as the income statement shows
        double result = 0;              // trading + incomeExpenditure: positive a surplus
        std::optional<qint64> fundCode; // the savings fund account it went to
        QString warning;                // the result could not be carried (no savings fund account)
        double openingDebit = 0;        // totals of the destination's opening amounts afterwards
        double openingCredit = 0;
    };

    YearEndTransfer(Book &source, Book &destination);

    // What opening the transfer window does: counts the work (rows of the four chart tables,
    // of Transfer_Ac and of Transfer_Stock in the source). Fails when a table or query is
    // missing or the two are the same book.
    Outcome prepare();
    qint64 workCount() const { return mWork; }

    // The whole transfer. Refuses a destination that already holds voucher lines, as its
    // chart would be replaced under them.
    Result<Summary> run(const Progress &progress = {});

    // The year's net result over the whole source book (positive: surplus): the trading
    // result plus income less expenditure. Rebuilds the source's "Closing Stock".
    struct NetResult
    {
        double trading = 0;           // gross (trading) result
        double incomeExpenditure = 0; // income less expenditure
        double result = 0;            // their sum
    };
    Result<NetResult> GPTrans();

    // "n]h/÷vftfM 45k|ltzt ;lsof]=" style status text; the fund stage has " k|ltzt".
    static QString statusText(QStringView stage, int percent);
    static int percent(qint64 done, qint64 total);
    // Shown when the destination has no savings fund account.
    static QString fundMissingMessage(double result);

private:
    Outcome copyChart(qint64 &done, Summary &r, const Progress &progress);
    Outcome carryBalances(qint64 &done, Summary &r, const Progress &progress);
    Outcome carryStock(qint64 &done, Summary &r, const Progress &progress);
    Outcome carryResult(Summary &r);

    Book &mSource;
    Book &mDestination;
    qint64 mWork = 0;
};

} // namespace vorlanta
