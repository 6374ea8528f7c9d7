/*
 * Imports vouchers and opening balances from CSV files into the book of one company and year. Both
 * imports check and drop the header record, open a session and resolve accounts through an
 * AccountIndex read once. Vouchers are built from runs of neighbouring lines and saved one at a
 * time through a VoucherBatch, all inside one WriteTransaction that the first refusal rolls back.
 * Openings need no transaction here: the entries are gathered and checked first, then handed to
 * OpeningBalances in a single call.
 */
#include "booksession.h"
#include "csvfile.h"
#include "imports.h"
#include "progressline.h"

#include "calendar/datereading.h"
#include "chart/openingbalances.h"
#include "session/money.h"
#include "session/session.h"
#include "session/writetransaction.h"
#include "text/legacytext.h"
#include "text/textlimits.h"
#include "vouchers/billnumber.h"
#include "vouchers/voucherbatch.h"
#include "vouchers/voucherdraft.h"

#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta::cli {

namespace {

// Reports the failure itself, so a caller only has to return Failed when this is false.
bool checkHeader(Context &ctx, const QList<CsvRecord> &records, const QStringList &expected,
                 const QString &path)
{
    if (records.isEmpty() || !isCsvHeader(records.first(), expected)) {
        failure(ctx, QStringLiteral("%1: the first line must be the header '%2'")
                         .arg(path, expected.join(QLatin1Char(','))));
        return false;
    }
    return true;
}

// A copy of one row of Acc, so lookups need no further query while the import runs.
struct AccountRef
{
    qint64 code = 0;
    QString name;
    // Opening balances are accepted only where this is "BS" and the stock flag is off; vouchers do
    // not test either field here.
    QString actype;
    bool stock = false;
};

// The chart's accounts read once, found by code or by name (stored form or Devanagari; of
// accounts sharing a name, the lowest code).
class AccountIndex
{
public:
    // Must succeed before find() is used, as an index that was not read finds nothing. On failure
    // the database's text is left in error.
    bool read(const QSqlDatabase &db, QString *error)
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // The order by code is what makes the lowest code win for a shared name, because the loop
        // keeps the first code it meets.
        if (!q.exec(QStringLiteral("SELECT accode, name, actype, stock FROM Acc ORDER BY accode"))) {
            *error = q.lastError().text();
            return false;
        }
        while (q.next()) {
            AccountRef a{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toInt() != 0};
            mByCode.insert(a.code, a);
            // With codes 12 and 40 both named X, the name leads to 12, while 40 can still be
            // reached by giving its code.
            if (!mByName.contains(a.name)) mByName.insert(a.name, a.code);
        }
        return true;
    }

    // Text that reads as a whole number is taken as a code and is not tried as a name afterwards.
    // So "40" looks for code 40, while "40 X" is looked up as a name.
    std::optional<AccountRef> find(const QString &given) const
    {
        const QString text = given.trimmed();
        bool isCode = false;
        const qint64 code = text.toLongLong(&isCode);
        if (!isCode) {
            // The keys are names as stored in the book, so the given text has to be converted
            // before it can match.
            const auto it = mByName.constFind(UnicodeToLegacy(text));
            if (it == mByName.constEnd()) return std::nullopt;
            return mByCode.value(*it);
        }
        const auto it = mByCode.constFind(code);
        if (it == mByCode.constEnd()) return std::nullopt;
        return *it;
    }

private:
    QHash<qint64, AccountRef> mByCode;
    // Holds only the code; the account itself is then taken from mByCode.
    QHash<QString, qint64> mByName;
};

const char *const kVoucherUsage = "vorlanta-cli [--data DIR] import vouchers ENAME YEAR FILE.csv";
const char *const kOpeningUsage =
    "vorlanta-cli [--data DIR] import openings ENAME YEAR FILE.csv [--date D]";

// Field positions in a voucher record, from 0 to 9. The order must stay the same as the header
// list in importVouchers, which is what ties a column of the file to its index. The enum is
// unscoped so that a name can index the fields directly.
enum Col
{
    Date,
    Type,
    Serial,
    Narration,
    Cheque,
    Account,
    Debit,
    Credit,
    Particular,
    Bill
};

} // namespace

