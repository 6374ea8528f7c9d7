/*
 * Builds a small book on disk and stores voucher lines in it straight through SQL, without the
 * voucher classes. The TestBook constructor creates, opens and fills the chart; after that add()
 * writes one Line to Master and addVoucher() builds a debit and credit pair on top of it. Account
 * name and type are copied from the chart, so a line can only be stored for a code that exists in
 * Acc. SQL errors end the process through qFatal.
 */
#pragma once

#include "core/emptybook.h"

// A book in a temporary folder with a small chart, for the printing and voucher-tool tests.

#include "session/book.h"
#include "session/schema.h"
#include "session/sqlconnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace printbook {

enum : qint64
{
    // Equal to the accode values inserted into Acc below; the sub-ledger codes are a separate
    // numbering.
    Cash = 1,
    Bank = 2,
    Fees = 3,
    Rent = 4,
    Rice = 5
};

// One stored voucher line; fields left alone take the values a saved voucher writes.
struct Line
{
    qint64 voucherNo = 2;
    QString vno = QStringLiteral("A0001");
    int recNo = 1;
    qint64 code = Cash;
    double debit = 0;
    double credit = 0;
    QString vtype = QStringLiteral("Journal-A");
    // U+00F7 separates the parts. With zero-padded months and days, such dates sort as text in
    // calendar order.
    QString date = QStringLiteral("2081\u00F705\u00F701");
    int bid = 0;
    double pqty = 0;
    double rate = 0;
    QString particular = QStringLiteral("===");
    QString remarks = QStringLiteral(";fdfGo vr{");
    QString cheque = QStringLiteral("===");
};

struct TestBook
{
    // Must stay above book: members are destroyed in reverse order, so the book is gone before its
    // folder is deleted.
    QTemporaryDir dir;
    vorlanta::Book book;
    // Next Index_Rec for add(). Lines put into Master through exec() do not advance it.
    qint64 nextIndex = 1;

    TestBook()
    {
        const QString path = dir.filePath(QStringLiteral("Account.db"));
        QString error;
        createEmptyBook(path);
        if (!book.open(path, &error)) qFatal("%s", qPrintable(error));
        exec("INSERT INTO [Default] VALUES (1, ';Dklt', 'BS', 0), (3, 'cfDbfgL', 'PL', 0), "
             "(4, 'vr{', 'PL', 0)");
        exec("INSERT INTO Ledger VALUES (1, 1, 'rfnÚ ;Dklt', 'BS', 0), (3, 3, 'cGo cfDbfgL', 'PL', "
             "0), (4, 4, 'k|zf;lgs vr{', 'PL', 0)");
        // The first digit of each subcode repeats its ledger: 11, 12 and 15 belong to ledger 1, 31
        // to ledger 3, 41 to ledger 4.
        exec("INSERT INTO SubLedger (subcode, lcode, name, type, stock) VALUES (11, 1, 'gub', "
             "'BS', 0), (12, 1, 'a}+s', 'BS', 0), (31, 3, 'zÒNs', 'PL', 0), (41, 4, 'ef*f', "
             "'PL', 0), (15, 1, 'dfn', 'BS', 1)");
        // AcNum differs in every row, with NULL and the empty string among the values, so code
        // that reads it meets both.
        exec("INSERT INTO Acc (accode, subcode, name, actype, AcNum, BigUnit) VALUES "
             "(1, 11, 'gub', 'BS', '...', NULL), (2, 12, 'g]kfn a}+s', 'BS', '101', NULL), "
             "(3, 31, 'egf{ zÒNs', 'PL', '===', NULL), (4, 41, '3/ ef*f', 'PL', NULL, NULL), "
             "(5, 15, 'rfdn', 'BS', '', 'Kg')");
    }

    QSqlDatabase db() const { return book.db(); }

    void exec(const QString &sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }

    QVariant value(const QString &sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return q.next() ? q.value(0) : QVariant();
    }

    void add(const Line &l)
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral(
            "INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, date, code, acname, "
            "actype, debit, credit, particular, Remarks, Billno, Bill2, CHEQUENO, Bid, pqty, rate) "
            "SELECT ?, ?, ?, ?, ?, ?, accode, name, actype, ?, ?, ?, ?, '0', 0, ?, ?, ?, ? "
            "FROM Acc WHERE accode = ?"));
        // Bound by position. The account code comes last because its question mark stands in the
        // WHERE clause, after those of the SELECT list.
        for (const QVariant &v :
             {QVariant(nextIndex++), QVariant(l.recNo), QVariant(l.voucherNo), QVariant(l.vno),
              QVariant(l.vtype), QVariant(l.date), QVariant(l.debit), QVariant(l.credit),
              QVariant(l.particular), QVariant(l.remarks), QVariant(l.cheque), QVariant(l.bid),
              QVariant(l.pqty), QVariant(l.rate), QVariant(l.code)})
            q.addBindValue(v);
        // An unknown code makes the SELECT empty, which is no SQL error; the row count catches it.
        if (!q.exec() || q.numRowsAffected() != 1)
            qFatal("line: %s", qPrintable(q.lastError().text()));
    }

    // A balanced two-line voucher: debit `dr`, credit `cr`.
    void addVoucher(qint64 number, const QString &vno, qint64 dr, qint64 cr, double amount,
                    const QString &date = QStringLiteral("2081\u00F705\u00F701"), int bid = 0)
    {
        Line d;
        d.voucherNo = number;
        d.vno = vno;
        d.vtype = vno.startsWith(QLatin1Char('B')) ? QStringLiteral("Journal-B")
                                                   : QStringLiteral("Journal-A");
        d.date = date;
        d.bid = bid;
        // Copied while both amounts are still 0, so each side gets just its own: for 500, d has
        // debit 500 and credit 0, c the reverse.
        Line c = d;
        d.code = dr;
        d.debit = amount;
        c.recNo = 2;
        c.code = cr;
        c.credit = amount;
        // The debit line goes first and takes the lower Index_Rec, matching recNo 1 and 2.
        add(d);
        add(c);
    }
};

} // namespace printbook
