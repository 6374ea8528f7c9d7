#include "voucherbalancecheck.h"

#include "session/book.h"
#include "session/money.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

namespace {

const QString kCaption = QStringLiteral("Checking Voucher No:  ");

} // namespace

QString VoucherBalanceCheck::serialText(const QString &vno)
{
    bool numeric = false;
    const qint64 n = vno.trimmed().toLongLong(&numeric);
    return numeric ? QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) : vno;
}

VoucherBalanceCheck::Result VoucherBalanceCheck::VoucherBalanceChecking(const Book &book,
                                                                        const Progress &progress)
{
    Result r;
    QSqlQuery q(book.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT total(debit), total(credit), voucher_no FROM Master "
                               "GROUP BY voucher_no"))) {
        r.outcome = Outcome::failure(sqlErrorText(q.lastError()), Outcome::Icon::Information);
        return r;
    }
    while (q.next()) {
        const qint64 number = q.value(2).toLongLong();
        if (progress)
            progress(kCaption + QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0')));
        ++r.examined;
        if (!sameAmount(q.value(0).toDouble(), q.value(1).toDouble())) {
            ++r.wrong;
            r.messages.append({QStringLiteral("Wrong Voucher Found.  ") + QString::number(number),
                               Outcome::Icon::None});
        }
    }
    r.messages.append({QStringLiteral("Balance Checking Completed."), Outcome::Icon::Information});
    if (progress) progress(mainCaption());
    return r;
}

VoucherBalanceCheck::Result VoucherBalanceCheck::BalanceChecking(const Book &book,
                                                                 const Progress &progress)
{
    Result r;
    QSqlQuery q(book.db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT total(debit), total(credit), voucher_no, Vno FROM Master "
                               "GROUP BY voucher_no, Vno"))) {
        r.outcome = Outcome::failure(sqlErrorText(q.lastError()), Outcome::Icon::Information);
        return r;
    }
    while (q.next()) {
        const QString serial = serialText(q.value(3).toString());
        if (progress) progress(kCaption + serial);
        ++r.examined;
        if (!sameAmount(q.value(0).toDouble(), q.value(1).toDouble())) {
            ++r.wrong;
            r.messages.append({QStringLiteral("Reports:\n\nWrong Voucher Found.  ") + serial,
                               Outcome::Icon::None});
        }
    }
    r.messages.append({QStringLiteral("Reports:\n\n> Total No of Voucher Found: \t%1\n"
                                      "> Total Wrong Voucher Found. \t%2\n\n"
                                      "Balance Checking Completed.")
                           .arg(r.examined)
                           .arg(r.wrong),
                       Outcome::Icon::Information});
    if (progress) progress(mainCaption());
    return r;
}

} // namespace vorlanta
