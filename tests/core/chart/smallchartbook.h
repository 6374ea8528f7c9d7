/*
 * Constructing a TestBook creates the database file, opens it through the Session's Book and fills
 * the chart tables from the top level down. After that setOpening and addLine add balances and
 * voucher lines, and exec and value run plain SQL, all on the connection db() returns. SQL that
 * fails ends the whole test program through qFatal, so callers check nothing.
 */
#pragma once

#include "core/emptybook.h"

// A book in a temporary folder with a small chart, opened into a Session: the four primary
// groups, cash and bank under current assets, capital, an income and an expense group, a
// stock ledger with one stock account.

#include "session/book.h"
#include "session/schema.h"
#include "session/session.h"
#include "session/sqlconnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace smallchart {

// Values are the accode numbers inserted into Acc below, so both must change together.
enum : qint64
{
    Cash = 1,
    Bank = 2,
    Capital = 3,
    FeeIncome = 4,
    Rent = 5,
    Rice = 6 // stock
};

struct TestBook
{
    // Declared before session and so destroyed after it: the folder is removed only once the
    // Session is gone.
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
        session->companyName = QStringLiteral("gdÚ/f");
        session->workingDate = QStringLiteral("2081÷04÷01");
        // Each level names its parent by number: account 6 has subcode 6, that sub-ledger has
        // lcode 5, and that ledger belongs to group 1.
        exec("INSERT INTO [Default] VALUES (1, ';Dklt', 'BS', 0), (2, 'kÒ+hL tyf bfloTj', 'BS', "
             "0), (3, 'cfDbfgL', 'PL', 0), (4, 'vr{', 'PL', 0)");
        exec("INSERT INTO Ledger VALUES (1, 1, 'rfnÚ ;Dklt', 'BS', 0), (2, 2, 'kÒ+hL vftf', 'BS', "
             "0), (3, 3, 'cGo cfDbfgL', 'PL', 0), (4, 4, 'k|zf;lgs vr{', 'PL', 0), "
             "(5, 1, 'df}Hbft', 'BS', 1), (6, 1, ':yfoL ;Dklt', 'BS', 0)");
        exec("INSERT INTO SubLedger (subcode, lcode, name, type, stock) VALUES "
             "(1, 1, 'gub vftf', 'BS', 0), (2, 1, 'a}+s vftf', 'BS', 0), (3, 2, 'z]o/', 'BS', 0),"
             " (4, 3, 'sldzg', 'PL', 0), (5, 4, 'ef*f', 'PL', 0), (6, 5, 'dfn', 'BS', 1),"
             " (7, 6, 'km{/]r/', 'BS', 0)");
        exec(
            "INSERT INTO Acc (accode, subcode, name, actype, stock, BigUnit, SmallUnit, "
            "SmallUnitNo, Prate) VALUES (1, 1, 'gub', 'BS', 0, NULL, NULL, 0, 0), "
            "(2, 2, 'g]kfn a}+s', 'BS', 0, NULL, NULL, 0, 0), (3, 3, 'z]o/ kÒ+hL', 'BS', 0, NULL, "
            "NULL, 0, 0), (4, 4, 'sldzg cfDbfgL', 'PL', 0, NULL, NULL, 0, 0), (5, 5, 'ef*f', 'PL', "
            "0, NULL, NULL, 0, 0), (6, 6, 'rfdn', 'BS', 1, 'Kg', 'g', 1000, 50)");
    }

    vorlanta::Book &book() const { return *session->book; }
    QSqlDatabase db() const { return session->book->db(); }

    void exec(const QString &sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }

    // Gives the first column of the first row. With no row the QVariant is invalid and its toInt()
    // is 0, the same as a stored zero.
    QVariant value(const QString &sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql)) qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return q.next() ? q.value(0) : QVariant();
    }

    // A code that is not in Acc changes no row and raises no error.
    void setOpening(qint64 code, double debit, double credit) const
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("UPDATE Acc SET Opening_Dr = ?, Opening_Cr = ? WHERE accode = ?"));
        q.addBindValue(debit);
        q.addBindValue(credit);
        q.addBindValue(code);
        if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    }

    // max() without GROUP BY yields one row even on an empty Master, so the first line gets
    // Index_Rec 1; after a highest number of 4 the next gets 5. Values are bound in the order of
    // the question marks: voucher, account, debit, credit.
    void addLine(qint64 voucherNo, qint64 code, double debit, double credit) const
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral(
            "INSERT INTO Master (Index_Rec, voucher_no, Vno, vtype, date, code, acname, actype, "
            "debit, credit, subcode) SELECT COALESCE(max(Index_Rec), 0) + 1, ?, 'A1', "
            "'Journal-A', '2081÷05÷01', ?, 'x', 'BS', ?, ?, 0 FROM Master"));
        q.addBindValue(voucherNo);
        q.addBindValue(code);
        q.addBindValue(debit);
        q.addBindValue(credit);
        if (!q.exec()) qFatal("%s", qPrintable(q.lastError().text()));
    }
};

} // namespace smallchart
