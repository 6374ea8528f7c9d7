#pragma once

// A fresh, empty book of the company "Bench" (fiscal year 8182) in a data folder of its own,
// opened as the desktop opens one, for the benchmarks that fill it with demo vouchers.

#include "session/bookopening.h"
#include "session/companyregister.h"
#include "session/datafolder.h"
#include "session/session.h"

#include <cstdio>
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

} // namespace vorlanta::bench