int importVouchers(Context &ctx, QStringList args)
{
    if (wantsHelp(args)) {
        ctx.out << "usage: " << kVoucherUsage << "\n\n"
                << "FILE.csv is UTF-8 with the header\n"
                   "  date,type,serial,narration,cheque,account,debit,credit,particular,bill\n"
                   "and one line per voucher line. Consecutive lines with the same date, type,\n"
                   "serial and narration form one voucher; an empty serial takes the next of\n"
                   "its series. Each voucher gets the checks of the voucher window; a file with\n"
                   "any bad voucher is refused whole, naming the line and the reason.\n"
                   "Accounts are given by name (stored form or Devanagari) or by code.\n";
        return Ok;
    }
    if (args.size() != 3)
        return usageError(ctx, QStringLiteral("import vouchers needs ENAME, YEAR and FILE.csv"),
                          QString::fromLatin1(kVoucherUsage));
    const QString path = args.at(2);
    QList<CsvRecord> records;
    QString error;
    if (!readCsvFile(path, &records, &error)) return failure(ctx, error);
    if (!checkHeader(ctx, records,
                     {"date", "type", "serial", "narration", "cheque", "account", "debit", "credit",
                      "particular", "bill"},
                     path))
        return Failed;
    // From here index 0 is the first data line. Messages still name the right place, because each
    // record carries its own line number.
    records.removeFirst();
    for (CsvRecord &r : records) {
        // The code below indexes fields up to Bill without testing the size, so a record of any
        // other width must not get past this point.
        if (r.fields.size() != 10)
            return failure(ctx, QStringLiteral("%1 line %2: expected 10 fields, found %3")
                                    .arg(path)
                                    .arg(r.line)
                                    .arg(r.fields.size()));
        // Trimmed in place before grouping, so " 7" and "7" count as the same serial and do not
        // split a voucher.
        for (QString &f : r.fields)
            f = f.trimmed();
        // Texts are stored whole or refused, with the limits of the voucher window.
        for (const auto &[col, name, limit] :
             {std::tuple{Serial, "the serial", TextLimits::serialNumber},
              std::tuple{Narration, "the narration", TextLimits::voucherNarration},
              std::tuple{Cheque, "the cheque number", TextLimits::chequeNumber},
              std::tuple{Particular, "the particular", TextLimits::lineNarration}}) {
            // Measured in the stored form, as the text is saved that way. No transaction is open
            // yet, so a plain failure is enough.
            const QString refused = tooLong(r, col, QString::fromLatin1(name),
                                            UnicodeToLegacy(r.fields[col]), limit);
            if (!refused.isEmpty())
                return failure(ctx, path + QStringLiteral(": ") + refused +
                                        QStringLiteral(". Nothing was imported."));
        }
    }

    Session session(ctx.dataRoot());
    if (!openSession(ctx, args.at(0), args.at(1), session)) return Failed;
    QSqlDatabase db = session.book->db();
    // The whole file is one unit: the vouchers are written as parts of this transaction.
    WriteTransaction tx(db);
    if (!tx.isActive()) return failure(ctx, tx.failure().message);
    // Rolls back before reporting and returns the exit code, so callers write `return
    // refuse(...)`. One closing full stop is cut from the message because the template adds its
    // own: "Bad date." becomes "Bad date. Nothing was imported." and not "Bad date.. Nothing was
    // imported."
    auto refuse = [&](int line, const QString &message) {
        tx.rollback();
        return failure(ctx,
                       QStringLiteral("%1 line %2: %3. Nothing was imported.")
                           .arg(path)
                           .arg(line)
                           .arg(message.endsWith(QLatin1Char('.')) ? message.chopped(1) : message));
    };
    AccountIndex accounts;
    // No line of the file is to blame here. The message takes the first data line, or 1 when the
    // file holds only the header.
    if (!accounts.read(db, &error)) return refuse(records.isEmpty() ? 1 : records.first().line, error);
    // One batch serves the whole file: it supplies the entry for each line and saves each voucher.
    VoucherBatch batch(session);
    if (Outcome o = batch.open(); !o) {
        tx.rollback();
        return failure(ctx, o.message);
    }

    ProgressLine progress(ctx.err, QStringLiteral("Importing vouchers"));
    int vouchers = 0;
    qsizetype i = 0;
    while (i < records.size()) {
        progress.update(i, records.size());
        // One voucher: the run of lines sharing date, type, serial and narration.
        const QStringList &head = records[i].fields;
        qsizetype end = i + 1;
        while (end < records.size()) {
            const QStringList &f = records[end].fields;
            // Neighbouring vouchers must differ in at least one of these four fields. Two that
            // share date, type and narration and both leave the serial empty are read as one. The
            // comparison is exact, so a type written in another letter case starts a new voucher.
            if (f[Date] != head[Date] || f[Type] != head[Type] || f[Serial] != head[Serial] ||
                f[Narration] != head[Narration])
                break;
            ++end;
        }
        const int firstLine = records[i].line;

        VoucherBatch::Voucher v;
        if (!head[Type].isEmpty()) {
            // Letter case in the file does not matter; the voucher takes the spelling from
            // voucherTypes(). An empty type skips this search and is refused later, when its lines
            // look for an entry.
            for (const QString &t : VoucherDraft::voucherTypes()) {
                if (t.compare(head[Type], Qt::CaseInsensitive) == 0) v.type = t;
            }
            if (v.type.isEmpty())
                return refuse(firstLine, QStringLiteral("unknown voucher type '%1' (%2)")
                                             .arg(quotedExcerpt(head[Type]), VoucherDraft::voucherTypes().join(
                                                                  QStringLiteral(" or "))));
        }
        // The date is read against the fiscal year named on the command line, and the voucher
        // takes the returned form, not the text of the file.
        const Result<QString> date = ReadBsDateInYear(head[Date], args.at(1));
        if (!date) return refuse(firstLine, date.outcome().message);
        v.date = *date;
        if (head[Serial].size() > 6)
            return refuse(firstLine, QStringLiteral("the serial '%1' is longer than 6 "
                                                    "characters")
                                         .arg(head[Serial]));
        v.serial = head[Serial];
        v.narration = UnicodeToLegacy(head[Narration]).left(200);
        for (qsizetype k = i; k < end; ++k) {
            const CsvRecord &r = records[k];
            const QStringList &f = r.fields;
            // A voucher has one cheque number, the first that is not empty: lines with "", "11"
            // and "12" give "11".
            if (v.cheque.isEmpty()) v.cheque = f[Cheque];
            const Result<double> dr = ReadAmount(f[Debit]);
            if (!dr) return refuse(r.line, dr.outcome().message);
            const Result<double> cr = ReadAmount(f[Credit]);
            if (!cr) return refuse(r.line, cr.outcome().message);
            const double debit = *dr, credit = *cr;
            // Only two amounts together are refused here. A line without any amount goes on, since
            // it may still carry a bill.
            if (!isZeroAmount(debit) && !isZeroAmount(credit))
                return refuse(r.line, QStringLiteral("a line has either a debit or a credit"));
            const auto account = accounts.find(f[Account]);
            if (!account)
                return refuse(r.line, QStringLiteral("Select/Type Proper A/C Name...! (no "
                                                     "account '%1')")
                                          .arg(quotedExcerpt(f[Account])));
            // A line with no amount counts as a debit of zero and depends on its bill to be
            // accepted by lineFor() below.
            const bool creditSide = !isZeroAmount(credit);
            // By code: another account may bear the same name. Without a type the pick list
            // is empty, as in the window.
            const auto entry =
                v.type.isEmpty() ? std::nullopt
                                 : batch.entry(account->code, creditSide ? VoucherDraft::Side::Credit
                                                                         : VoucherDraft::Side::Debit);
            // Reached both when the voucher has no type and when the batch offers no entry for
            // this account on this side.
            if (!entry) return refuse(r.line, QStringLiteral("Select/Type Proper A/C Name...!"));
            // Each character is tested on its own, as if typed after "0"; a null result means it
            // is not allowed. This runs on the text as given, before the replacements below.
            for (QChar c : f[Bill]) {
                if (BillNumber::filterKey(QStringLiteral("0"), c).isNull())
                    return refuse(r.line, BillNumber::invalidRangeMessage());
            }
            QString bill = f[Bill];
            // Brings the accepted spellings to one form before the whole number is checked: "12:3"
            // and "12m3" both become "12M3".
            bill.replace(QLatin1Char(':'), QLatin1Char('M'));
            bill.replace(QLatin1Char('m'), QLatin1Char('M'));
            const Result<QString> accepted = BillNumber::accept(bill);
            if (!accepted) return refuse(r.line, accepted.outcome().message);
            const auto line = VoucherDraft::lineFor(*entry, UnicodeToLegacy(f[Particular]),
                                                    *accepted, creditSide ? credit : debit);
            if (!line)
                return refuse(r.line, QStringLiteral("the line has neither an amount nor a bill"));
            v.lines << *line;
        }
        // A refusal here concerns the voucher as a whole, so it names the voucher's first line. An
        // outcome without text is reported as a bad date.
        if (Outcome o = batch.save(v); !o)
            return refuse(firstLine,
                          o.message.isEmpty() ? QStringLiteral("Not a valid date.") : o.message);
        ++vouchers;
        i = end;
    }
    progress.stage(QStringLiteral("committing"));
    if (!tx.commit()) return failure(ctx, tx.failure().message + QStringLiteral(" Nothing was imported."));
    progress.finish();
    // The header was removed earlier, so this counts data lines only.
    ctx.out << "Imported " << vouchers << " voucher(s), " << records.size() << " line(s).\n";
    return Ok;
}

