#pragma once

#include "finalreportparams.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

#include <QList>

namespace vorlanta {

class Book;

// The four statements of the final reports window: which builder each choice runs ("&Show"),
// which levels it offers, and the layout and headings it prints with ("&Print").
class FinalStatements
{
public:
    enum class Statement
    {
        Trial,             // OpTrial
        IncomeExpenditure, // OpPL
        BalanceSheet,      // OpBS
        ReceiptsPayments   // OpRP
    };

    // Builds the statement at the level of the parameters (the balance sheet has one level).
    static Result<ReportTable> show(Book &book, Statement statement,
                                    const FinalReportParams &params);

    // The option's caption (stored Nepali form).
    static QString caption(Statement statement);
    // The levels the level list offers: both, or the ledger level alone for the balance sheet.
    static QList<FinalReportParams::Level> levels(Statement statement);
    static QString levelCaption(FinalReportParams::Level level);

    // "FReports" for the trial balance, "FReportBS" for the other statements.
    static QString printLayout(Statement statement);
    // Company headings, the date line (lbldate) and the caption line (lblcap) of the print.
    static void setPrintHeadings(ReportTable &table, Statement statement,
                                 const FinalReportParams &params);
};

} // namespace vorlanta
