/*
 * Runs one typed statement against a book file and turns its records into text, CSV or a workbook.
 * run() passes the statement through the first-word test in refusal(), then to a connection opened
 * for that call alone. Records are copied into a QueryResult, which keeps no tie to the connection
 * and can be written out after it closes. mCancel is shared between threads: cancel() sets it, and
 * both the engine's callback and the fetch loop read it, so a stop works before the first record
 * as well as between records.
 */
#include "queryanalyser.h"

#include "session/rowreader.h"
#include "session/sqlconnection.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>
#include <xlsxwriter.h>

namespace vorlanta {

namespace {

// Numbers the connections of all analysers in the process; atomic because runs may start on
// different threads.
QAtomicInteger<int> connectionCounter;

// The first word of the statement after blanks and comments.
QString firstKeyword(const QString &sql)
{
    int i = 0;
    const int n = sql.size();
    while (i < n) {
        if (sql.at(i).isSpace()) {
            ++i;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            while (i < n && sql.at(i) != QLatin1Char('\n')) ++i;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    // Stops at the first other character, so "select*" still gives SELECT, while a text starting
    // with "(" gives an empty word.
    int j = i;
    while (j < n && (sql.at(j).isLetter() || sql.at(j) == QLatin1Char('_'))) ++j;
    return sql.mid(i, j - i).toUpper();
}

// Passed to SQLite as the callback's untyped data. It lives on run()'s stack, so the handler must
// come off before that block ends.
struct Watch
{
    QAtomicInteger<int> *cancel;
};

// A non-zero return makes SQLite interrupt the statement, which is how a stop reaches a query
// still busy inside one exec() or next().
int progressHandler(void *data)
{
    return static_cast<Watch *>(data)->cancel->loadRelaxed() ? 1 : 0;
}

QString csvField(const QString &s)
{
    if (!s.contains(QLatin1Char(',')) && !s.contains(QLatin1Char('"')) &&
        !s.contains(QLatin1Char('\n')))
        return s;
    QString q = s;
    // Inner quotes are doubled before the outer pair goes on: a"b,c becomes "a""b,c".
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString plain(const QVariant &v)
{
    if (v.isNull()) return {};
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives 0.3, not
    // 0.30000000000000004.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

} // namespace

QVariant QueryResult::cellValue(const QString &field, const QVariant &value)
{
    if (field.compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0)
        return value.isNull() ? QVariant() : QVariant(value.toString());
    // The invalid value returned here counts as null, so plain() makes it empty text and
    // writeXlsx() skips the cell.
    if (value.typeId() == QMetaType::QString && value.toString().startsWith(QLatin1Char('=')))
        return {};
    return value;
}

QString QueryResult::toTabText() const
{
    QString s = fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const QVariantList &row : rows) {
        QStringList cells;
        for (int c = 0; c < row.size(); ++c) cells << plain(cellValue(fields.value(c), row.at(c)));
        s += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return s;
}

QString QueryResult::toCsv() const
{
    QStringList names;
    for (const QString &f : fields) names << csvField(f);
    QString s = names.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const QVariantList &row : rows) {
        QStringList cells;
        for (int c = 0; c < row.size(); ++c)
            cells << csvField(plain(cellValue(fields.value(c), row.at(c))));
        s += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return s;
}

QString QueryResult::toText() const
{
    // Widths start at the field names and grow with the data. Values skip cellValue() here, so
    // text starting with "=" is shown as it is.
    QList<int> widths;
    for (const QString &f : fields) widths << f.size();
    for (const QVariantList &row : rows)
        for (int c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max<int>(widths[c], plain(row.at(c)).size());
    auto line = [&](const QStringList &cells) {
        QString s;
        for (int c = 0; c < cells.size(); ++c)
            s += (c ? QStringLiteral("  ") : QString()) + cells.at(c).leftJustified(widths.value(c));
        return s.trimmed() + QLatin1Char('\n');
    };
    QString s = line(fields);
    for (const QVariantList &row : rows) {
        QStringList cells;
        for (const QVariant &v : row) cells << plain(v);
        s += line(cells);
    }
    return s;
}

Outcome QueryResult::writeXlsx(const QString &path) const
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb) return Outcome::failure(QStringLiteral("cannot create ") + path, Outcome::Icon::Critical);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "sheet1");
    for (int c = 0; c < fields.size(); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), fields.at(c).toUtf8().constData(), nullptr);
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList &row = rows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            const QVariant v = cellValue(fields.value(c), row.at(c));
            if (v.isNull()) continue;
            const lxw_row_t rr = lxw_row_t(r + 1);
            const lxw_col_t cc = lxw_col_t(c);
            const int type = v.typeId();
            // Whole numbers are passed as double too, which is exact up to 2^53.
            if (type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int)
                worksheet_write_number(ws, rr, cc, v.toDouble(), nullptr);
            else
                worksheet_write_string(ws, rr, cc, v.toString().toUtf8().constData(), nullptr);
        }
    }
    // Closing both writes the file and frees the workbook, so wb and ws must not be used
    // afterwards, and a path that cannot be written shows up here.
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR)
        return Outcome::failure(QString::fromLatin1(lxw_strerror(e)), Outcome::Icon::Critical);
    return Outcome::success();
}

