// Saving a four-line voucher through VoucherDraft on a demo book of about a million lines,
// beside the raw cost of writing four lines in one transaction and the look-ups a save makes.
//
//   bench_voucher_save [VOUCHERS] [SAVES]      (defaults 250000 and 300)

#include "benchbook.h"
#include "session/bookopening.h"
#include "session/companyregister.h"
#include "session/datafolder.h"
#include "session/session.h"
#include "vouchers/demobook.h"
#include "vouchers/voucherdraft.h"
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

struct Figures
{
    double median = 0, p90 = 0;
};

// Each run is timed on its own, and the figures are read by position from the sorted times, with
// no averaging between neighbours. 200 runs give the median from ms[100] and the p90 from ms[180].
// runs has to be at least 1, since an empty list has no such positions.
Figures measure(int runs, const std::function<void()> &work)
{
    std::vector<double> ms;
    ms.reserve(size_t(runs));
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        work();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 9 / 10]};
}

void print(const char *what, const Figures &f)
{
    std::printf("%-52s median %8.3f ms   p90 %8.3f ms\n", what, f.median, f.p90);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 vouchers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 250000;
    const int saves = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 300;

    // Declared before the session and so destroyed after it: the session is gone by the time the
    // folder and its files are deleted.
    QTemporaryDir dir;
    const std::unique_ptr<Session> opened = bench::openBenchBook(dir.path());
    if (!opened) return 1;
    Session &session = *opened;
    QElapsedTimer fillTimer;
    fillTimer.start();
    const Result<DemoBook::Filled> filled = DemoBook(session).fill({vouchers, 1});
    if (const Outcome &o = filled.outcome(); !o) {
        std::fprintf(stderr, "%s\n", qPrintable(o.message));
        return 1;
    }
    std::printf("demo book: %lld vouchers, %lld lines, filled in %.1f s\n",
                static_cast<long long>(filled->vouchers), static_cast<long long>(filled->lines),
                fillTimer.elapsed() / 1000.0);

    QSqlDatabase db = session.book->db();
    const VoucherStore store(session);
    print("next voucher number", measure(200, [&] { store.nextVoucherNumber(); }));
    print("next line index", measure(200, [&] { store.nextLineIndex(); }));
    print("next serial (series A, this branch)",
          measure(50, [&] { store.nextSerial(QLatin1Char('A')); }));
    print("edit-mode lists of one day (both series)",
          measure(20, [&] { store.listForEdit(QStringLiteral("2081÷08÷10"), false, false); }));
    print("serial taken by another voucher",
          measure(200, [&] { store.serialTakenByOther(QStringLiteral("A0042"), 0); }));

    // The bound: four prepared inserts and a commit, nothing else.
    qint64 rawNo = 9000000;
    QSqlQuery raw(db);
    // Prepared once, outside the timing, so that parsing the statement does not count towards the
    // bound. Only the question marks are numbered for binding: 0 to 3 are Index_Rec, REC_NO,
    // voucher_no and Vno, and 4 and 5 pass over the literals to debit and credit.
    raw.prepare(
        QStringLiteral("INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, "
                       "date, code, acname, actype, debit, credit, particular, Remarks, "
                       "Billno, Bill2, CHEQUENO, Bid) VALUES (?, ?, ?, ?, 'Raw', "
                       "'2081÷06÷01', 1, 'x', 'BS', ?, ?, '===', 'raw', '0', 0, '===', 0)"));
    print("raw: 4 inserts + commit", measure(saves, [&] {
              db.transaction();
              ++rawNo;
              for (int i = 0; i < 4; ++i) {
                  raw.bindValue(0, rawNo * 10 + i);
                  raw.bindValue(1, i + 1);
                  raw.bindValue(2, rawNo);
                  raw.bindValue(3, QStringLiteral("R%1").arg(rawNo));
                  raw.bindValue(4, i < 2 ? 50.0 : 0.0);
                  raw.bindValue(5, i < 2 ? 0.0 : 50.0);
                  raw.exec();
              }
              db.commit();
          }));
    // Takes the raw rows out again by their vtype, so the draft below saves into a book without
    // them.
    QSqlQuery(db).exec(QStringLiteral("DELETE FROM Master WHERE vtype = 'Raw'"));

    VoucherDraft draft(session);
    draft.open();
    draft.startNew();
    draft.chooseType(QStringLiteral("Journal-A"));
    draft.setDate(QStringLiteral("2081÷06÷01"));
    const auto &entries = draft.accountEntries();
    QStringList debit, credit;
    for (const auto &e : entries)
        (e.side == VoucherDraft::Side::Debit ? debit : credit) << e.text();
    // Enters a balanced voucher: debits of 125.5 and 251 make 376.5, and so do the credits. The
    // index runs on across both sides, so credit[2] and credit[3] are used, and the type has to
    // offer at least two debit and four credit accounts.
    auto fill = [&] {
        for (int i = 0; i < 4; ++i) {
            draft.takeAccount(i < 2 ? debit[i] : credit[i]);
            if (i < 2)
                draft.setDebit(125.5 * (i + 1));
            else
                draft.setCredit(i == 2 ? 125.5 : 251);
            draft.commitLine();
        }
        draft.setNarration(QStringLiteral("bench"));
    };
    int failed = 0;
    std::vector<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < saves; ++i) {
        // Entry stays outside the timer. startNew is not called again, so each round counts on
        // save leaving the draft ready for another voucher of the same type and date.
        fill();
        t.start();
        // A failed save still adds its time to the figures; the failures are counted and turn the
        // exit code to 1.
        if (!draft.save().ok) ++failed;
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    print("VoucherDraft::save, 4 lines (with the next numbers)",
          {ms[ms.size() / 2], ms[ms.size() * 9 / 10]});
    if (failed) std::printf("%d saves failed\n", failed);
    return failed ? 1 : 0;
}
