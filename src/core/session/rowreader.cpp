/*
 * Reads query rows either by stepping an SQLite statement directly or through QSqlQuery. The
 * constructor picks the way, and the other methods follow it by testing mStatement. Values are
 * bound in parameter order, then exec and next are called, and the column readers need a next that
 * returned true. Failures are kept in mError.
 */
#include "rowreader.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace vorlanta {

sqlite3 *RowReader::sqliteHandle(const QSqlDatabase &db)
{
    // The driver plugin and the core both use the system's SQLite library, so the driver's
    // handle is one this library can step.
    if (!db.isValid() || !db.isOpen() || !db.driver()) return nullptr;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) return nullptr;
    // This copies the pointer only; the connection still belongs to the Qt driver and must stay
    // open while the reader is in use.
    return *static_cast<sqlite3 *const *>(h.data());
}

RowReader::RowReader(const QSqlDatabase &db, const QString &sql, Stepping stepping)
{
    // Without a usable handle the reader falls back to QSqlQuery. Once there is a handle, a
    // statement that fails to prepare is an error and is not tried again through Qt.
    if (stepping == Stepping::Quickest) mHandle = sqliteHandle(db);
    if (mHandle) {
        prepareNative(sql);
        return;
    }
    mQuery = std::make_unique<QSqlQuery>(db);
    mQuery->setForwardOnly(true);
    if (!mQuery->prepare(sql)) mError = mQuery->lastError();
}

RowReader::RowReader(sqlite3 *handle, const QString &sql) : mHandle(handle)
{
    prepareNative(sql);
}

void RowReader::prepareNative(const QString &sql)
{
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(mHandle, utf8.constData(), int(utf8.size()), &mStatement, nullptr) !=
        SQLITE_OK) {
        // The error is read before anything else touches the connection, because SQLite keeps only
        // the latest one. Clearing both pointers then turns later binds into no-ops, and exec
        // fails on mError.
        setEngineError();
        sqlite3_finalize(mStatement);
        mStatement = nullptr;
        mHandle = nullptr;
    }
}

RowReader::~RowReader()
{
    sqlite3_finalize(mStatement);
}

void RowReader::setEngineError()
{
    const int code = sqlite3_errcode(mHandle);
    mError =
        QSqlError(QStringLiteral("Unable to fetch row"), QString::fromUtf8(sqlite3_errmsg(mHandle)),
                  QSqlError::StatementError, QString::number(code));
}

void RowReader::bind(qint64 value)
{
    // SQLite numbers parameters from 1, so the counter goes up before use. exec does not wind it
    // back.
    if (mStatement)
        sqlite3_bind_int64(mStatement, ++mBound, value);
    else if (mQuery)
        mQuery->addBindValue(value);
}

void RowReader::bind(double value)
{
    if (mStatement)
        sqlite3_bind_double(mStatement, ++mBound, value);
    else if (mQuery)
        mQuery->addBindValue(value);
}

void RowReader::bind(const QString &value)
{
    if (mStatement) {
        const QByteArray t = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which it needs because t is gone at the
        // end of this block.
        sqlite3_bind_text(mStatement, ++mBound, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    } else if (mQuery) {
        mQuery->addBindValue(value);
    }
}

bool RowReader::exec()
{
    if (mError.isValid()) return false;
    // The native statement is only rewound here. It starts to run at the first next, so an error
    // while running shows up there.
    if (mStatement) return sqlite3_reset(mStatement) == SQLITE_OK || (setEngineError(), false);
    if (!mQuery) return false;
    if (!mQuery->exec()) {
        mError = mQuery->lastError();
        return false;
    }
    return true;
}

bool RowReader::next()
{
    if (mStatement) {
        const int rc = sqlite3_step(mStatement);
        if (rc == SQLITE_ROW) return true;
        // The end of the rows and an error both return false; only mError tells them apart. Stop
        // at the first false, since SQLite may start a finished statement again when it is
        // stepped.
        if (rc != SQLITE_DONE) setEngineError();
        return false;
    }
    if (!mQuery) return false;
    if (mQuery->next()) return true;
    if (mQuery->lastError().isValid()) mError = mQuery->lastError();
    return false;
}

// A value of another type than asked for is converted as QVariant converts it (a real is
// rounded, a text must be a number), not as SQLite would.
qint64 RowReader::integer(int column) const
{
    if (!mStatement) return mQuery->value(column).toLongLong();
    switch (sqlite3_column_type(mStatement, column)) {
    case SQLITE_FLOAT:
        // 2.7 gives 3 here, where SQLite's own conversion would cut it to 2.
        return QVariant(sqlite3_column_double(mStatement, column)).toLongLong();
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        // The text "12abc" gives 0, where SQLite would read the leading 12.
        return text(column).toLongLong();
    default:
        return sqlite3_column_int64(mStatement, column);
    }
}

double RowReader::real(int column) const
{
    if (!mStatement) return mQuery->value(column).toDouble();
    switch (sqlite3_column_type(mStatement, column)) {
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return text(column).toDouble();
    default:
        return sqlite3_column_double(mStatement, column);
    }
}

QString RowReader::text(int column) const
{
    if (!mStatement) return mQuery->value(column).toString();
    // NULL gives a null QString, which is distinct from the empty string of an empty text.
    if (!sqlite3_column_text(mStatement, column)) return QString();
    QString s;
    appendText(column, s);
    return s;
}

QByteArrayView RowReader::utf8(int column) const
{
    if (mStatement) {
        // The view points into SQLite's memory and ends with the next step. The text must be asked
        // for before its length, since asking may convert the value and change its size.
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(mStatement, column));
        return QByteArrayView(p, p ? sqlite3_column_bytes(mStatement, column) : 0);
    }
    // Each column has its own buffer, so reading one column leaves the view of another intact.
    if (mBytes.size() <= size_t(column)) mBytes.resize(column + 1);
    mBytes[column] = mQuery->value(column).toString().toUtf8();
    return mBytes[column];
}

