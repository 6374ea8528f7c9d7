// The ledger statements on the command line: the account statement, the group ledger
// statement and the period statement of one account.

#include "reportoptions.h"

#include "calendar/bscalendar.h"
#include "finalaccounts/finalreportparams.h"
#include "reports/accountbalancereport.h"
#include "reports/accountssummaryreport.h"
#include "reports/groupstatementreport.h"
#include "reports/ledgerstatementreport.h"
#include "reports/reporttable.h"
#include "reports/statementnames.h"
#include "session/book.h"
#include "text/legacytext.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta::cli {

namespace {

// --account NAME|CODE and the dates; without dates the account's first and last voucher
// dates, as the statement window fills them.
int accountParams(ReportRequest &r, bool datesRequired, StatementParams *p)
{
    // Fills the account code, the headings and both dates for the two statement builders. They
    // return any code other than Ok as it is, since the message has been given here.
    QString name;
    bool hasAccount = false;
    if (!takeOption(r.ctx, r.options, QStringLiteral("--account"), &name, &hasAccount) ||
        !takeReportDate(r, QStringLiteral("--from"), &p->from) ||
        !takeReportDate(r, QStringLiteral("--to"), &p->to) || !noMoreOptions(r))
        return BadArguments;
    if (!hasAccount) return usageError(r.ctx, QStringLiteral("--account NAME|CODE is needed"));
    // Must stand before the dates are filled from the vouchers below; after that, a missing option
    // could no longer be told from a default.
    if (datesRequired && (p->from.isEmpty() || p->to.isEmpty()))
        return usageError(r.ctx, QStringLiteral("--from and --to are needed"));
    const AccountLookup lookup(r.book);
    const auto account = lookup.find(name);
    if (!account) return failure(r.ctx, account.outcome().message);
    p->code = account->code;
    p->headings = r.headings;
    const auto dates = lookup.dateRange(account->code);
    if (!dates) return failure(r.ctx, dates.outcome().message);
    // Each end is filled by itself: with only --from 2081/04/01 given, the start stays as typed
    // and the end becomes the last voucher date.
    if (p->from.isEmpty()) p->from = dates->first;
    if (p->to.isEmpty()) p->to = dates->last;
    return Ok;
}

// A sub-ledger by code or by name (stored or Devanagari).
bool findSubLedger(ReportRequest &r, const QString &text, qint64 *code)
{
    // Text that reads whole as a number is looked up as a code, never as a name: "12" searches for
    // subcode 12. For other text toLongLong gives 0, and the row found sets the code later.
    bool isCode = false;
    *code = text.toLongLong(&isCode);
    QSqlQuery q(r.book.db());
    if (isCode) {
        q.prepare(QStringLiteral("SELECT subcode, name FROM SubLedger WHERE subcode = ?"));
        q.addBindValue(*code);
    } else {
        bool devanagari = false;
        for (const QChar c : text)
            devanagari = devanagari || (c.unicode() >= 0x0900 && c.unicode() <= 0x097F);
        // Taking upper of both sides makes the match ignore case, and the order lists namesakes by
        // code in the message below.
        q.prepare(QStringLiteral("SELECT subcode, name FROM SubLedger WHERE upper(name) = upper(?) "
                                 "ORDER BY subcode"));
        q.addBindValue(devanagari ? UnicodeToLegacy(text) : text);
    }
    // Reported separately, so that a failed query is not taken for a missing sub-ledger.
    if (!q.exec()) {
        failure(r.ctx, sqlErrorText(q.lastError()));
        return false;
    }
    QStringList found;
    // Several rows may share a name, so each is listed with its code. The output code ends up as
    // that of the last row and counts only when exactly one was found.
    while (q.next()) {
        *code = q.value(0).toLongLong();
        found << QStringLiteral("  %1  %2").arg(*code).arg(LegacyToUnicode(q.value(1).toString()));
    }
    if (found.size() == 1) return true;
    failure(r.ctx,
            found.isEmpty()
                ? QStringLiteral("no sub-ledger '%1'").arg(text)
                : QStringLiteral("more than one sub-ledger is named '%1'; give its code:\n%2")
                      .arg(text, found.join(QLatin1Char('\n'))));
    return false;
}

} // namespace

