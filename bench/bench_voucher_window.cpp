// What the voucher window does around a save on a demo book of about a million lines: the
// save with the working date remembered in the user store (as the window saves), the edit
// mode's voucher lists, loading a voucher, and the printed voucher and register builders.
//
//   bench_voucher_window [VOUCHERS] [RUNS]      (defaults 250000 and 100)

#include "benchbook.h"
#include "reports/reporttable.h"
#include "session/bookopening.h"
#include "session/companyregister.h"
#include "session/datafolder.h"
#include "session/session.h"
#include "session/userstore.h"
#include "vouchers/demobook.h"
#include "vouchers/voucherdraft.h"
#include "vouchers/voucherprinting.h"
#include "vouchers/voucherregisterreport.h"
#include "vouchers/voucherstore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace vorlanta;

namespace {

// Sorts the single timings and reads both figures by position, so runs has to be at least 1. With
// 10 runs the median is ms[5], the sixth fastest, and the p90 is ms[9], the slowest of all; with
// 100 they are ms[50] and ms[90].
void measure(const char *what, int runs, const std::function<void()> &work)
{
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-56s median %9.3f ms   p90 %9.3f ms\n", what, ms[ms.size() / 2],
                ms[ms.size() * 9 / 10]);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 vouchers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 250000;
    const int runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100;

    // Has to outlive the session, whose book lies in it; being declared earlier, it is destroyed
    // later.
    QTemporaryDir dir;
    const std::unique_ptr<Session> opened = bench::openBenchBook(dir.path());
    if (!opened) return 1;
    Session &session = *opened;
    const Result<DemoBook::Filled> filled = DemoBook(session).fill({vouchers, 1});
    if (const Outcome &o = filled.outcome(); !o) {
        std::fprintf(stderr, "%s\n", qPrintable(o.message));
        return 1;
    }
    std::printf("demo book: %lld vouchers, %lld lines\n", static_cast<long long>(filled->vouchers),
                static_cast<long long>(filled->lines));

    // The window keeps the user store open and writes the date of every saved voucher.
    UserStore users(session.folder);
    if (const auto failed = users.open(); !failed) {
        std::fprintf(stderr, "%s\n", qPrintable(failed.message));
        return 1;
    }
    VoucherDraft draft(session);
    // The sink's time is part of whichever draft call runs it, so a date written during save
    // counts in the save figure.
    draft.setWorkingDateSink([&](const QString &date) { users.setWorkingDate(date); });
    draft.open();
    draft.chooseType(QStringLiteral("Journal-A"));
    draft.setDate(QStringLiteral("2081\u00F706\u00F701"));
    QStringList debit, credit;
    // Splits the account texts by side. The loop below takes debit[0], debit[1], credit[2] and
    // credit[3], so the credit list needs at least four entries.
    for (const auto &e : draft.accountEntries())
        (e.side == VoucherDraft::Side::Debit ? debit : credit) << e.text();
    int failed = 0;
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        // Two debits and two credits of 100.25 balance the voucher at 200.50. All entry happens
        // before the timer starts, so only save is measured.
        for (int l = 0; l < 4; ++l) {
            draft.takeAccount(l < 2 ? debit[l] : credit[l]);
            if (l < 2)
                draft.setDebit(100.25);
            else
                draft.setCredit(100.25);
            draft.commitLine();
        }
        draft.setNarration(QStringLiteral("bench"));
        t.start();
        if (!draft.save().ok) ++failed;
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-56s median %9.3f ms   p90 %9.3f ms\n", "save, 4 lines, working date remembered",
                ms[ms.size() / 2], ms[ms.size() * 9 / 10]);

    const VoucherStore store(session);
    const QString noDate = QStringLiteral("0000\u00F700\u00F700");
    measure("edit mode lists, every date, both series", 10,
            [&] { store.listForEdit(noDate, false, false); });
    measure("edit mode lists, one date", 10,
            [&] { store.listForEdit(QStringLiteral("2081\u00F706\u00F701"), false, false); });
    // Looked up once, outside the timings, and shared by the two steps below. The book has to hold
    // serial A0100 for the dereference to give a number.
    const qint64 number = *store.voucherNumberOfSerial(QStringLiteral("A0100"));
    measure("load one voucher", runs, [&] { store.load(number); });
    measure("printed voucher (from the voucher window)", runs,
            [&] { VoucherPrinting::printShown(session, number); });
    VoucherRegisterRequest r;
    r.scope = VoucherRegisterRequest::Scope::OnDate;
    r.date = QStringLiteral("2081\u00F706\u00F701");
    measure("voucher register of one date", 10,
            [&] { VoucherRegisterReport::build(*session.book, r); });
    // The same request is used again: scope now selects by serial, while date keeps its value from
    // the step above. Both ends count, so A0100 to A0199 makes the 100 serials of the label.
    r.scope = VoucherRegisterRequest::Scope::Range;
    r.from = QStringLiteral("A0100");
    r.to = QStringLiteral("A0199");
    measure("voucher register of 100 serial numbers", 10,
            [&] { VoucherRegisterReport::build(*session.book, r); });
    if (failed) std::printf("%d saves failed\n", failed);
    // Failed saves do not stop the run; they only turn the exit code to 1 after the figures have
    // been printed.
    return failed ? 1 : 0;
}
