#pragma once

// A fresh, empty book of the company "Bench" (fiscal year 8182) in a data folder of its own,
// opened as the desktop opens one, for the benchmarks that fill it with demo vouchers.

#include "session/bookopening.h"
#include "session/companyregister.h"
#include "session/datafolder.h"
#include "session/session.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace vorlanta::bench {

// Null (with the reason on standard error) when the folder or the book cannot be made.
inline std::unique_ptr<Session> openBenchBook(const QString &dataDir)
{
    DataFolder folder(dataDir);
    QString error;
    if (!folder.initialise(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return nullptr;
    }
    CompanyRegister reg(folder);
    reg.open(&error);
    CompanyRecord rec;
    rec.eName = QStringLiteral("Bench");
    rec.name = rec.runby = rec.add1 = QStringLiteral("x");
    reg.addCompany(rec);
    reg.addFiscalYear(rec.eName, QStringLiteral("8182"));

    auto session = std::make_unique<Session>(folder.root());
    session->bookFolder = folder.bookFolder(rec.eName, QStringLiteral("8182"));
    session->fiscalYear = QStringLiteral("8182");
    session->isSuper = true;
    if (Outcome o = openSessionBook(*session); !o) {
        std::fprintf(stderr, "%s\n", qPrintable(o.message));
        return nullptr;
    }
    return session;
}

// The book DIR/Data/ENAME/YEAR that `vorlanta-cli --data DIR demo ENAME YEAR` made, opened as
// the desktop opens one, so every benchmark can run on the same million-line book. Null (with
// the reason on standard error) when it cannot be opened.
inline std::unique_ptr<Session> openDemoBook(const QString &dataDir, const QString &eName,
                                             const QString &year)
{
    DataFolder folder(dataDir);
    auto session = std::make_unique<Session>(folder.root());
    session->companyEName = eName;
    session->bookFolder = folder.bookFolder(eName, year);
    session->fiscalYear = year;
    session->isSuper = true;
    if (Outcome o = openSessionBook(*session); !o) {
        std::fprintf(stderr, "%s\n", qPrintable(o.message));
        return nullptr;
    }
    return session;
}

// The best of `runs` timings in milliseconds; negative when a run fails.
inline double bestOf(int runs, const std::function<bool()> &f)
{
    double best = 1e18;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        if (!f()) return -1;
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

// Runs a prepared query and reads every row, as a report's read would.
inline bool exhaust(QSqlQuery &q)
{
    if (!q.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return false;
    }
    const int columns = q.record().count();
    double sink = 0;
    while (q.next())
        for (int c = 0; c < columns; ++c) sink += q.value(c).toString().size();
    return sink >= 0;
}

// One line of figures: the report, its bare reads and their ratio.
inline void printRow(const char *name, double report, double bare)
{
    std::printf("%-52s %9.1f ms  bare %9.1f ms  ratio %5.2f\n", name, report, bare,
                report / bare);
    std::fflush(stdout);
}

} // namespace vorlanta::bench