int buildStatementReport(ReportRequest &request, ReportTable &table)
{
    StatementParams p;
    if (const int rc = accountParams(request, false, &p); rc != Ok) return rc;
    // Held in a variable because the print form needs the report's account as well as the table it
    // built.
    LedgerStatementReport report(request.book, p);
    const int rc = reportOutcome(request, report.build(), table);
    if (rc == Ok && request.printed)
        table = LedgerStatementReport::printForm(table, report.account(), p);
    return rc;
}

// Unlike the account statement, this one insists on both dates and gives the same table for paper
// and for a list.
int buildPeriodStatementReport(ReportRequest &request, ReportTable &table)
{
    StatementParams p;
    if (const int rc = accountParams(request, true, &p); rc != Ok) return rc;
    return reportOutcome(request, LedgerStatementReport(request.book, p).periodStatement(), table);
}

int buildGroupStatementReport(ReportRequest &r, ReportTable &table)
{
    GroupStatementParams p;
    QString names;
    bool hasAccounts = false;
    // Both flags are taken before noMoreOptions runs; left in the list, they would be refused as
    // unknown.
    p.periodOnly = takeFlag(r.options, QStringLiteral("--period-only"));
    const bool spreadsheet = takeFlag(r.options, QStringLiteral("--spreadsheet"));
    if (!takeOption(r.ctx, r.options, QStringLiteral("--accounts"), &names, &hasAccounts) ||
        !takeReportDate(r, QStringLiteral("--from"), &p.from) ||
        !takeReportDate(r, QStringLiteral("--to"), &p.to) || !noMoreOptions(r))
        return BadArguments;
    if (!hasAccounts) return usageError(r.ctx, QStringLiteral("--accounts A,B,... is needed"));
    p.form =
        spreadsheet ? GroupStatementParams::Form::Spreadsheet : GroupStatementParams::Form::Preview;
    p.headings = r.headings;
    const AccountLookup lookup(r.book);
    // Empty parts are skipped, so "A,,B" gives two accounts. The first name that cannot be found
    // ends the command, and no partial statement is built.
    for (const QString &name : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto a = lookup.find(name);
        if (!a) return failure(r.ctx, a.outcome().message);
        // A name and a code can lead to the same account; it is kept once, at its first place in
        // the list.
        if (!p.codes.contains(a->code)) p.codes.append(a->code);
    }
    // Without dates, the book's first and last voucher dates, as the window opens.
    const auto dates = GroupStatementReport::bookDates(r.book);
    if (!dates) return failure(r.ctx, dates.outcome().message);
    if (p.from.isEmpty()) p.from = dates->first;
    if (p.to.isEmpty()) p.to = dates->last;
    return reportOutcome(r, GroupStatementReport(r.book, p).build(), table);
}

