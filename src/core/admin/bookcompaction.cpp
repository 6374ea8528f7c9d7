#include "bookcompaction.h"

#include "session/bookfilelock.h"
#include "session/datafolder.h"
#include "session/sqlconnection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <filesystem>
#include <future>

namespace vorlanta {

namespace {

// What must survive the rewrite unchanged: voucher lines, their sums (in paisa) and accounts.
struct BookFigures
{
    qint64 lines = -1;
    qint64 debitPaisa = 0;
    qint64 creditPaisa = 0;
    qint64 accounts = -1;

    bool operator==(const BookFigures &) const = default;
};

bool readFigures(const QSqlDatabase &db, BookFigures *out, QString *error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*), COALESCE(sum(debit), 0), "
                               "COALESCE(sum(credit), 0), (SELECT count(*) FROM Acc) FROM Master")) ||
        !q.next()) {
        *error = sqlErrorText(q.lastError());
        return false;
    }
    out->lines = q.value(0).toLongLong();
    out->debitPaisa = std::llround(q.value(1).toDouble() * 100);
    out->creditPaisa = std::llround(q.value(2).toDouble() * 100);
    out->accounts = q.value(3).toLongLong();
    return true;
}

// The figures of the file at path, read on a connection of their own: run beside another
// read of the same file on another thread, so that the checks cost little more than the
// rewrite itself.
std::future<bool> figuresBeside(const QString &path, BookFigures *out, QString *error)
{
    return std::async(std::launch::async, [path, out, error] {
        SqlConnection c;
        return c.open(path, error) && readFigures(c.db(), out, error);
    });
}

void removeWithCompanions(const QString &path)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

Outcome failed(const QString &reason)
{
    return Outcome::failure(QStringLiteral("Compacting Database failed: %1\nThe book was not "
                                           "changed.")
                                .arg(reason),
                            Outcome::Icon::Critical);
}

// Keeps the book as it is now at safetyPath: a second name for the same file when the two are
// on one disk (the rename that follows leaves that file untouched), else a copy.
bool keepSafetyCopy(const QString &bookPath, const QString &safetyPath, QString *error)
{
    const QFileInfo safety(safetyPath);
    if (!QDir().mkpath(safety.absolutePath())) {
        *error = QStringLiteral("cannot create ") + QDir::toNativeSeparators(safety.absolutePath());
        return false;
    }
    const QString temp = safety.absolutePath() + QStringLiteral("/.Account.db.part");
    QFile::remove(temp);
    std::error_code ec;
    std::filesystem::create_hard_link(QFile::encodeName(bookPath).toStdString(),
                                      QFile::encodeName(temp).toStdString(), ec);
    if (ec && !QFile::copy(bookPath, temp)) {
        *error = QStringLiteral("cannot copy the book to ") + QDir::toNativeSeparators(temp);
        return false;
    }
    if (ec) syncPath(temp);
    removeWithCompanions(safetyPath);
    std::filesystem::rename(QFile::encodeName(temp).toStdString(),
                            QFile::encodeName(safetyPath).toStdString(), ec);
    if (ec) {
        *error = QString::fromStdString(ec.message());
        QFile::remove(temp);
        return false;
    }
    return true;
}

} // namespace

QString BookCompaction::safetyCopyPath(const DataFolder &folder, const QString &eName,
                                       const QString &fiscalYear)
{
    return folder.tempDir() + QStringLiteral("/Compaction/") + eName + QLatin1Char('/') +
           fiscalYear + QStringLiteral("/Account.db");
}

QString BookCompaction::question(const QString &safetyPath)
{
    return QStringLiteral("If you are using this software as multi user. Close all Program.\r\n"
                          "Are you sure to compact the current databse ?\r\n"
                          "If you choose 'Yes' then it will create a backup file in '%1'\r\n"
                          "Any interruption of Compating Database, you can restore from there.")
        .arg(QDir::toNativeSeparators(safetyPath));
}

