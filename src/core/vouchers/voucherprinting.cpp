/*
 * Turns the choices of a print window into a finished preview. A single voucher goes to
 * VoucherPrintReport, while a range, a day or all vouchers go to VoucherRegisterReport. Branch,
 * merge flag and headings are copied from the session into a request first, and take() then moves
 * what the builder returned into a Preview. Missing inputs return the Preview in its default
 * state, before any report is built.
 */
#include "voucherprinting.h"

#include "calendar/datecheck.h"
#include "session/session.h"
#include "voucherprintreport.h"
#include "voucherregisterreport.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlanta {

namespace {

// Fills what both ways of printing a voucher share. The source and the number or serial that
// belongs to it keep their defaults, so the caller must set them before build().
VoucherPrintRequest printRequest(const Session &session)
{
    VoucherPrintRequest r;
    r.branchBid = session.branchBid();
    r.mergeAllBranches = session.options.mergeAllBranches;
    r.companyName = session.companyName;
    r.firstHeading = session.firstHeading;
    r.fiscalYear = session.fiscalYear;
    return r;
}

// A built form or register becomes the preview's table; a failure its message.
void take(VoucherPrinting::Preview &p, Result<ReportTable> built)
{
    // The outcome is read first, because the next line moves the table out of the result.
    p.outcome = built.outcome();
    p.table = std::move(*built);
}

} // namespace

VoucherPrinting::VoucherPrinting(Session &session) : mSession(session) {}

Outcome VoucherPrinting::open()
{
    // A failure keeps its message but is always reported with the information icon.
    if (const Outcome defined = VoucherRegisterReport::redefineBalanceChecking(*mSession.book);
        !defined)
        return Outcome::failure(defined.message, Outcome::Icon::Information);
    return Outcome::success();
}

VoucherPrinting::Preview VoucherPrinting::preview(Option option, const QString &chosenSerial,
                                                  const QString &from, const QString &to,
                                                  const QString &date,
                                                  const VoucherRegisterReport::Progress &progress) const
{
    Preview p;
    if (option == Option::None) return p;
    if (option == Option::SelectedVoucher) {
        if (chosenSerial.trimmed().isEmpty()) return p;
        VoucherPrintRequest r = printRequest(mSession);
        r.source = VoucherPrintRequest::Source::Chosen;
        r.vno = chosenSerial.trimmed();
        take(p, VoucherPrintReport::build(mSession.book->db(), r));
        p.layout = VoucherPrintReport::layoutName();
        p.shown = p.outcome.ok;
        return p;
    }
    VoucherRegisterRequest r;
    r.branchBid = mSession.branchBid();
    r.mergeAllBranches = mSession.options.mergeAllBranches;
    r.companyName = mSession.companyName;
    r.firstHeading = mSession.firstHeading;
    r.secondHeading = mSession.secondHeading;
    r.workingDate = mSession.workingDate;
    // None and SelectedVoucher have already returned above, so default is reached for AllVouchers.
    switch (option) {
    case Option::RangeOfNumbers:
        if (from.trimmed().isEmpty() || to.trimmed().isEmpty()) return p;
        r.scope = VoucherRegisterRequest::Scope::Range;
        // Serial numbers are stored in capitals.
        r.from = from.trimmed().toUpper();
        r.to = to.trimmed().toUpper();
        break;
    case Option::OnDate:
        if (!ValidateDateBox(date).valid) return p;
        r.scope = VoucherRegisterRequest::Scope::OnDate;
        r.date = date;
        break;
    default:
        r.scope = VoucherRegisterRequest::Scope::All;
        break;
    }
    take(p, VoucherRegisterReport::build(*mSession.book, r, progress));
    p.layout = VoucherRegisterReport::layoutName();
    p.shown = p.outcome.ok;
    return p;
}

// Static, so the voucher window can print without a VoucherPrinting object. A voucherNo of 0 comes
// back from build() as a not-found message.
VoucherPrinting::Preview VoucherPrinting::printShown(const Session &session, qint64 voucherNo)
{
    Preview p;
    VoucherPrintRequest r = printRequest(session);
    r.source = VoucherPrintRequest::Source::Entry;
    r.voucherNo = voucherNo;
    take(p, VoucherPrintReport::build(session.book->db(), r));
    p.layout = VoucherPrintReport::layoutName();
    p.shown = p.outcome.ok;
    return p;
}

} // namespace vorlanta
