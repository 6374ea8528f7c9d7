#pragma once

// Shared by the final accounts tests: the hand-worked fixture book and the golden row dumps.

#include "finalaccounts/finalreportparams.h"
#include "reports/reporttable.h"
#include "session/book.h"
#include "session/outcome.h"
#include "session/schema.h"
#include "session/sqlconnection.h"
#include "support/outcomecheck.h"
#include "support/testdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace fixture {

// An empty book at path with the given statements (one per line) applied.
inline bool createBook(const QString &path, const QStringList &extra, QString *error)
{
    using vorlanta::test::succeeded;
    vorlanta::SqlConnection conn;
    if (!succeeded(conn.open(path), error)) return false;
    QSqlDatabase db = conn.db();
    if (!succeeded(vorlanta::Schema::apply(db, vorlanta::Schema::bookStatements()), error))
        return false;
    return succeeded(vorlanta::Schema::apply(db, extra), error);
}

// The hand-worked book of tests/data/finalaccounts.sql.
inline bool createFixtureBook(const QString &path, QString *error)
{
    using vorlanta::test::succeeded;
    vorlanta::SqlConnection conn;
    if (!succeeded(conn.open(path), error)) return false;
    QSqlDatabase db = conn.db();
    return succeeded(vorlanta::Schema::apply(db, vorlanta::Schema::bookStatements()), error) &&
           vorlanta::test::runSqlFile(
               db, vorlanta::test::testData(QStringLiteral("data/finalaccounts.sql")), error);
}

// Session values of the fixture: branch 1 of a book whose branches are not merged.
inline vorlanta::FinalReportParams params()
{
    vorlanta::FinalReportParams p;
    p.mergeAllBranches = false;
    p.branchBid = 1;
    p.companyName = QStringLiteral("gdÚgf ;xsf/L ;+:yf");
    p.firstHeading = QStringLiteral("sf&df*f}+");
    p.secondHeading = QStringLiteral("g]kfn");
    p.workingDate = QStringLiteral("2082\u00F703\u00F731");
    p.fiscalYear = QStringLiteral("8182");
    p.from = p.workingDate;
    p.to = p.workingDate;
    return p;
}

inline QString kindLetter(vorlanta::ReportRow::Kind k)
{
    using K = vorlanta::ReportRow::Kind;
    switch (k) {
    case K::Heading:
        return QStringLiteral("H");
    case K::Group:
        return QStringLiteral("G");
    case K::Detail:
        return QStringLiteral("D");
    case K::Total:
        return QStringLiteral("T");
    case K::Rule:
        return QStringLiteral("R");
    }
    return QStringLiteral("?");
}

// One line per row as a reader sees it (Unicode, amounts as their column shows them), with
// the row's kind in front: what the golden files hold.
inline QString dump(const vorlanta::ReportTable &t)
{
    QStringList out;
    for (const vorlanta::ReportHeading &h : t.headings()) {
        out << QStringLiteral("# %1: %2").arg(h.name, h.text.unicodeText());
    }
    QStringList titles;
    for (const vorlanta::ReportColumn &c : t.columns())
        titles << c.name + QLatin1Char('=') +
                      c.title.unicodeText().replace(QLatin1Char('\n'), QLatin1Char(' '));
    out << QStringLiteral("# columns: ") + titles.join(QStringLiteral(" | "));
    for (int r = 0; r < t.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < t.columnCount(); ++c)
            cells << t.display(r, c);
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        QString line = kindLetter(t.row(r).kind);
        if (!cells.isEmpty()) line += QStringLiteral(" | ") + cells.join(QStringLiteral(" | "));
        out << line;
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Compares the dump with tests/rows/<name>; VORLANTA_UPDATE_GOLDEN=1 rewrites the file.
inline bool matchesGolden(const vorlanta::ReportTable &t, const QString &name, QString *diff)
{
    return vorlanta::test::matchGolden(dump(t), QStringLiteral("rows/") + name, diff);
}

} // namespace fixture
