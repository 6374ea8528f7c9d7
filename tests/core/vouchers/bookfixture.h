/*
 * Builds a small accounting book on disk and lets tests read and write it with plain SQL. The
 * TestBook constructor creates the database, opens it through the Session's Book and fills the
 * chart from the top groups down to the accounts. The helpers run on that Book's own connection,
 * and a failing statement ends the process through qFatal, so a test does not go on with a
 * half-built book.
 */
#pragma once

#include "core/emptybook.h"

// A book in a temporary folder with a small chart, opened into a Session.

#include "session/book.h"
#include "session/schema.h"
#include "session/session.h"
#include "session/sqlconnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace fixture {

// Account codes of the chart below.
enum : qint64
{
    // These must equal the accode values in the Acc insert below: Stock means row 6, the one with
    // stock = 1 and a unit.
    Cash = 1,
    Bank = 2,
    Capital = 3,
    FeeIncome = 4,
    Rent = 5,
    Stock = 6
};

struct TestBook
{
    // Declared before session so that it is destroyed after it: the book goes first, then its
    // folder.
    QTemporaryDir dir;
    std::unique_ptr<vorlanta::Session> session;

    TestBook()
    {
        session = std::make_unique<vorlanta::Session>(dir.path());
        const QString path = dir.filePath(QStringLiteral("Account.db"));
        QString error;
        createEmptyBook(path);
        session->book = std::make_unique<vorlanta::Book>();
        if (!session->book->open(path, &error)) qFatal("%s", qPrintable(error));
        session->isSuper = true;
        // Rows link upwards by code, parents first: account 6 is under sub-ledger 6, that under
        // ledger 5, that under group 1. Default is an SQL keyword, hence the brackets.
        exec("INSERT INTO [Default] VALUES (1, ';Dklt', 'BS', 0), (2, 'kÒ+hL tyf bfloTj', 'BS', 0),"
             " (3, 'cfDbfgL', 'PL', 0), (4, 'vr{', 'PL', 0)");
        exec("INSERT INTO Ledger VALUES (1, 1, 'rfnÚ ;Dklt', 'BS', 0), (2, 2, 'kÒ+hL vftf', 'BS', "
             "0),"
             " (3, 3, 'cGo cfDbfgL', 'PL', 0), (4, 4, 'k|zf;lgs vr{', 'PL', 0), (5, 1, 'df}Hbft', "
             "'BS', 1)");
        exec("INSERT INTO SubLedger (subcode, lcode, name, type, stock) VALUES "
             "(1, 1, 'gub vftf', 'BS', 0), (2, 1, 'a}+s vftf', 'BS', 0), (3, 2, 'z]o/', 'BS', 0),"
             " (4, 3, 'sldzg', 'PL', 0), (5, 4, 'ef*f', 'PL', 0), (6, 5, 'dfn', 'BS', 1)");
        exec("INSERT INTO Acc (accode, subcode, name, actype, stock, Unit) VALUES "
             "(1, 1, 'gub', 'BS', 0, NULL), (2, 2, 'g]kfn a}+s', 'BS', 0, NULL),"
             " (3, 3, 'z]o/ kÒ+hL', 'BS', 0, NULL), (4, 4, 'sldzg cfDbfgL', 'PL', 0, NULL),"
             " (5, 5, 'ef*f', 'PL', 0, NULL), (6, 6, 'rfdn', 'BS', 1, 'Kg')");
    }

    QSqlDatabase db() const { return session->book->db(); }

    void exec(const QString &sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }

    QVariant value(const QString &sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        // No row gives an invalid QVariant, which toInt() turns into 0.
        return q.next() ? q.value(0) : QVariant();
    }

    // One stored line, written the way a saved voucher writes it.
    void addLine(qint64 voucherNo, const QString &vno, qint64 code, double debit, double credit,
                 int bid = 0, const QString &date = QStringLiteral("2081÷05÷01"),
                 const QString &vtype = {}) const
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral(
            "INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, date, code, acname, "
            "actype, debit, credit, particular, Remarks, Billno, Bill2, CHEQUENO, Bid) "
            "SELECT COALESCE(max(Index_Rec), 0) + 1, 1, ?, ?, ?, ?, ?, 'x', 'BS', ?, ?, '===', "
            "'n', '0', 0, '===', ? FROM Master"));
        q.addBindValue(voucherNo);
        q.addBindValue(vno);
        // Without a vtype the serial decides: "B0003" gives Journal-B, any other first letter
        // Journal-A.
        q.addBindValue(vtype.isEmpty()
                           ? (vno.startsWith(QLatin1Char('B')) ? "Journal-B" : "Journal-A")
                           : vtype);
        q.addBindValue(date);
        q.addBindValue(code);
        q.addBindValue(debit);
        q.addBindValue(credit);
        q.addBindValue(bid);
        if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    }
};

} // namespace fixture
