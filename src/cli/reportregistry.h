#pragma once

#include "cli.h"

#include "reports/reportheadings.h"

#include <QString>
#include <QStringList>

namespace vorlanta {
class Book;
class ReportTable;
} // namespace vorlanta

namespace vorlanta::cli {

// What a report builder gets from `vorlanta-cli report NAME ENAME YEAR [options]`.
struct ReportRequest
{
    Context &ctx;
    Book &book;
    ReportHeadings headings; // from the company register
    QString eName;
    QString year;
    QStringList options; // the arguments after YEAR, less --format and --output
    // The report goes to paper (PDF): a report whose print differs from its list gives the
    // print, as the desktop's Print does.
    bool printed = false;
};

// Fills `table`; returns Ok, or prints its message (usageError for bad options, failure for
// everything else) and returns that code. Unknown options must be refused.
using ReportBuilder = int (*)(ReportRequest &request, ReportTable &table);

// One builder per report. A report or family of reports has its file (reportNAME.cpp); the
// final statements share reportfinal.cpp, as their options do.
// reportchartlist.cpp
int buildChartListReport(ReportRequest &request, ReportTable &table);
// reportfinal.cpp
int buildTrialBalanceReport(ReportRequest &request, ReportTable &table);
int buildIncomeStatementReport(ReportRequest &request, ReportTable &table);
int buildBalanceSheetReport(ReportRequest &request, ReportTable &table);
int buildReceiptsPaymentsReport(ReportRequest &request, ReportTable &table);
int buildBalanceSheet2ColReport(ReportRequest &request, ReportTable &table);
int buildCurrentTrialReport(ReportRequest &request, ReportTable &table);
int buildLedgerTrialReport(ReportRequest &request, ReportTable &table);
int buildBudgetReport(ReportRequest &request, ReportTable &table);
// reportopeningbalances.cpp
int buildOpeningBalancesReport(ReportRequest &request, ReportTable &table);
// reportcrossyear.cpp
int buildCrossYearReport(ReportRequest &request, ReportTable &table);
// reportperiodic.cpp
int buildPeriodicReport(ReportRequest &request, ReportTable &table);
int buildMonthlyReport(ReportRequest &request, ReportTable &table);
int buildPeriodIncomeReport(ReportRequest &request, ReportTable &table);
int buildAccountSummaryReport(ReportRequest &request, ReportTable &table);
int buildTrialDetailsReport(ReportRequest &request, ReportTable &table);
// voucherreports.cpp
int buildVoucherReport(ReportRequest &request, ReportTable &table);
int buildVoucherRegisterReport(ReportRequest &request, ReportTable &table);
// reportstatements.cpp
int buildStatementReport(ReportRequest &request, ReportTable &table);
int buildGroupStatementReport(ReportRequest &request, ReportTable &table);
int buildPeriodStatementReport(ReportRequest &request, ReportTable &table);
int buildAccountBalancesReport(ReportRequest &request, ReportTable &table);
int buildAccountsSummaryReport(ReportRequest &request, ReportTable &table);
// reportdaybook.cpp
int buildDayBookReport(ReportRequest &request, ReportTable &table);
// reportcontrolledger.cpp
int buildControlLedgerReport(ReportRequest &request, ReportTable &table);

} // namespace vorlanta::cli
