// `report cross-year ENAME PREVYEAR CURYEAR --from D --to D --statement S --level L`: the final
// statements of a period that runs from the previous year's book into the current one.

#include "reportregistry.h"

#include "finalaccounts/crossyearreport.h"
#include "session/book.h"

namespace vorlanta::cli {

// runReport has already opened the book of YEAR, which is the earlier of the two years here. This
// function opens the book of CURYEAR for the same company and builds the statement from both.
int buildCrossYearReport(ReportRequest &r, ReportTable &table)
{
    // CURYEAR has no option name, so it has to stand first. A first word that begins with `--`
    // means it was left out.
    if (r.options.isEmpty() || r.options.first().startsWith(QLatin1String("--")))
        return usageError(r.ctx, QStringLiteral("cross-year needs CURYEAR after PREVYEAR"));
    CrossYearReport::Params p;
    p.previousYear = r.year;
    p.currentYear = r.options.takeFirst();
    p.companyName = r.headings.companyName;
    p.firstHeading = r.headings.firstHeading;
    QString statement, level;
    bool hasStatement = false, hasLevel = false;
    // No presence flags for the two dates: a date left out keeps the default in `p` and goes to
    // check() that way. The chain stops at the first option that fails.
    if (!takeDateOption(r.ctx, r.options, QStringLiteral("--from"), &p.from) ||
        !takeDateOption(r.ctx, r.options, QStringLiteral("--to"), &p.to) ||
        !takeOption(r.ctx, r.options, QStringLiteral("--statement"), &statement, &hasStatement) ||
        !takeOption(r.ctx, r.options, QStringLiteral("--level"), &level, &hasLevel))
        return BadArguments;
    if (!r.options.isEmpty())
        return usageError(r.ctx, QStringLiteral("unknown option %1").arg(r.options.join(' ')));
    using S = CrossYearReport::Statement;
    const QList<std::pair<QString, S>> statements = {{QStringLiteral("trial"), S::Trial},
                                                     {QStringLiteral("income"), S::IncomeExpenditure},
                                                     {QStringLiteral("balance"), S::BalanceSheet},
                                                     {QStringLiteral("receipts"), S::ReceiptsPayments}};
    // Without --statement the text is empty and matches no name below, so `p` keeps its default
    // statement and nothing is refused.
    bool known = !hasStatement;
    for (const auto &[name, s] : statements) {
        if (statement == name) {
            p.statement = s;
            known = true;
        }
    }
    if (!known) return usageError(r.ctx, QStringLiteral("--statement is trial, income, balance or receipts"));
    // Likewise, the default level of `p` stays when the option is missing.
    if (hasLevel) {
        if (level == QLatin1String("ledger"))
            p.level = CrossYearReport::Level::Ledger;
        else if (level == QLatin1String("subledger"))
            p.level = CrossYearReport::Level::SubLedger;
        else
            return usageError(r.ctx, QStringLiteral("--level is ledger or subledger"));
    }
    // Done before the second book is opened, so parameters that do not fit end as a usage error
    // without touching it.
    if (const Outcome o = CrossYearReport::check(p); !o) return usageError(r.ctx, o.message);

    // Has to live until build() is done, as the report works on both books.
    Book current;
    if (!openBook(r.ctx, r.eName, p.currentYear, current)) return Failed;
    Result<ReportTable> built = CrossYearReport(r.book, current, p).build();
    if (!built) return failure(r.ctx, built.outcome().message);
    table = std::move(*built);
    return Ok;
}

} // namespace vorlanta::cli
