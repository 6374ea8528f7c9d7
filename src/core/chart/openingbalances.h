#pragma once

#include "session/result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vorlanta {

struct Session;

// An account as the opening balance window lists and edits it.
struct OpeningAccount
{
    qint64 code = 0;
    qint64 subcode = 0;
    QString subName;
    QString name;
    QString title;
    QString actype;
    double openingDr = 0;
    double openingCr = 0;
    double qty = 0;
    double prate = 0;
    QString unit;
    double smallUnitNo = 0;
};

// The opening balances of a book: entered per balance-sheet account (Acc.Opening_Dr and
// Opening_Cr), then applied as the opening voucher (number 1, serial "00001"), one line per
// 'BS' account. Applying again rewrites the same lines, so it can follow corrections.
class OpeningBalances
{
public:
    struct Totals
    {
        double debit = 0;
        double credit = 0;
        bool any = false; // false: no row or null sums
    };

    explicit OpeningBalances(Session &session);

    // "Look In": the non-stock 'BS' sub-ledgers and ";a}" (all) as the last entry.
    QStringList lookInNames() const;
    static QString allSubLedgers() { return QStringLiteral(";a}"); }
    // Non-stock 'BS' accounts by name, of one sub-ledger or of all.
    QList<OpeningAccount> accounts(const QString &lookIn = {}) const;
    // Accounts whose name begins with the trimmed text, ignoring case.
    QList<OpeningAccount> search(const QString &text, const QString &lookIn = {}) const;
    // The search box refuses ' and [: "Do not use the symbol ' or "."
    static Outcome checkSearchText(const QString &text);
    static QString countLabel(int count)
    {
        return QString::number(count) + QStringLiteral(" Record(s)");
    }

    // Selecting an account in the list.
    Outcome select(qint64 code);
    const std::optional<OpeningAccount> &selected() const { return mSelected; }
    // Only a super user may change a selected account, once per selection.
    bool updateEnabled() const;
    // While one amount is above 0 the other box is disabled.
    bool debitEnabled() const { return !(mCredit > 0); }
    bool creditEnabled() const { return !(mDebit > 0); }
    double debit() const { return mDebit; }
    double credit() const { return mCredit; }
    void setDebit(double amount) { mDebit = amount; }
    void setCredit(double amount) { mCredit = amount; }
    // Writes the selected account's opening amounts.
    Outcome update();
    // Amounts typed for the selected account that differ from its stored ones and were not
    // written: closing the window asks before they are lost.
    bool hasUnsavedAmounts() const;

    // Sum of the opening amounts of every account, whatever its type.
    Result<Totals> totals() const;
    // "100.00 Dr", "100.00 Cr", "0.00 Nill".
    static QString differenceText(const Totals &totals);
    // What the window's label shows: "0.00 Cr" until an account has been selected.
    QString differenceLabel() const;

    // The checks before the confirmation question, in order.
    Outcome checkApply() const;
    static QString confirmQuestion()
    {
        return QStringLiteral("Are you sure to set Opening Balance ?");
    }
    static QString progressCaption(int percent);
    // Writes or updates one opening line per 'BS' account dated `date`, as one transaction;
    // the date becomes the working date.
    Outcome apply(const QString &date, const std::function<void(int)> &progress = {});

    // Sets the opening amounts of the given accounts and applies them, as one transaction:
    // a refusal leaves the book as it was.
    struct Entry
    {
        qint64 code = 0;
        double debit = 0;
        double credit = 0;
    };
    Outcome setAndApply(const QList<Entry> &entries, const QString &date);

    void setWorkingDateSink(std::function<void(const QString &)> sink)
    {
        mWorkingDateSink = std::move(sink);
    }

    static QString narration() { return QStringLiteral(";Ú? df}Hbft ;f/]sf]"); }

private:
    Outcome checkTotals(const Totals &t) const;
    Outcome writeRows(const QString &date);

    Session &mSession;
    std::optional<OpeningAccount> mSelected;
    bool mEverSelected = false;
    bool mUpdatedSinceSelection = false;
    double mDebit = 0;
    double mCredit = 0;
    std::function<void(const QString &)> mWorkingDateSink;
};

} // namespace vorlanta
