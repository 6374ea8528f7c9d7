#include "booksession.h"
#include "csvfile.h"
#include "imports.h"

#include "calendar/datereading.h"
#include "chart/openingbalances.h"
#include "session/money.h"
#include "session/session.h"
#include "session/writetransaction.h"
#include "text/legacytext.h"
#include "text/textlimits.h"
#include "vouchers/billnumber.h"
#include "vouchers/voucherdraft.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta::cli {

namespace {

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

struct AccountRef
{
    qint64 code = 0;
    QString name;
    QString actype;
    bool stock = false;
};

// An account by its name (stored form or Devanagari) or by its code.
std::optional<AccountRef> findAccount(const QSqlDatabase &db, const QString &given)
{
    const QString text = given.trimmed();
    QSqlQuery q(db);
    bool isCode = false;
    const qint64 code = text.toLongLong(&isCode);
    if (isCode) {
        q.prepare(QStringLiteral("SELECT accode, name, actype, stock FROM Acc WHERE accode = ?"));
        q.addBindValue(code);
    } else {
        q.prepare(QStringLiteral("SELECT accode, name, actype, stock FROM Acc WHERE name = ? "
                                 "ORDER BY accode LIMIT 1"));
        q.addBindValue(UnicodeToLegacy(text));
    }
    if (!q.exec() || !q.next()) return std::nullopt;
    return AccountRef{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                      q.value(3).toInt() != 0};
}

const char *const kVoucherUsage = "vorlanta-cli [--data DIR] import vouchers ENAME YEAR FILE.csv";
const char *const kOpeningUsage =
    "vorlanta-cli [--data DIR] import openings ENAME YEAR FILE.csv [--date D]";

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
    records.removeFirst();
    for (CsvRecord &r : records) {
        if (r.fields.size() != 10)
            return failure(ctx, QStringLiteral("%1 line %2: expected 10 fields, found %3")
                                    .arg(path)
                                    .arg(r.line)
                                    .arg(r.fields.size()));
        for (QString &f : r.fields)
            f = f.trimmed();
        // Texts are stored whole or refused, with the limits of the voucher window.
        for (const auto &[col, name, limit] :
             {std::tuple{Serial, "the serial", TextLimits::serialNumber},
              std::tuple{Narration, "the narration", TextLimits::voucherNarration},
              std::tuple{Cheque, "the cheque number", TextLimits::chequeNumber},
              std::tuple{Particular, "the particular", TextLimits::lineNarration}}) {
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
    // The whole file is one unit: each voucher saves as a part of this transaction.
    WriteTransaction tx(db);
    if (!tx.isActive()) return failure(ctx, tx.failure().message);
    auto refuse = [&](int line, const QString &message) {
        tx.rollback();
        return failure(ctx,
                       QStringLiteral("%1 line %2: %3. Nothing was imported.")
                           .arg(path)
                           .arg(line)
                           .arg(message.endsWith(QLatin1Char('.')) ? message.chopped(1) : message));
    };

    int vouchers = 0;
    qsizetype i = 0;
    while (i < records.size()) {
        // One voucher: the run of lines sharing date, type, serial and narration.
        const QStringList &head = records[i].fields;
        qsizetype end = i + 1;
        while (end < records.size()) {
            const QStringList &f = records[end].fields;
            if (f[Date] != head[Date] || f[Type] != head[Type] || f[Serial] != head[Serial] ||
                f[Narration] != head[Narration])
                break;
            ++end;
        }
        const int firstLine = records[i].line;

        VoucherDraft d(session);
        if (Outcome o = d.open(); !o) return refuse(firstLine, o.message);
        d.setShowBothSides(true); // either side of any account, as with the tick set
        if (!head[Type].isEmpty()) {
            QString type;
            for (const QString &t : VoucherDraft::voucherTypes()) {
                if (t.compare(head[Type], Qt::CaseInsensitive) == 0) type = t;
            }
            if (type.isEmpty())
                return refuse(firstLine, QStringLiteral("unknown voucher type '%1' (%2)")
                                             .arg(quotedExcerpt(head[Type]), VoucherDraft::voucherTypes().join(
                                                                  QStringLiteral(" or "))));
            d.chooseType(type);
        }
        const DateReading date = ReadBsDateInYear(head[Date], args.at(1));
        if (!date) return refuse(firstLine, date.error);
        d.setDate(date.date);
        if (!head[Serial].isEmpty()) {
            if (head[Serial].size() > 6)
                return refuse(firstLine, QStringLiteral("the serial '%1' is longer than 6 "
                                                        "characters")
                                             .arg(head[Serial]));
            d.unlockSerial();
            d.setSerial(head[Serial]);
        }
        d.setNarration(UnicodeToLegacy(head[Narration]));
        QString cheque;
        for (qsizetype k = i; k < end; ++k) {
            const CsvRecord &r = records[k];
            const QStringList &f = r.fields;
            if (cheque.isEmpty()) cheque = f[Cheque];
            const AmountReading dr = ReadAmount(f[Debit]);
            if (!dr) return refuse(r.line, dr.error);
            const AmountReading cr = ReadAmount(f[Credit]);
            if (!cr) return refuse(r.line, cr.error);
            const double debit = dr.amount, credit = cr.amount;
            if (!isZeroAmount(debit) && !isZeroAmount(credit))
                return refuse(r.line, QStringLiteral("a line has either a debit or a credit"));
            const auto account = findAccount(db, f[Account]);
            if (!account)
                return refuse(r.line, QStringLiteral("Select/Type Proper A/C Name...! (no "
                                                     "account '%1')")
                                          .arg(quotedExcerpt(f[Account])));
            const bool creditSide = !isZeroAmount(credit);
            // By code: another account may bear the same name.
            if (Outcome o = d.takeAccountByCode(account->code, creditSide
                                                                  ? VoucherDraft::Side::Credit
                                                                  : VoucherDraft::Side::Debit);
                !o)
                return refuse(r.line, o.message);
            d.setLineNarration(UnicodeToLegacy(f[Particular]));
            for (QChar c : f[Bill]) {
                if (BillNumber::filterKey(QStringLiteral("0"), c).isNull())
                    return refuse(r.line, BillNumber::invalidRangeMessage());
            }
            QString bill = f[Bill];
            bill.replace(QLatin1Char(':'), QLatin1Char('M'));
            bill.replace(QLatin1Char('m'), QLatin1Char('M'));
            if (Outcome o = d.setBill(bill); !o) return refuse(r.line, o.message);
            if (creditSide)
                d.setCredit(credit);
            else
                d.setDebit(debit);
            if (!d.commitLine())
                return refuse(r.line, QStringLiteral("the line has neither an amount nor a bill"));
        }
        d.setCheque(cheque);
        if (Outcome o = d.save(); !o)
            return refuse(firstLine,
                          o.message.isEmpty() ? QStringLiteral("Not a valid date.") : o.message);
        ++vouchers;
        i = end;
    }
    if (!tx.commit()) return failure(ctx, tx.failure().message + QStringLiteral(" Nothing was imported."));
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
    if (!takeOption(ctx, args, QStringLiteral("--date"), &date, &hasDate)) return BadArguments;
    if (args.size() != 3)
        return usageError(ctx, QStringLiteral("import openings needs ENAME, YEAR and FILE.csv"),
                          QString::fromLatin1(kOpeningUsage));
    const QString year = args.at(1);
    if (!hasDate) {
        date = FiscalYearSpanOf(year).first;
    } else {
        const DateReading r = ReadBsDateInYear(date, year);
        if (!r) return usageError(ctx, QStringLiteral("--date: ") + r.error);
        date = r.date;
    }
    const QString path = args.at(2);
    QList<CsvRecord> records;
    QString error;
    if (!readCsvFile(path, &records, &error)) return failure(ctx, error);
    if (!checkHeader(ctx, records, {"account", "debit", "credit"}, path)) return Failed;
    records.removeFirst();

    Session session(ctx.dataRoot());
    if (!openSession(ctx, args.at(0), year, session)) return Failed;
    auto bad = [&](int line, const QString &message) {
        return failure(ctx, QStringLiteral("%1 line %2: %3. Nothing was imported.")
                                .arg(path)
                                .arg(line)
                                .arg(message));
    };
    QList<OpeningBalances::Entry> entries;
    for (const CsvRecord &r : records) {
        if (r.fields.size() != 3)
            return bad(r.line, QStringLiteral("expected 3 fields, found %1").arg(r.fields.size()));
        OpeningBalances::Entry e;
        const AmountReading dr = ReadAmount(r.fields[1]);
        if (!dr) return bad(r.line, dr.error);
        const AmountReading cr = ReadAmount(r.fields[2]);
        if (!cr) return bad(r.line, cr.error);
        e.debit = dr.amount;
        e.credit = cr.amount;
        if (!isZeroAmount(e.debit) && !isZeroAmount(e.credit))
            return bad(r.line, QStringLiteral("an opening balance is either a debit or a credit"));
        const auto account = findAccount(session.book->db(), r.fields[0]);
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
    const Outcome o = ob.setAndApply(entries, date);
    if (!o) return failure(ctx, o.message + QStringLiteral(" Nothing was imported."));
    const OpeningBalances::Totals t = ob.totals();
    ctx.out << "Opening balances applied on " << date << ": debit "
            << formatAmount(t.debit) << ", credit " << formatAmount(t.credit) << ".\n";
    return Ok;
}

} // namespace vorlanta::cli