void RowReader::appendText(int column, QString &to) const
{
    if (!mStatement) {
        to += mQuery->value(column).toString();
        return;
    }
    appendText(column, utf8(column), to);
}

void RowReader::appendText(int column, QByteArrayView bytes, QString &to) const
{
    if (!mStatement) {
        to += mQuery->value(column).toString();
        return;
    }
    // A text with characters beyond the two-byte forms is taken whole from the engine's own
    // UTF-16, as the Qt driver takes it, so a text that is not valid UTF-8 reads the same
    // either way.
    if (appendShortForms(bytes, to)) return;
    // Asking for UTF-16 may convert the value in place, so bytes must not be used after this call.
    // The length is in bytes, hence the division by 2.
    const void *wide = sqlite3_column_text16(mStatement, column);
    to += QStringView(static_cast<const char16_t *>(wide),
                      sqlite3_column_bytes16(mStatement, column) / 2);
}

bool RowReader::appendShortForms(QByteArrayView bytes, QString &to)
{
    // One- and two-byte characters (all of legacy Nepali) are decoded here. No character takes
    // more UTF-16 units than UTF-8 bytes.
    const qsizetype at = to.size();
    // Room for the longest possible result is made first, so the loop can write without checking
    // for space.
    to.resize(at + bytes.size());
    char16_t *const begin = reinterpret_cast<char16_t *>(to.data()) + at;
    char16_t *out = begin;
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *const end = p + bytes.size();
    while (p < end) {
        // Lead bytes C0 and C1 are never valid UTF-8, and E0 starts the three-byte forms, hence
        // the range C2 to DF. The bytes C3 9A give 3 << 6 | 1A, which is DA, the letter Ú.
        if (*p < 0x80) {
            *out++ = *p++;
        } else if (*p >= 0xC2 && *p < 0xE0 && p + 1 < end && (p[1] & 0xC0) == 0x80) {
            *out++ = char16_t(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else {
            // Drops what was already decoded, so the caller can append the whole text another way
            // without doubling its start.
            to.truncate(at);
            return false;
        }
    }
    to.truncate(at + (out - begin));
    return true;
}

// Applies the same byte tests as appendShortForms without writing; the two must change together.
bool RowReader::hasOnlyShortForms(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *const end = p + bytes.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
        } else if (*p >= 0xC2 && *p < 0xE0 && p + 1 < end && (p[1] & 0xC0) == 0x80) {
            p += 2;
        } else {
            return false;
        }
    }
    return true;
}

bool RowReader::canStepOnAnotherThread() const
{
    // A QSqlQuery is bound to its connection's thread, and a library built without mutexes reports
    // 0 here.
    return mStatement && sqlite3_threadsafe() != 0;
}

bool RowReader::isNull(int column) const
{
    // Ask this before reading the column as text: SQLite leaves the type undefined after a
    // conversion.
    if (mStatement) return sqlite3_column_type(mStatement, column) == SQLITE_NULL;
    return mQuery->value(column).isNull();
}

} // namespace vorlanta
