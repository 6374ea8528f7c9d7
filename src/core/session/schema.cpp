#include "schema.h"

#include "failuretext.h"
#include "outcome.h"
#include "writetransaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

QStringList Schema::userStoreStatements()
{
    // Columns are addressed by position: UserId, Uname, Password, (unused), super.
    // Password holds an Argon2id hash, never the password itself.
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS Password (UserId INTEGER, Uname TEXT, "
                       "Password TEXT, Spare TEXT, super INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS DateControls (date TEXT)"),
    };
}

QStringList Schema::registerStatements()
{
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS Company (compcode INTEGER, Name TEXT, "
                       "eName TEXT, runby TEXT, add1 TEXT, estd TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS Fin_Year (nyear TEXT)"),
    };
}

QStringList Schema::bookStatements()
{
    QStringList s = {
        // Chart of accounts: four levels.
        QStringLiteral("CREATE TABLE IF NOT EXISTS [Default] (did INTEGER PRIMARY KEY, name TEXT, "
                       "type TEXT, stock INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS Ledger (Lcode INTEGER PRIMARY KEY, did INTEGER, "
                       "name TEXT, type TEXT, stock INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS SubLedger (subcode INTEGER PRIMARY KEY, lcode INTEGER, "
            "name TEXT, type TEXT, stock INTEGER NOT NULL DEFAULT 0, subBill INTEGER NOT NULL "
            "DEFAULT 0, AcNum TEXT, Anusuchi TEXT)"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS Acc (accode INTEGER PRIMARY KEY, subcode INTEGER, "
            "name TEXT, actype TEXT, stock INTEGER NOT NULL DEFAULT 0, AcNum TEXT, "
            "title TEXT DEFAULT '===', Address TEXT DEFAULT '===', Phone TEXT DEFAULT '===', "
            "remarks TEXT DEFAULT '===', PAN TEXT DEFAULT '===', Bank TEXT DEFAULT '===', "
            "pInfo INTEGER NOT NULL DEFAULT 0, Bcom INTEGER NOT NULL DEFAULT 0, "
            "Budget_Dr REAL NOT NULL DEFAULT 0, Budget_Cr REAL NOT NULL DEFAULT 0, "
            "MBalance REAL NOT NULL DEFAULT 0, AFB INTEGER NOT NULL DEFAULT 0, BigUnit TEXT, "
            "SmallUnit TEXT, BigUnitNo REAL NOT NULL DEFAULT 0, SmallUnitNo REAL NOT NULL "
            "DEFAULT 0, Prate REAL NOT NULL DEFAULT 0, Srate REAL NOT NULL DEFAULT 0, "
            "Opening_Dr REAL NOT NULL DEFAULT 0, Opening_Cr REAL NOT NULL DEFAULT 0, "
            "qty REAL NOT NULL DEFAULT 0, Unit TEXT)"),
        // Voucher lines.
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS Master (Index_Rec INTEGER, REC_NO INTEGER, "
            "voucher_no INTEGER, Vno TEXT, vtype TEXT, date TEXT, code INTEGER, acname TEXT, "
            "actype TEXT, debit REAL NOT NULL DEFAULT 0, credit REAL NOT NULL DEFAULT 0, "
            "particular TEXT, Remarks TEXT, Billno TEXT, Bill2 REAL NOT NULL DEFAULT 0, "
            "CHEQUENO TEXT DEFAULT '===', Bid INTEGER NOT NULL DEFAULT 0, "
            "pqty REAL NOT NULL DEFAULT 0, sqty REAL NOT NULL DEFAULT 0, "
            "rate REAL NOT NULL DEFAULT 0, Unit TEXT, subcode INTEGER, scm TEXT)"),
        // Covering index for balances and trial balances (sum by account, bounded by date,
        // of one branch or all), and the look-ups of one voucher by number or serial. Without
        // Bid in it a one-branch trial balance of a million lines read the table row by row
        // (about 8 s); with it the sums stay on the index (about 0.2 s).
        QStringLiteral("CREATE INDEX IF NOT EXISTS Master_code_date ON Master "
                       "(code, date, debit, credit, Bid)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS Master_voucher_no ON Master (voucher_no)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS Master_Vno ON Master (Vno)"),
        // The next line index and the next serial of a series (the greatest number, of one
        // branch or of all): without these every voucher saved read the whole of a
        // million-line book twice (0.6 s and 1.5 s; bench_voucher_save).
        QStringLiteral("CREATE INDEX IF NOT EXISTS Master_Index_Rec ON Master (Index_Rec)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS Master_serial ON Master "
                       "(upper(substr(Vno, 1, 1)), CAST(substr(Vno, 2) AS INTEGER), Bid)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS Acc_subcode ON Acc (subcode)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS SubLedger_lcode ON SubLedger (lcode)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS Ledger_did ON Ledger (did)"),
        // Chart names are looked up regardless of capitalisation on every creation; without
        // these an import of 5,000 accounts spent most of its time scanning Acc.
        QStringLiteral("CREATE INDEX IF NOT EXISTS Acc_name ON Acc (upper(name))"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS SubLedger_name ON SubLedger (upper(name))"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS Ledger_name ON Ledger (upper(name))"),
        // Branches, options and lists.
        QStringLiteral("CREATE TABLE IF NOT EXISTS Branch (sn INTEGER, Name TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS tblBranch (sn INTEGER, Name TEXT, "
                       "Head INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS tblCounter (sn INTEGER, name TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS tblUnit (sn INTEGER, name TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS tblGodam (sn INTEGER, name TEXT)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS tbllocation (sn INTEGER, name TEXT)"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS Options (op1 INTEGER NOT NULL DEFAULT 0, op2 INTEGER NOT "
            "NULL DEFAULT 0, op3 INTEGER NOT NULL DEFAULT 0, op4 INTEGER NOT NULL DEFAULT 0, "
            "op5 INTEGER NOT NULL DEFAULT 0, op6 INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS Company (ename TEXT, name TEXT)"),
        // Bill pads.
        QStringLiteral("CREATE TABLE IF NOT EXISTS tblUser (acid INTEGER, AcName TEXT, "
                       "Location TEXT)"),
        // billID is given by the database and never reused, as the pad tables refer to it.
        QStringLiteral("CREATE TABLE IF NOT EXISTS tblBillsetting (billID INTEGER PRIMARY KEY "
                       "AUTOINCREMENT, BillName TEXT, "
                       "acCode INTEGER, Rate REAL, NoBPP INTEGER, SUBBILL INTEGER NOT NULL "
                       "DEFAULT 0)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS tblBill (PadID INTEGER, billID INTEGER, "
                       "[FROM] INTEGER, [TO] INTEGER, Qty INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS tblBillStock (tranid INTEGER, PadID INTEGER, "
                       "[From] INTEGER, [To] INTEGER, padcapacity INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS TBLCIB (PADID INTEGER, accode INTEGER, "
                       "BILLID INTEGER, DATE TEXT, [FROM] INTEGER, [TO] INTEGER)"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS tblTransaction (tranid INTEGER, PadID INTEGER, "
            "accode INTEGER, type TEXT, Date TEXT, [From] INTEGER, AppUpTo INTEGER, "
            "cancelledare TEXT, pad INTEGER, Vno INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS tblCancelledBill (BILLID INTEGER, "
                       "[FROM] INTEGER, [TO] INTEGER)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS tblTranGe (TRANID INTEGER PRIMARY KEY "
                       "AUTOINCREMENT, data1 TEXT)"),
        // Records of the billing module kept in the same book.
        QStringLiteral("CREATE TABLE IF NOT EXISTS Details (SID INTEGER, [delete] INTEGER NOT "
                       "NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS Billings (SID INTEGER, [Date] TEXT, "
                       "[Month] TEXT, GTotal REAL NOT NULL DEFAULT 0, Remarks TEXT, [user] TEXT, "
                       "Bill_status TEXT, [delete] INTEGER NOT NULL DEFAULT 0)"),
    };
    for (const auto &[name, select] : bookViews()) {
        s << QStringLiteral("DROP VIEW IF EXISTS [%1]").arg(name);
        s << QStringLiteral("CREATE VIEW [%1] AS %2").arg(name, select);
    }
    return s;
}

QList<QPair<QString, QString>> Schema::bookViews()
{
    return {
        // Closing balance and side of every balance-sheet account that carries one into the
        // next year (stock accounts are carried by Transfer_Stock, which overrides these).
        {QStringLiteral("Transfer_Ac"),
         QStringLiteral(
             "SELECT Acc.accode AS Accode, Acc.name AS Name, Sum(Master.debit) AS SumOfDEBIT, "
             "Sum(Master.credit) AS SumOfCREDIT, "
             "abs(round(Sum(Master.debit) - Sum(Master.credit), 2)) AS Balance, "
             "CASE WHEN round(Sum(Master.debit) - Sum(Master.credit), 2) > 0 THEN 'Dr' ELSE "
             "'Cr' END AS Status FROM Acc INNER JOIN Master ON Acc.accode = Master.code "
             "WHERE Acc.actype = 'BS' GROUP BY Acc.accode, Acc.name "
             "HAVING round(Sum(Master.debit) - Sum(Master.credit), 2) <> 0")},
        // Closing quantity and value (at the purchase rate) of every stock account.
        {QStringLiteral("Transfer_Stock"),
         QStringLiteral(
             "SELECT Acc.accode AS Accode, Acc.name AS Name, Acc.BigUnit AS BigUnit, "
             "Acc.Prate AS prate, Acc.Srate AS srate, "
             "COALESCE(Sum(Master.pqty), 0) - COALESCE(Sum(Master.sqty), 0) AS StockBalance, "
             "round((COALESCE(Sum(Master.pqty), 0) - COALESCE(Sum(Master.sqty), 0)) * "
             "Acc.Prate, 2) AS Balance FROM Acc LEFT JOIN Master ON Acc.accode = Master.code "
             "WHERE Acc.stock <> 0 GROUP BY Acc.accode, Acc.name, Acc.BigUnit, Acc.Prate, "
             "Acc.Srate")},
        // Amount due per billing record.
        {QStringLiteral("BalDue"),
         QStringLiteral("SELECT SID, Sum(GTotal) AS SumOfGTotal FROM Billings GROUP BY SID")},
        // The year's income and expenditure accounts with their sums; reports redefine it.
        {QStringLiteral("pl_ac"),
         QStringLiteral(
             "SELECT Acc.accode AS CODE, Acc.name AS NAME, Sum(Master.debit) AS [Sum Of DEBIT], "
             "Sum(Master.credit) AS [Sum Of CREDIT], "
             "abs(Sum(Master.debit) - Sum(Master.credit)) AS Balance, "
             "CASE WHEN Sum(Master.debit) > Sum(Master.credit) THEN 'Dr' ELSE 'Cr' END AS "
             "Status FROM Acc INNER JOIN Master ON Acc.accode = Master.code "
             "WHERE Acc.actype = 'PL' GROUP BY Acc.accode, Acc.name")},
    };
}

Outcome Schema::apply(QSqlDatabase &db, const QStringList &statements)
{
    WriteTransaction tx(db);
    if (!tx.isActive()) return tx.failure();
    QSqlQuery q(db);
    for (const QString &sql : statements) {
        if (!q.exec(sql))
            return Outcome::failure(sqlErrorText(q.lastError(), db.databaseName()) +
                                        QStringLiteral(" (") + sql + QLatin1Char(')'),
                                    Outcome::Icon::Critical);
    }
    if (!tx.commit()) return tx.failure();
    return Outcome::success();
}

} // namespace vorlanta
