// The branch and counter register, the lookup lists, "Apply Branch" and the option switches.

#include "reportfixture.h"

#include "admin/bookoptions.h"
#include "admin/branchsetting.h"
#include "admin/listregister.h"
#include "finalaccounts/finalreportparams.h"
#include "finalaccounts/quicktrialreport.h"
#include "session/bookopening.h"
#include "session/session.h"
#include "support/outcomecheck.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vorlanta;

// Each test gets its own fixture book, opened through a Session as the program would do it. The
// register and setting objects work on the Book directly, while the options and reports also go
// through the Session. A test that reopens the session must fetch mBook again before using it.
class TestAdminRegisters : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void branchLimitAndCodes();
    void branchInUse();
    void lookupNamesInUse_data();
    void lookupNamesInUse();
    void largeCodesFindTheirRow();
    void applyBranch();
    void optionsRowAndSession();
    void mergeAllBranchesChangesReport();

private:
    void exec(const QString &sql);
    // A voucher line of `code` entered at branch `bid`.
    void line(int code, double debit, double credit, int bid, const QString &unit = {});
    double sqlSum(const QString &sql);

    std::unique_ptr<QTemporaryDir> mDir;
    std::unique_ptr<Session> mSession;
    // Borrowed from mSession->book, so it is valid only until the session is reset or opens its
    // book anew.
    Book *mBook = nullptr;
    int mLine = 0;
};

// Runs before each test function. The book folder must be set before openSessionBook, which fills
// mSession->book, and only then can mBook be taken from it.
void TestAdminRegisters::init()
{
    mDir = std::make_unique<QTemporaryDir>();
    QString error;
    QVERIFY2(testing::makeReportFixture(mDir->path(), &error), qPrintable(error));
    mSession = std::make_unique<Session>(mDir->path());
    mSession->bookFolder =
        mSession->folder.bookFolder(testing::fixtureCompany(), testing::fixtureYear());
    const Outcome o = openSessionBook(*mSession);
    QVERIFY2(o.ok, qPrintable(o.message));
    mBook = mSession->book.get();
    mLine = 0;
}

// The order matters: the session goes before the temporary folder, so the book is no longer in use
// when its files are deleted.
void TestAdminRegisters::cleanup()
{
    mBook = nullptr;
    mSession.reset();
    mDir.reset();
}

// A failed check leaves only this helper, not the calling test; the test is still recorded as
// failed, but its next lines run.
void TestAdminRegisters::exec(const QString &sql)
{
    QSqlQuery q(mBook->db());
    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text() + QStringLiteral(": ") + sql));
}

