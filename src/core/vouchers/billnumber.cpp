/*
 * Checks, splits and rejoins the bill entry of a voucher line. filterKey guards single key
 * presses, accept normalises the whole text, toStored splits a range into two columns and
 * fromStored joins them for display. toStored expects text that accept has passed, since it
 * refuses nothing itself and keeps whatever is not a plain range whole.
 */
#include "billnumber.h"

#include <QRegularExpression>

#include <limits>

namespace vorlanta {

namespace {

bool allDigits(const QString &s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return true;
}

const QRegularExpression &rangePattern()
{
    static const QRegularExpression re(QStringLiteral("^([0-9]+)M([0-9]+)$"));
    return re;
}

} // namespace

QChar BillNumber::filterKey(const QString &current, QChar key)
{
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9')) return key;
    if (key == QLatin1Char(':') || key == QLatin1Char('m') || key == QLatin1Char('M')) {
        // The search starts at 1 because accept drops a leading M, so "M12" may still take its
        // range M.
        if (current.isEmpty() || current.indexOf(QLatin1Char('M'), 1) >= 0) return {};
        return QLatin1Char('M');
    }
    return {};
}

qint64 BillNumber::leadingNumber(const QString &entry)
{
    qint64 n = 0;
    for (QChar c : entry) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        // The bound leaves room for one more digit: n * 10 + 9 still fits in qint64 for each n
        // that passes.
        if (n > (std::numeric_limits<qint64>::max() - 9) / 10)
            return n; // absurdly long: the box cannot hold it anyway
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

Result<QString> BillNumber::accept(const QString &typed)
{
    QString t = typed.trimmed();
    if (t.startsWith(QLatin1Char('M'))) t.remove(0, 1);
    if (t.isEmpty()) t = QStringLiteral("0");
    if (leadingNumber(t) != 0 && t.endsWith(QLatin1Char('M'))) t.chop(1);
    if (allDigits(t)) {
        // Only a zero value is rewritten: "000" becomes "0", while "007" stays as typed.
        return leadingNumber(t) == 0 ? QStringLiteral("0") : t;
    }
    const auto m = rangePattern().match(t);
    if (m.hasMatch()) {
        bool okA = false, okB = false;
        const qint64 a = m.captured(1).toLongLong(&okA);
        const qint64 b = m.captured(2).toLongLong(&okB);
        if (okA && okB && a != 0 && b != 0 && b >= a) {
            return a == b ? QString::number(a) : t;
        }
    }
    return Outcome::failure(invalidRangeMessage(), Outcome::Icon::Critical, QStringLiteral("bill"));
}

BillNumber::Stored BillNumber::toStored(const QString &entry)
{
    const auto m = rangePattern().match(entry);
    if (m.hasMatch()) {
        bool okA = false, okB = false;
        const qint64 a = m.captured(1).toLongLong(&okA);
        const qint64 b = m.captured(2).toLongLong(&okB);
        // The numbers are written out again and compared with the entry: "012M15" gives "12M15",
        // which differs, so it stays whole in Billno and keeps its leading zero.
        if (okA && okB && a > 0 && b > a &&
            QString::number(a) + QLatin1Char('M') + QString::number(b) == entry)
            return {QString::number(a), b};
    }
    return {entry, 0};
}

QString BillNumber::fromStored(const QString &billNo, qint64 bill2)
{
    if (bill2 != 0) return billNo + QLatin1Char('M') + QString::number(bill2);
    return billNo;
}

} // namespace vorlanta