Outcome BookCompaction::compact(const QString &bookPath, const QString &safetyPath,
                               const std::function<void(const QString &stage)> &stage)
{
    const auto tell = [&stage](const char *text) {
        if (stage) stage(QString::fromLatin1(text));
    };
    if (!QFileInfo::exists(bookPath))
        return failed(QStringLiteral("no book at ") + QDir::toNativeSeparators(bookPath));
    if (bookFileHeldElsewhere(bookPath))
        return Outcome::failure(inUseMessage(), Outcome::Icon::Critical);

    const QFileInfo book(bookPath);
    const QString scratch = book.absolutePath() + QStringLiteral("/.Account.db.compact");
    removeWithCompanions(scratch); // left by an interrupted run
    QString error, figuresError;
    BookFigures before, after;
    {
        SqlConnection source;
        if (!source.open(bookPath, &error)) return failed(error);
        QSqlQuery q(source.db());
        // Everything committed goes into the file itself, so that the file alone is the book
        // for the safety copy and no journal of the old file stays beside the new one.
        if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || !q.next() ||
            q.value(0).toInt() != 0)
            return Outcome::failure(inUseMessage(), Outcome::Icon::Critical);
        tell("writing the compact copy");
        // The book's sums are read while the copy is written.
        std::future<bool> sums = figuresBeside(bookPath, &before, &figuresError);
        q.prepare(QStringLiteral("VACUUM INTO ?"));
        q.addBindValue(scratch);
        const bool copied = q.exec();
        const bool summed = sums.get();
        if (!copied || !summed) {
            error = copied ? figuresError : sqlErrorText(q.lastError());
            q = QSqlQuery();
            removeWithCompanions(scratch);
            return failed(error);
        }
    }
    {
        tell("checking the copy");
        SqlConnection copy;
        bool ok = copy.open(scratch, &error);
        if (ok) {
            // The copy's sums are read while its pages are checked.
            std::future<bool> sums = figuresBeside(scratch, &after, &figuresError);
            QSqlQuery q(copy.db());
            // quick_check reads every page and record of the copy; the full integrity_check
            // also matches each index against its table, which took longer than the copy
            // itself on a million-line book. The indexes were written afresh from the table
            // a moment ago, and the line count and sums read next come from the covering
            // index and must equal the book's.
            ok = q.exec(QStringLiteral("PRAGMA quick_check")) && q.next();
            if (!ok) error = sqlErrorText(q.lastError());
            else if (q.value(0).toString() != QLatin1String("ok")) {
                ok = false;
                error = QStringLiteral("the compacted copy is damaged: ") + q.value(0).toString();
            }
            const bool summed = sums.get();
            if (ok && !summed) {
                ok = false;
                error = figuresError;
            }
            if (ok && !(after == before)) {
                ok = false;
                error = QStringLiteral("the compacted copy does not hold the same voucher lines");
            }
        }
        if (!ok) {
            copy.close();
            removeWithCompanions(scratch);
            return failed(error);
        }
    }
    // Closing the last connection folded the scratch file's journal into it; nothing of the
    // book may be left in a journal beside it either.
    const QString bookWal = bookPath + QStringLiteral("-wal");
    if (QFileInfo(scratch + QStringLiteral("-wal")).size() > 0 ||
        QFileInfo(bookWal).size() > 0 || bookFileHeldElsewhere(bookPath)) {
        removeWithCompanions(scratch);
        return Outcome::failure(inUseMessage(), Outcome::Icon::Critical);
    }
    if (!syncPath(scratch)) {
        removeWithCompanions(scratch);
        return failed(QStringLiteral("cannot write the compacted copy to the disk"));
    }
    tell("keeping the book as it was");
    if (!keepSafetyCopy(bookPath, safetyPath, &error)) {
        removeWithCompanions(scratch);
        return failed(error);
    }
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(scratch).toStdString(),
                            QFile::encodeName(bookPath).toStdString(), ec);
    if (ec) {
        removeWithCompanions(scratch);
        return failed(QString::fromStdString(ec.message()));
    }
    syncPath(book.absolutePath());
    return Outcome::success();
}

} // namespace vorlanta