void TestAdminRegisters::line(int code, double debit, double credit, int bid, const QString &unit)
{
    ++mLine;
    QSqlQuery q(mBook->db());
    q.prepare(QStringLiteral(
        "INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, date, code, debit, "
        "credit, Bid, Unit) VALUES (?, ?, ?, ?, 'Journal', '2081\u00F705\u00F701', ?, ?, ?, ?, ?)"));
    // The values are bound by position, so their order must follow the column list, skipping vtype
    // and date, which are literals in the statement.
    for (const QVariant &v : {QVariant(mLine), QVariant(mLine), QVariant((mLine + 1) / 2),
                              QVariant(QStringLiteral("A%1").arg((mLine + 1) / 2)), QVariant(code),
                              QVariant(debit), QVariant(credit), QVariant(bid),
                              unit.isEmpty() ? QVariant() : QVariant(unit)})
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// Returns the first cell of the first row, or -1 if the statement fails or yields no row. The
// counts and sums asked for here are never negative, so -1 cannot pass for a real answer. NULL
// reads as 0.
double TestAdminRegisters::sqlSum(const QString &sql)
{
    QSqlQuery q(mBook->db());
    if (!q.exec(sql) || !q.next()) return -1;
    return q.value(0).toDouble();
}

void TestAdminRegisters::branchLimitAndCodes()
{
    ListRegister branches(*mBook, ListRegister::Kind::Branch);
    qint64 a = 0, b = 0, c = 0;
    QVERIFY_TAKE(a, branches.add(QStringLiteral("sf&df*f}+"), true));
    QVERIFY_TAKE(b, branches.add(QStringLiteral("kf]v/f"), false));
    QVERIFY_TAKE(c, branches.add(QStringLiteral("lj/f^gu/"), false));
    QCOMPARE(QList<qint64>({a, b, c}), QList<qint64>({1, 2, 3}));

    // A fourth branch is refused before the name box opens, and by add itself.
    Outcome o = branches.canAdd();
    QVERIFY(!o.ok);
    QCOMPARE(o.message, QStringLiteral("Only 3 Branch Names can be managed."));
    QVERIFY(!branches.add(QStringLiteral("four")));
    QList<ListRow> rows;
    QVERIFY_TAKE(rows, branches.rows());
    QCOMPARE(rows.size(), 3);
    QVERIFY(rows.at(0).head && !rows.at(1).head);
    // The shown line is the code padded to three digits, a tab and the name.
    QCOMPARE(rows.at(1).line(), QStringLiteral("002\tkf]v/f"));

    // Counters have no limit.
    ListRegister counters(*mBook, ListRegister::Kind::Counter);
    for (int i = 0; i < 5; ++i)
        QVERIFY(counters.add(QStringLiteral("counter %1").arg(i)));
    QVERIFY_TAKE(rows, counters.rows());
    QCOMPARE(rows.size(), 5);

    // Deleting the last branch frees a place, but its code is never given again: lines
    // entered under it elsewhere must not turn into another office's.
    QVERIFY(branches.remove(c));
    // Codes 1, 2 and 3 were given and 3 is gone, yet the next one is 4. This differs from the
    // lookup lists, where a freed last code is used again.
    qint64 d = 0;
    QVERIFY_TAKE(d, branches.add(QStringLiteral("w]nf"), false));
    QCOMPARE(d, 4);
    QVERIFY(branches.remove(d));
    QVERIFY(branches.remove(b));
    // Only code 1 is left now, and no voucher line names a branch. The answer 5 therefore cannot
    // come from the remaining rows, which would give 2; the highest code ever given has to be
    // remembered apart from them.
    qint64 e = 0;
    QVERIFY_TAKE(e, branches.add(QStringLiteral("xf]^f"), false));
    QCOMPARE(e, 5);
    // Names are cut to the box's thirty characters.
    QVERIFY(branches.rename(e, QString(40, QLatin1Char('x'))));
    // The overlong name is accepted and shortened, not refused.
    QCOMPARE(branches.row(e)->name.size(), ListRegister::MaxNameLength);
}

// A branch counts as in use when a voucher line's Bid holds its code. Since the name is not stored
// in the lines, a rename leaves them valid.
void TestAdminRegisters::branchInUse()
{
    ListRegister branches(*mBook, ListRegister::Kind::Branch);
    qint64 a = 0, b = 0;
    QVERIFY_TAKE(a, branches.add(QStringLiteral("sf&df*f}+"), true));
    QVERIFY_TAKE(b, branches.add(QStringLiteral("kf]v/f"), false));
    line(1, 100, 0, int(a));
    line(7, 0, 100, int(a));

    // Lines carry the branch by code: it can be renamed but not deleted.
    const Outcome o = branches.remove(a);
    QVERIFY(!o.ok);
    QCOMPARE(o.message, ListRegister::deleteRefusal());
    QVERIFY(branches.row(a));
    QVERIFY(branches.rename(a, QStringLiteral("gofF sf&df*f}+"), false));
    QCOMPARE(branches.row(a)->name, QStringLiteral("gofF sf&df*f}+"));
    QVERIFY(!branches.row(a)->head);
    // The second branch has no lines, so it can be deleted.
    QVERIFY(branches.remove(b));

    // A code found only on voucher lines (a branch deleted in an older program) is not reused.
    line(1, 50, 0, 7);
    // The next code must also clear those found in the lines: the register has at most used 2, but
    // a line carries 7, so the new branch gets 8.
    qint64 c = 0;
    QVERIFY_TAKE(c, branches.add(QStringLiteral("c?f"), false));
    QCOMPARE(c, 8);
}

void TestAdminRegisters::lookupNamesInUse_data()
{
    // The kind travels as an int and is cast back to the enum in the test.
    QTest::addColumn<int>("kind");
    QTest::newRow("units") << int(ListRegister::Kind::Unit);
    QTest::newRow("rooms") << int(ListRegister::Kind::Room);
    QTest::newRow("locations") << int(ListRegister::Kind::Location);
    QTest::newRow("counters") << int(ListRegister::Kind::Counter);
}

// These lists are tied to voucher lines by name, not by code. A name in use can therefore be
// neither renamed nor deleted, as the lines would keep the old text. For each of the four kinds, a
// name found in the line's Unit column counts as use.
void TestAdminRegisters::lookupNamesInUse()
{
    QFETCH(int, kind);
    ListRegister list(*mBook, ListRegister::Kind(kind));
    qint64 used = 0, free = 0;
    QVERIFY_TAKE(used, list.add(QStringLiteral("uf]^f"), false));
    QVERIFY_TAKE(free, list.add(QStringLiteral("s]hL"), false));
    QCOMPARE(QList<qint64>({used, free}), QList<qint64>({1, 2}));
    line(10, 10, 0, 0, QStringLiteral("uf]^f"));

    Outcome o = list.rename(used, QStringLiteral("gofF"));
    QVERIFY(!o.ok);
    QCOMPARE(o.message, QStringLiteral("This Name can not be changed because related Name found "
                                       "in transaction.\nYou are recommended to create new Name "
                                       "instead of changing."));
    o = list.remove(used);
    QVERIFY(!o.ok);
    QCOMPARE(o.message, QStringLiteral("This Name can not be deleted because related Name found "
                                       "in transaction."));
    // Both refusals must have left the row as it was.
    QCOMPARE(list.row(used)->name, QStringLiteral("uf]^f"));

    QVERIFY(list.rename(free, QStringLiteral("ln^/")));
    QCOMPARE(list.row(free)->name, QStringLiteral("ln^/"));
    QVERIFY(list.remove(free));
    QVERIFY(!list.row(free));
    // Without a limit on the rows, a deleted last code comes back as the next one.
    qint64 again = 0;
    QVERIFY_TAKE(again, list.add(QStringLiteral("yfg"), false));
    // Row 1 remains, so the freed code 2 is given again.
    QCOMPARE(again, free);
}

void TestAdminRegisters::largeCodesFindTheirRow()
{
    // Codes past 999 show with four digits; the row is found by its code, not by the first
    // three characters of the shown line.
    exec(QStringLiteral("INSERT INTO tblUnit (sn, name) VALUES (100, 'a'), (1000, 'b'), "
                        "(40000, 'c')"));
    // The first three characters of "1000" are "100", the code of another row. A lookup by shown
    // text would rename 'a' instead of 'b', which is why row 100 is checked as well.
    ListRegister units(*mBook, ListRegister::Kind::Unit);
    QVERIFY(units.rename(1000, QStringLiteral("B")));
    QCOMPARE(units.row(100)->name, QStringLiteral("a"));
    QCOMPARE(units.row(1000)->name, QStringLiteral("B"));
    QCOMPARE(units.row(1000)->line(), QStringLiteral("1000\tB"));
    QVERIFY(units.remove(40000));
    QVERIFY(units.row(100));
    qint64 sn = 0;
    // With 40000 removed, the highest code left is 1000, so the next is 1001.
    QVERIFY_TAKE(sn, units.add(QStringLiteral("d"), false));
    QCOMPARE(sn, 1001);
}

// The applied branch is kept as a row of the Branch table, separate from the register. Applying
// must leave exactly one such row, and the session learns of it when the book is opened.
void TestAdminRegisters::applyBranch()
{
    ListRegister branches(*mBook, ListRegister::Kind::Branch);
    qint64 a = 0, b = 0;
    QVERIFY_TAKE(a, branches.add(QStringLiteral("sf&df*f}+"), true));
    QVERIFY_TAKE(b, branches.add(QStringLiteral("kf]v/f"), false));
    BranchSetting setting(*mBook);
    QVERIFY(!setting.applied());

    // No choice and a code missing from the register (9, where only 1 and 2 exist) are refused
    // with different messages, and neither stores anything.
    QCOMPARE(setting.apply(std::nullopt).message,
             QStringLiteral("Select Select Branch Name from the list."));
    QCOMPARE(setting.apply(9).message, QStringLiteral("Select the Exam from the list properly."));
    QVERIFY(!setting.applied());

    // A book without a branch row gets one, and the reopened session takes it.
    QVERIFY(setting.apply(b));
    QCOMPARE(sqlSum(QStringLiteral("SELECT count(*) FROM Branch")), 1.0);
    QCOMPARE(setting.applied()->sn, b);
    QVERIFY(openSessionBook(*mSession));
    // Reopening may have put another Book object into the session, so the pointer is taken again
    // before its next use.
    mBook = mSession->book.get();
    QCOMPARE(mSession->branchBid(), int(b));
    QCOMPARE(mSession->branchName, QStringLiteral("kf]v/f"));

    // Stray extra rows are replaced by the one chosen.
    exec(QStringLiteral("INSERT INTO Branch (sn, Name) VALUES (5, 'x')"));
    // A new setting object is built on the reopened book, since the earlier one was given the book
    // from before. The table now holds two rows, which apply must reduce to one.
    BranchSetting again(*mBook);
    QVERIFY(again.apply(a));
    QCOMPARE(sqlSum(QStringLiteral("SELECT count(*) FROM Branch")), 1.0);
    QCOMPARE(again.applied()->sn, a);
}

void TestAdminRegisters::optionsRowAndSession()
{
    // No row: every switch is off.
    BookOptions read;
    QVERIFY_TAKE(read, BookOptions::read(*mBook));
    QCOMPARE(read, BookOptions{});
    QCOMPARE(sqlSum(QStringLiteral("SELECT count(*) FROM Options")), 0.0);

    BookOptions set;
    set.budgeting = true;
    set.mergeAllBranches = true;
    QVERIFY(set.apply(*mSession));
    QCOMPARE(sqlSum(QStringLiteral("SELECT count(*) FROM Options")), 1.0);
    // apply changes the session's own options as well as the stored row, so no reopening is needed
    // to see them.
    QVERIFY(mSession->options.budgeting && mSession->options.mergeAllBranches &&
            !mSession->options.budgetRestriction);

    set.budgeting = false;
    set.balanceRestriction = true;
    QVERIFY(set.apply(*mSession));
    // The second apply must overwrite the existing row, not add another.
    QCOMPARE(sqlSum(QStringLiteral("SELECT count(*) FROM Options")), 1.0);
    // Each switch column gets its own power of two, so one number tells the full combination: 2 +
    // 32 means that op2 and op6 are on and the other four off. It matches positions 1 and 5 of the
    // flags array checked after reopening.
    QCOMPARE(sqlSum(QStringLiteral("SELECT op1 + 2*op2 + 4*op3 + 8*op4 + 16*op5 + 32*op6 FROM "
                                   "Options")),
             2.0 + 32.0);
    // The session read on opening agrees with what was stored.
    QVERIFY(openSessionBook(*mSession));
    QCOMPARE(mSession->options.flags(),
             (std::array<bool, 6>{false, true, false, false, false, true}));
}

void TestAdminRegisters::mergeAllBranchesChangesReport()
{
    ListRegister branches(*mBook, ListRegister::Kind::Branch);
    QVERIFY(branches.add(QStringLiteral("sf&df*f}+"), true));
    QVERIFY(branches.add(QStringLiteral("kf]v/f")));
    QVERIFY(BranchSetting(*mBook).apply(1));
    // The applied branch reaches the session only on opening, so this must come before a report is
    // built for branch 1.
    QVERIFY(openSessionBook(*mSession));
    mBook = mSession->book.get();
    // Branch 1: cash 1,000 from income. Branch 2: cash 500 from income, 200 of it to the bank.
    line(1, 1000, 0, 1);
    line(7, 0, 1000, 1);
    line(1, 500, 0, 2);
    line(7, 0, 500, 2);
    line(12, 200, 0, 2);
    line(1, 0, 200, 2);

    // Debit side of a trial balance straight from the voucher lines, one branch or all.
    auto expectedDebits = [this](const QString &where) {
        // Nets each account first and then adds only the positive balances. Over both branches
        // account 1 has 1000 + 500 - 200 = 1300 and account 12 has 200, giving 1500; account 7 is
        // negative and drops out. For branch 1 alone only the 1000 of account 1 remains.
        return sqlSum(QStringLiteral("SELECT COALESCE(sum(b), 0) FROM (SELECT round(sum(debit) - "
                                     "sum(credit), 2) AS b FROM Master %1 GROUP BY code) WHERE b > 0")
                          .arg(where));
    };
    // The parameters are read from the session on each call, so a changed switch takes effect in
    // the next report. A report that fails gives -1 and one without a Debit column -2, neither of
    // which can be a real total.
    auto trialDebits = [this]() {
        const Result<ReportTable> built =
            QuickTrialReport(*mBook, FinalReportParams::fromSession(*mSession)).currentTrial();
        if (!built) return -1.0;
        const ReportTable &t = *built;
        for (int c = 0; c < t.columnCount(); ++c) {
            if (t.columns().at(c).name.compare(QLatin1String("Debit"), Qt::CaseInsensitive) == 0)
                return t.total(c);
        }
        return -2.0;
    };

    BookOptions options;
    QVERIFY(options.apply(*mSession));
    const double oneBranch = trialDebits();
    QCOMPARE(oneBranch, expectedDebits(QStringLiteral("WHERE Bid = 1")));
    // The fixed figure also rules out that both sides agree merely because each returned its error
    // value.
    QCOMPARE(oneBranch, 1000.0);

    // Switched on, the same session (no reopening) shows every branch's lines.
    options.mergeAllBranches = true;
    QVERIFY(options.apply(*mSession));
    const double allBranches = trialDebits();
    QCOMPARE(allBranches, expectedDebits(QString()));
    QCOMPARE(allBranches, 1500.0);

    // Switching off must bring back the one-branch figure, so nothing from the merged report may
    // linger in the session.
    options.mergeAllBranches = false;
    QVERIFY(options.apply(*mSession));
    QCOMPARE(trialDebits(), oneBranch);
}

QTEST_GUILESS_MAIN(TestAdminRegisters)
#include "tst_adminregisters.moc"
