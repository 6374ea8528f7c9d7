#include "bookcompaction.h"

#include "session/bookfilelock.h"
#include "session/datafolder.h"
#include "session/result.h"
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

Result<BookFigures> readFigures(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(
            QStringLiteral("SELECT count(*), COALESCE(sum(debit), 0), "
                           "COALESCE(sum(credit), 0), (SELECT count(*) FROM Acc) FROM Master")) ||
        !q.next())
        return Outcome::fromSqlError(q.lastError());
    BookFigures figures;
    figures.lines = q.value(0).toLongLong();
    figures.debitPaisa = std::llround(q.value(1).toDouble() * 100);
    figures.creditPaisa = std::llround(q.value(2).toDouble() * 100);
    figures.accounts = q.value(3).toLongLong();
    return figures;
}

// The figures of the file at path, read on a connection of their own: run beside another
// read of the same file on another thread, so that the checks cost little more than the
// rewrite itself.
std::future<Result<BookFigures>> figuresBeside(const QString &path)
{
    return std::async(std::launch::async, [path]() -> Result<BookFigures> {
        SqlConnection c;
        if (const Outcome opened = c.open(path); !opened) return opened;
        return readFigures(c.db());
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
Outcome keepSafetyCopy(const QString &bookPath, const QString &safetyPath)
{
    const QFileInfo safety(safetyPath);
    if (!QDir().mkpath(safety.absolutePath()))
        return failed(QStringLiteral("cannot create ") +
                      QDir::toNativeSeparators(safety.absolutePath()));
    const QString temp = safety.absolutePath() + QStringLiteral("/.Account.db.part");
    QFile::remove(temp);
    std::error_code ec;
    std::filesystem::create_hard_link(QFile::encodeName(bookPath).toStdString(),
                                      QFile::encodeName(temp).toStdString(), ec);
    if (ec && !QFile::copy(bookPath, temp))
        return failed(QStringLiteral("cannot copy the book to ") + QDir::toNativeSeparators(temp));
    if (ec) syncPath(temp);
    removeWithCompanions(safetyPath);
    std::filesystem::rename(QFile::encodeName(temp).toStdString(),
                            QFile::encodeName(safetyPath).toStdString(), ec);
    if (ec) {
        QFile::remove(temp);
        return failed(QString::fromStdString(ec.message()));
    }
    return Outcome::success();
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
    QString error;
    BookFigures before;
    {
        SqlConnection source;
        if (const Outcome opened = source.open(bookPath); !opened) return failed(opened.message);
        QSqlQuery q(source.db());
        // Everything committed goes into the file itself, so that the file alone is the book
        // for the safety copy and no journal of the old file stays beside the new one.
        if (!q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || !q.next() ||
            q.value(0).toInt() != 0)
            return Outcome::failure(inUseMessage(), Outcome::Icon::Critical);
        tell("writing the compact copy");
        // The book's sums are read while the copy is written.
        std::future<Result<BookFigures>> sums = figuresBeside(bookPath);
        q.prepare(QStringLiteral("VACUUM INTO ?"));
        q.addBindValue(scratch);
        const bool copied = q.exec();
        const Result<BookFigures> summed = sums.get();
        if (!copied || !summed) {
            error = copied ? summed.outcome().message : sqlErrorText(q.lastError());
            q = QSqlQuery();
            removeWithCompanions(scratch);
            return failed(error);
        }
        before = *summed;
    }
    {
        tell("checking the copy");
        SqlConnection copy;
        const Outcome opened = copy.open(scratch);
        bool ok = opened.ok;
        if (!ok) error = opened.message;
        if (ok) {
            // The copy's sums are read while its pages are checked.
            std::future<Result<BookFigures>> sums = figuresBeside(scratch);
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
            const Result<BookFigures> summed = sums.get();
            if (ok && !summed) {
                ok = false;
                error = summed.outcome().message;
            }
            if (ok && !(*summed == before)) {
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
    if (const Outcome kept = keepSafetyCopy(bookPath, safetyPath); !kept) {
        removeWithCompanions(scratch);
        return kept;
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
