/*
 * Connects each statement to the report class that builds it, and to its captions, levels, print
 * layout and printed headings. Building and heading are separate steps: show returns the table,
 * and the headings are added to a table later, when it is to be printed. Nothing is kept between
 * calls, so the same statement and parameters have to be passed to both. A new statement needs a
 * case in both switches, and the comparisons elsewhere treat it like the statements they do not
 * name.
 */
#include "finalstatements.h"

#include "balancesheetreport.h"
#include "finalnames.h"
#include "incomestatementreport.h"
#include "receiptspaymentsreport.h"
#include "trialbalancereport.h"

namespace vorlanta {

using namespace finalnames;

Result<ReportTable> FinalStatements::show(Book &book, Statement statement,
                                          const FinalReportParams &params)
{
    // Each report object lives only for its call, and the parameters reach it unchanged, with
    // dates as typed.
    switch (statement) {
    case Statement::Trial:
        return TrialBalanceReport(book, params).build();
    case Statement::IncomeExpenditure:
        return IncomeStatementReport(book, params).build();
    case Statement::BalanceSheet:
        return BalanceSheetReport(book, params).ShowBSLedger();
    case Statement::ReceiptsPayments:
        return ReceiptsPaymentsReport(book, params).build();
    }
    // Reached only when the value matches none of the cases.
    return Outcome::failure(QStringLiteral("Unknown statement"));
}

QString FinalStatements::caption(Statement statement)
{
    switch (statement) {
    case Statement::Trial:
        return kTrialCaption.toString();
    case Statement::IncomeExpenditure:
        return kIncomeStatementCaption.toString();
    case Statement::BalanceSheet:
        return kBalanceSheetCaption.toString();
    case Statement::ReceiptsPayments:
        return kReceiptsPaymentsCaption.toString();
    }
    return {};
}

QList<FinalReportParams::Level> FinalStatements::levels(Statement statement)
{
    using L = FinalReportParams::Level;
    // The balance sheet has no account level, so choosing it forces the ledger level.
    if (statement == Statement::BalanceSheet) return {L::Ledger};
    return {L::Ledger, L::Account};
}

QString FinalStatements::levelCaption(FinalReportParams::Level level)
{
    return level == FinalReportParams::Level::Ledger ? kLevelLedger.toString()
                                                     : kLevelAccount.toString();
}

QString FinalStatements::printLayout(Statement statement)
{
    return statement == Statement::Trial ? QStringLiteral("FReports") : QStringLiteral("FReportBS");
}

void FinalStatements::setPrintHeadings(ReportTable &table, Statement statement,
                                       const FinalReportParams &raw)
{
    // Works on a copy with stored-form dates, so "2081/04/01" and "2081÷04÷01" print alike.
    const FinalReportParams p = raw.normalised();
    table.setCaption(ReportTable::companyNameLabel(), ReportCell::nepali(p.companyName), 1);
    table.setCaption(ReportTable::firstHeadingLabel(), ReportCell::nepali(p.firstHeading), 2);

    QString date = kDatePrefix.toString();
    // The trial balance prints just the end date even when periodic. Other periodic statements
    // print beginning date, kFromWord and end date, and all but receipts and payments close with
    // kUntilWord.
    if (p.periodic && statement != Statement::Trial) {
        date += p.from + kFromWord.toString() + p.to;
        if (statement != Statement::ReceiptsPayments) date += kUntilWord;
    } else {
        date += p.to;
    }

    QString cap = caption(statement);
    // The order matters for the printed text: the periodic suffix follows the caption directly,
    // and the account word of receipts and payments comes after it.
    if (p.periodic) cap += kPeriodicSuffix;
    if (statement == Statement::ReceiptsPayments) cap += kAccountWord;
    table.setCaption(QStringLiteral("lblcap"), ReportCell::nepali(cap), 2);
    table.setCaption(QStringLiteral("lbldate"), ReportCell::nepali(date), 3);
}

} // namespace vorlanta
