// Vouchers on the command line: the printed voucher of one serial number and the voucher
// register of a range of serial numbers, of one date or of the whole book.

#include "reportregistry.h"

#include "calendar/bscalendar.h"
#include "calendar/datecheck.h"
#include "finalaccounts/finalreportparams.h"
#include "reports/reporttable.h"
#include "session/book.h"
#include "vouchers/voucherprintreport.h"
#include "vouchers/voucherregisterreport.h"

namespace vorlanta::cli {

namespace {

// The branch of the book and whether its options merge all branches, as the desktop reads
// them when the book is opened.
bool readBranchRule(ReportRequest &r, int *bid, bool *merge)
{
    // A temporary object that serves only to read the rule; both outputs are written only when
    // that succeeds.
    FinalReportParams rule;
    if (const Outcome o = rule.readBranchRule(r.book); !o) {
        failure(r.ctx, o.message);
        return false;
    }
    *bid = rule.branchBid;
    *merge = rule.mergeAllBranches;
    return true;
}

} // namespace

int buildVoucherReport(ReportRequest &request, ReportTable &table)
{
    // The serial number has no option name, so the list is checked as a whole instead of being
    // taken apart: it must hold one entry, and one that begins with "--" is refused as an option.
    if (request.options.size() != 1 || request.options.first().startsWith(QLatin1String("--")))
        return usageError(request.ctx,
                          QStringLiteral("voucher needs one serial number (VNO), e.g. A0001"));
    VoucherPrintRequest r;
    r.source = VoucherPrintRequest::Source::Chosen;
    // Typed " a0001 " is looked up as "A0001".
    r.vno = request.options.first().trimmed().toUpper();
    if (!readBranchRule(request, &r.branchBid, &r.mergeAllBranches)) return Failed;
    r.companyName = request.headings.companyName;
    r.firstHeading = request.headings.firstHeading;
    r.fiscalYear = request.year;
    Result<ReportTable> built = VoucherPrintReport::build(request.book.db(), r);
    if (!built) return failure(request.ctx, built.outcome().message);
    table = std::move(*built);
    return Ok;
}

int buildVoucherRegisterReport(ReportRequest &request, ReportTable &table)
{
    // A reference, so the options are taken out of the request itself.
    QStringList &args = request.options;
    QString from, to, date;
    bool hasFrom = false, hasTo = false, hasDate = false;
    // Here --from and --to hold voucher numbers, not dates, so they are read as plain text; only
    // --date goes through the date reading.
    if (!takeOption(request.ctx, args, QStringLiteral("--from"), &from, &hasFrom) ||
        !takeOption(request.ctx, args, QStringLiteral("--to"), &to, &hasTo) ||
        !takeDateOption(request.ctx, args, QStringLiteral("--date"), &date, &hasDate))
        return BadArguments;
    const bool all = takeFlag(args, QStringLiteral("--all"));
    if (!args.isEmpty())
        return usageError(request.ctx,
                          QStringLiteral("unknown option %1").arg(args.join(QLatin1Char(' '))));
    // A range counts as one choice whether one end or both were given. --from A0001 with --date D
    // makes 2 and no option makes 0, and both are refused; --from alone makes 1 and is caught
    // further down.
    const int choices = int(hasFrom || hasTo) + int(hasDate) + int(all);
    if (choices != 1)
        return usageError(request.ctx,
                          QStringLiteral("voucher-register needs one of --from VNO --to VNO, "
                                         "--date D or --all"));

    VoucherRegisterRequest r;
    if (hasFrom || hasTo) {
        // Catches an end that was left out as well as one given as blanks.
        if (from.trimmed().isEmpty() || to.trimmed().isEmpty())
            return usageError(request.ctx, QStringLiteral("--from and --to go together"));
        r.scope = VoucherRegisterRequest::Scope::Range;
        r.from = from.trimmed().toUpper();
        r.to = to.trimmed().toUpper();
    } else if (hasDate) {
        r.scope = VoucherRegisterRequest::Scope::OnDate;
        r.date = date;
    } else {
        // Exactly one choice was made, so with neither a range nor a date it can only be --all.
        r.scope = VoucherRegisterRequest::Scope::All;
    }
    // The message has been given by then, so only the code is returned.
    if (!readBranchRule(request, &r.branchBid, &r.mergeAllBranches)) return Failed;
    r.companyName = request.headings.companyName;
    r.firstHeading = request.headings.firstHeading;
    r.secondHeading = request.headings.secondHeading;
    // Today even when --date was given; the chosen day travels separately in r.date.
    r.workingDate = BsToday();
    Result<ReportTable> built = VoucherRegisterReport::build(request.book, r);
    if (!built) return failure(request.ctx, built.outcome().message);
    table = std::move(*built);
    return Ok;
}

} // namespace vorlanta::cli