QString QueryAnalyser::refusal(const QString &sql)
{
    static const QStringList reading = {QStringLiteral("SELECT"), QStringLiteral("WITH"),
                                        QStringLiteral("VALUES"), QStringLiteral("EXPLAIN"),
                                        QStringLiteral("PRAGMA")};
    const QString word = firstKeyword(sql);
    if (reading.contains(word)) return {};
    return QStringLiteral("Only a statement that reads the book can be run here (%1 changes "
                          "or leaves it).")
        .arg(word.isEmpty() ? QStringLiteral("this") : word);
}

Result<QueryResult> QueryAnalyser::run(const QString &sql, const Progress &progress)
{
    QueryResult out;
    // Clears a stop left from an earlier run. The flag is one per object, so two runs at once on
    // the same object would share it.
    mCancel.storeRelaxed(0);
    if (sql.trimmed().isEmpty()) return Outcome::failure(emptyMessage());
    if (const QString why = refusal(sql); !why.isEmpty())
        return Outcome::failure(badStatement(why), Outcome::Icon::Critical);
    if (!QFileInfo::exists(mPath))
        return Outcome::failure(badStatement(QStringLiteral("no book at ") + mPath),
                                Outcome::Icon::Critical);

    // addDatabase() replaces a connection of the same name, so each run takes a new one.
    const QString name =
        QStringLiteral("vorlanta-query-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    // The inner block ends the life of db and q before removeDatabase(), which Qt requires to be
    // called with no copy of the connection in use.
    Outcome result = Outcome::success();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(mPath);
        // Opened read-only: whatever the statement, the engine cannot write the file.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            result = Outcome::failure(badStatement(db.lastError().text()), Outcome::Icon::Critical);
        } else {
            Watch watch{&mCancel};
            sqlite3 *handle = RowReader::sqliteHandle(db);
            // SQLite calls back roughly every 20000 virtual machine steps. Without a handle the
            // query still runs, but a stop is noticed only between records.
            if (handle) sqlite3_progress_handler(handle, 20000, progressHandler, &watch);
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA query_only = 1"));
            // Must be set before exec(); it spares Qt from caching records that out.rows already
            // keeps.
            q.setForwardOnly(true);
            if (!q.exec(sql)) {
                result = mCancel.loadRelaxed()
                             ? Outcome::failure(cancelledMessage(), Outcome::Icon::Information)
                             : Outcome::failure(badStatement(q.lastError().text()),
                                                Outcome::Icon::Critical);
            } else {
                const QSqlRecord rec = q.record();
                for (int i = 0; i < rec.count(); ++i)
                    out.fields << rec.fieldName(i);
                while (q.next()) {
                    QVariantList row;
                    row.reserve(rec.count());
                    for (int i = 0; i < rec.count(); ++i) row << q.value(i);
                    out.rows << row;
                    // For 1200 records progress gets 500, 1000 and, after the loop, 1200. A false
                    // answer sets the same flag as a stop from another thread.
                    if ((out.rows.size() % 500) == 0 && progress && !progress(out.rows.size()))
                        cancel();
                    if (mCancel.loadRelaxed()) break;
                }
                // Tested before the error, since an interrupt inside next() ends the loop with an
                // error set as well.
                if (mCancel.loadRelaxed()) {
                    result = Outcome::failure(cancelledMessage(), Outcome::Icon::Information);
                } else if (q.lastError().isValid()) {
                    result = Outcome::failure(badStatement(q.lastError().text()),
                                              Outcome::Icon::Critical);
                } else if (out.rows.isEmpty()) {
                    result = Outcome::failure(noRowsMessage(), Outcome::Icon::Information);
                }
                if (progress && result.ok) progress(out.rows.size());
            }
            // The order matters: the query lets go of its statement, the handler comes off while
            // the handle is still open, then the connection closes.
            q = QSqlQuery();
            if (handle) sqlite3_progress_handler(handle, 0, nullptr, nullptr);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    // Records read before a stop or an error are dropped, so callers get the whole answer or none.
    if (!result.ok) return result;
    return out;
}

} // namespace vorlanta