int importOpenings(Context &ctx, QStringList args)
{
    if (wantsHelp(args)) {
        ctx.out << "usage: " << kOpeningUsage << "\n\n"
                << "FILE.csv is UTF-8 with the header account,debit,credit and one line per\n"
                   "balance-sheet account (by name or code). The amounts become the accounts'\n"
                   "opening balances, which are then applied as the opening voucher dated D\n"
                   "(default: the first day of the fiscal year). Unequal totals refuse the\n"
                   "whole file.\n";
        return Ok;
    }
    QString date;
    bool hasDate = false;
    // Must run before the count below, which expects just the three plain arguments to be left.
    if (!takeOption(ctx, args, QStringLiteral("--date"), &date, &hasDate)) return BadArguments;
    if (args.size() != 3)
        return usageError(ctx, QStringLiteral("import openings needs ENAME, YEAR and FILE.csv"),
                          QString::fromLatin1(kOpeningUsage));
    const QString year = args.at(1);
    if (!hasDate) {
        date = FiscalYearSpanOf(year).first;
    } else {
        // A given date has to lie in the book's year. A bad one is a usage error because it comes
        // from the command line, not from the file.
        const Result<QString> r = ReadBsDateInYear(date, year);
        if (!r) return usageError(ctx, QStringLiteral("--date: ") + r.outcome().message);
        date = *r;
    }
    const QString path = args.at(2);
    QList<CsvRecord> records;
    QString error;
    if (!readCsvFile(path, &records, &error)) return failure(ctx, error);
    if (!checkHeader(ctx, records, {"account", "debit", "credit"}, path)) return Failed;
    records.removeFirst();

    Session session(ctx.dataRoot());
    if (!openSession(ctx, args.at(0), year, session)) return Failed;
    // Has nothing to roll back: while lines are being checked, this function has written nothing
    // to the book.
    auto bad = [&](int line, const QString &message) {
        return failure(ctx, QStringLiteral("%1 line %2: %3. Nothing was imported.")
                                .arg(path)
                                .arg(line)
                                .arg(message));
    };
    AccountIndex accounts;
    if (!accounts.read(session.book->db(), &error)) return failure(ctx, error);
    QList<OpeningBalances::Entry> entries;
    for (const CsvRecord &r : records) {
        if (r.fields.size() != 3)
            return bad(r.line, QStringLiteral("expected 3 fields, found %1").arg(r.fields.size()));
        OpeningBalances::Entry e;
        const Result<double> dr = ReadAmount(r.fields[1]);
        if (!dr) return bad(r.line, dr.outcome().message);
        const Result<double> cr = ReadAmount(r.fields[2]);
        if (!cr) return bad(r.line, cr.outcome().message);
        e.debit = *dr;
        e.credit = *cr;
        // Two zero amounts pass, so a line can give an account an opening balance of zero.
        if (!isZeroAmount(e.debit) && !isZeroAmount(e.credit))
            return bad(r.line, QStringLiteral("an opening balance is either a debit or a credit"));
        // find() trims the text itself, which matters because the fields are not trimmed
        // beforehand in this import.
        const auto account = accounts.find(r.fields[0]);
        if (!account)
            return bad(r.line, QStringLiteral("no account '%1'").arg(quotedExcerpt(r.fields[0].trimmed())));
        if (account->actype != QLatin1String("BS") || account->stock)
            return bad(
                r.line,
                QStringLiteral("'%1' is not a balance-sheet account").arg(quotedExcerpt(r.fields[0].trimmed())));
        e.code = account->code;
        entries << e;
    }
    OpeningBalances ob(session);
    ProgressLine progress(ctx.err, QStringLiteral("Importing openings"));
    progress.stage(QStringLiteral("applying %1 opening balances").arg(entries.size()));
    // The totals are not compared in this function; whether they agree is left to this call, which
    // receives the complete list at once.
    const Outcome o = ob.setAndApply(entries, date);
    // Ended before the outcome is looked at, so that neither the error nor the result is written
    // into a running progress line.
    progress.finish();
    if (!o) return failure(ctx, o.message + QStringLiteral(" Nothing was imported."));
    // Read back after the balances were applied, so the printed figures are not a sum made here
    // from the file.
    const OpeningBalances::Totals t = ob.totals().value();
    ctx.out << "Opening balances applied on " << date << ": debit "
            << formatAmount(t.debit) << ", credit " << formatAmount(t.credit) << ".\n";
    return Ok;
}

} // namespace vorlanta::cli
