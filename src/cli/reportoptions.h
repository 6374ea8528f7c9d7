#pragma once

#include "reportregistry.h"

#include "reports/reporttable.h"
#include "session/result.h"

#include <QString>

namespace vorlanta {
struct FinalReportParams;
struct Outcome;
} // namespace vorlanta

namespace vorlanta::cli {

// The options every report reads the same way.

// Pulls "--option DATE" out of the request, read strictly as a BS date.
bool takeReportDate(ReportRequest &r, const QString &option, QString *date,
                    bool *present = nullptr);
// --date (the working date of the headings, today when not given), the company headings, the
// fiscal year and the book's branch rule.
bool takeBookParams(ReportRequest &r, FinalReportParams *p);
// True when every option was taken; otherwise a usage error naming what is left.
bool noMoreOptions(ReportRequest &r);
// Ok, or the outcome's message: a refused date or choice is the caller's mistake (usage
// error), anything else a failure.
int reportOutcome(ReportRequest &r, const Outcome &o);
// The same for a built report: on success its table moves into `table`.
int reportOutcome(ReportRequest &r, Result<ReportTable> built, ReportTable &table);

} // namespace vorlanta::cli