// Works in three modes: all accounts, opening balances only, or the balances of one node of the
// chart. Without a node option the level stays Root with code 0, and the title is that of the
// primary groups.
int buildAccountBalancesReport(ReportRequest &r, ReportTable &table)
{
    using L = AccountBalanceReport::Level;
    AccountBalanceReport::Params p;
    p.workingDate = BsToday();
    p.headings = r.headings;
    const bool openingOnly = takeFlag(r.options, QStringLiteral("--opening-only"));
    const bool allAccounts = takeFlag(r.options, QStringLiteral("--all-accounts"));
    L level = L::Root;
    qint64 code = 0;
    int nodes = 0;
    // Level and code keep only the last option read, so nodes counts how many were given: --group
    // 5 --ledger 7 leaves Ledger and 7 with a count of 2, which is refused below.
    for (const auto &[option, l] :
         {std::pair{"--group", L::Group}, std::pair{"--ledger", L::Ledger},
          std::pair{"--subledger", L::SubLedger}}) {
        QString text;
        bool present = false;
        if (!takeOption(r.ctx, r.options, QString::fromLatin1(option), &text, &present))
            return BadArguments;
        if (!present) continue;
        ++nodes;
        bool ok = false;
        code = text.toLongLong(&ok);
        if (!ok)
            return usageError(r.ctx,
                              QStringLiteral("%1 takes a code").arg(QString::fromLatin1(option)));
        level = l;
    }
    if (!takeReportDate(r, QStringLiteral("--date"), &p.workingDate) || !noMoreOptions(r))
        return BadArguments;
    // --all-accounts goes with neither a node nor --opening-only, whereas --opening-only may stand
    // with one node or with none.
    if (nodes > 1 || (allAccounts && (nodes > 0 || openingOnly)))
        return usageError(r.ctx, QStringLiteral("give one of --group, --ledger, --subledger and "
                                                "--all-accounts"));
    // Used only to read the branch rule; its two branch values are copied into the report's own
    // parameters.
    FinalReportParams branch;
    if (const Outcome o = branch.readBranchRule(r.book); !o) return failure(r.ctx, o.message);
    p.mergeAllBranches = branch.mergeAllBranches;
    p.branchBid = branch.branchBid;
    const AccountBalanceReport report(r.book, p);

    // The title is the node's name, read from the chart.
    QString title = statementnames::kPrimaryGroups.toString();
    if (level != L::Root) {
        // Indexed by the level's number, so Group must be 1, Ledger 2 and SubLedger 3. Table and
        // column names cannot be bound as values, so they are put into the SQL from this fixed
        // list, while the typed code is bound. The brackets are needed because DEFAULT is an SQL
        // keyword.
        static const char *const tables[] = {"", "[Default] WHERE did", "Ledger WHERE lcode",
                                             "SubLedger WHERE subcode"};
        QSqlQuery q(r.book.db());
        q.prepare(
            QStringLiteral("SELECT name FROM %1 = ?").arg(QString::fromLatin1(tables[int(level)])));
        q.addBindValue(code);
        // A code without a row ends here, as there is no name for the title.
        if (!q.exec() || !q.next())
            return failure(r.ctx, QStringLiteral("no such group: %1").arg(code));
        title = q.value(0).toString();
    }
    // The check above keeps the first two cases apart. The root goes through the last two like a
    // node, except that the final argument of the plain balance report is then false.
    Result<ReportTable> built =
        allAccounts   ? report.balanceReport(AccountBalanceReport::ListFilter{},
                                             AccountBalanceReport::listTitle({}, true))
        : openingOnly ? report.openingOnly(level, code, title)
                      : report.balanceReport(level, code, title, level != L::Root);
    if (!built) return failure(r.ctx, built.outcome().message);
    table = std::move(*built);
    return Ok;
}

int buildAccountsSummaryReport(ReportRequest &r, ReportTable &table)
{
    AccountsSummaryReport::Params p;
    p.workingDate = BsToday();
    p.headings = r.headings;
    QString name;
    bool hasSub = false, hasTo = false;
    if (!takeOption(r.ctx, r.options, QStringLiteral("--subledger"), &name, &hasSub) ||
        !takeReportDate(r, QStringLiteral("--to"), &p.to) ||
        !takeReportDate(r, QStringLiteral("--date"), &p.workingDate) || !noMoreOptions(r))
        return BadArguments;
    // Presence is read from the date text rather than from a flag of takeReportDate, and it
    // decides whether the summary is periodic.
    hasTo = !p.to.isEmpty();
    if (!hasSub) return usageError(r.ctx, QStringLiteral("--subledger NAME|CODE is needed"));
    // The lookup has already given its message, so only the code is returned. It runs after the
    // option checks, so a mistyped option is refused before any query.
    if (!findSubLedger(r, name, &p.subCode)) return Failed;
    p.periodic = hasTo;
    Result<ReportTable> built = AccountsSummaryReport(r.book, p).build();
    if (!built) return failure(r.ctx, built.outcome().message);
    table = std::move(*built);
    return Ok;
}

} // namespace vorlanta::cli
