/*
 * Builds the columnar bank and cash book: an opening row, one row per voucher of a date range, and
 * a totals row. The chart of accounts is read first, to decide which heads each account counts
 * under; the range's lines are then summed by voucher and account, and only afterwards turned into
 * heads and cells. Debits and credits of one voucher under the same head are netted before they
 * reach a column. The running bank balance starts from the lines before the range and passes
 * through the vouchers in number order, so the rows must be produced in that order. Cells are
 * addressed by the Column enum, which ties the row code to the order in which the columns are
 * added.
 */
#include "controlledgerreport.h"

#include "calendar/datecheck.h"
#include "reports/reportnames.h"
#include "reports/reporttable.h"
#include "session/book.h"
#include "session/money.h"
#include "session/rowreader.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVarLengthArray>

#include <algorithm>
#include <vector>

namespace vorlanta {

namespace {

// Heads by name in the chart (stored texts, with their Devanagari reading).
const QString kCashSubLedger = reportnames::kCashSubLedger.toString();
const QString kBankSubLedger = reportnames::kBankSubLedger.toString();
const QString kExpenditure = reportnames::kExpenditureGroup.toString();
const QString kCurrentAssets = QStringLiteral("rfn\u00DA ;Dklt"); // चालु सम्पत्ति
// These ledgers both select the advance head and are kept out of the miscellaneous one, so an
// advance is not shown twice.
const QStringList kAdvanceLedgers = {QStringLiteral("C)f tyf k]ZsL"), // ऋण तथा पेश्की
                                     QStringLiteral("cf;fdLx?")};     // आसामीहरु
// Stored text that stands for "nothing entered"; head numbers, narrations and cheque numbers equal
// to it leave their place blank.
const QString kEmptyMarker = QStringLiteral("===");

struct Net
{
    // Tells "no line under this head" from "lines that cancel out": the first leaves the cells
    // blank, the second prints a zero.
    bool any = false;
    double value = 0; // debit less credit
    void add(double v)
    {
        any = true;
        value += v;
    }
};

struct BudgetLine
{
    // Empty when the account has no head number, and for the line an advance adds.
    QString head; // Acc.AcNum
    double value = 0;
};

// The least of a voucher's texts in one column, as MIN() orders them: byte by byte, NULL
// left out.
struct LeastText
{
    // Needed beside bytes because an empty text can be a genuine least value, which empty bytes
    // alone could not tell from "nothing taken yet".
    bool any = false;
    QByteArray bytes;
    void take(const RowReader &r, int column)
    {
        if (r.isNull(column)) return;
        const QByteArrayView b = r.utf8(column);
        // The bytes are copied only when they become the new least value; the view itself owns
        // nothing.
        if (!any || b < QByteArrayView(bytes)) bytes = b.toByteArray();
        any = true;
    }
    QString text() const { return any ? QString::fromUtf8(bytes) : QString(); }
};

struct AccountSum
{
    qint64 code = 0;
    double debit = 0, credit = 0;
};

// The lines of one voucher in the range: its accounts' sums and its least texts.
struct VoucherLines
{
    // Ascending by code, one entry per account, since the lines are read in order of code. Up to
    // four accounts fit without a heap allocation.
    QVarLengthArray<AccountSum, 4> accounts;
    LeastText date, remarks, cheque;
};

// What one voucher does to each head.
struct VoucherHeads
{
    Net cash, bank, advance, misc;
    // A list, not a Net: each expenditure account keeps its own line and head number, while the
    // other heads merge their accounts into one figure.
    QList<BudgetLine> budget;
};

ReportColumn column(const QString &name, const QString &group, const QString &title, int width,
                    ReportCell::Kind kind = ReportCell::Kind::Amount)
{
    ReportColumn c = ReportColumn::of(name, ReportCell::nepali(title), kind, width);
    if (!group.isEmpty()) c.group = ReportCell::nepali(group);
    c.amountFormat = ReportColumn::AmountFormat::Plain;
    return c;
}

} // namespace

QString ControlLedgerReport::dateLine(const QString &from, const QString &to)
{
    // मितिः F देखि T सम्म
    return reportnames::kDatePrefix.toString() + from + reportnames::kFromWord.toString() + to +
           reportnames::kUntilWord.toString();
}

// The columns must be added in the order of the Column enum, because build() fills each row by
// those indexes. Inserting or moving a column here means changing the enum too.
ReportTable ControlLedgerReport::emptyTable(const Params &params)
{
    ReportTable table;
    table.setName(QStringLiteral("control-ledger"));
    // The form prints its own title where other reports have the second company heading.
    table.setCaption(ReportTable::companyNameLabel(), ReportCell::nepali(params.headings.companyName), 1);
    table.setCaption(ReportTable::firstHeadingLabel(), ReportCell::nepali(params.headings.firstHeading));
    table.setCaption(ReportTable::titleLabel(), ReportCell::nepali(printTitle()));
    table.setCaption(QStringLiteral("lbldate"), ReportCell::nepali(dateLine(params.from, params.to)), 3);
    table.setCaption(QStringLiteral("lblform"), ReportCell::nepali(QStringLiteral("d=n]=k=kmf=g+= 5")),
                     3, Qt::AlignRight); // म.ले.प.फा.नं. ५
    table.addColumn(column(QStringLiteral("Fld1"), {}, QStringLiteral("ldlt"), 11,
                           ReportCell::Kind::Date));
    table.addColumn(column(QStringLiteral("Fld2"), {}, QStringLiteral("ef}=g+="), 6,
                           ReportCell::Kind::Integer));
    table.addColumn(column(QStringLiteral("Fld3"), {}, QStringLiteral("ljj/)f"), 25,
                           ReportCell::Kind::Text));
    const QString cash = QStringLiteral("gub df}Hbft"), bank = QStringLiteral("a}+s"),
                  budget = QStringLiteral("ah]^ vr{"), advance = QStringLiteral("k]ZsL"),
                  misc = QStringLiteral("ljljw"), debit = QStringLiteral("*]lj^"),
                  credit = QStringLiteral("qm]l*^");
    table.addColumn(column(QStringLiteral("Fld4"), cash, debit, 11));
    table.addColumn(column(QStringLiteral("Fld5"), cash, credit, 11));
    table.addColumn(column(QStringLiteral("Fld6"), bank, debit, 11));
    table.addColumn(column(QStringLiteral("Fld7"), bank, credit, 11));
    table.addColumn(column(QStringLiteral("Fld8"), bank, QStringLiteral("r]s g+="), 9,
                           ReportCell::Kind::Text));
    table.addColumn(column(QStringLiteral("Fld9"), bank, QStringLiteral("af+sL"), 12));
    table.addColumn(column(QStringLiteral("Fld10"), budget, QStringLiteral("vr{ lzif{s g+="), 9,
                           ReportCell::Kind::Text));
    // Text rather than Amount, because one cell may hold several amounts separated by line breaks.
    // The right alignment is therefore set by hand.
    ReportColumn budgetAmounts = column(QStringLiteral("Fld11"), budget,
                                        QStringLiteral("/sd ?="), 11, ReportCell::Kind::Text);
    budgetAmounts.align = Qt::AlignRight;
    table.addColumn(budgetAmounts);
    table.addColumn(column(QStringLiteral("Fld12"), advance, QStringLiteral("kfPsf]"), 11));
    table.addColumn(column(QStringLiteral("Fld13"), advance, QStringLiteral("kml%{Psf]"), 11));
    table.addColumn(column(QStringLiteral("Fld14"), misc, QStringLiteral("lx=g+="), 6,
                           ReportCell::Kind::Text));
    table.addColumn(column(QStringLiteral("Fld15"), misc, debit, 11));
    table.addColumn(column(QStringLiteral("Fld16"), misc, credit, 11));
    table.addColumn(column(QStringLiteral("Fld17"), {}, QStringLiteral("s}lkmot"), 8,
                           ReportCell::Kind::Text));
    table.setColumnRules(true);
    table.setHeadingsOnEveryPage(true);
    return table;
}

// Checks the dates, reads the opening balance, the chart and the lines, then writes the rows. A
// failure at any step returns before mBankBalance is set, so bankBalance() keeps its former value.
// A range without vouchers still gives the opening and totals rows.
Result<ReportTable> ControlLedgerReport::build(const Params &params)
{
    // The dates are compared as text, here and in the queries. That gives calendar order only
    // while year, month and day have fixed widths with leading zeros.
    const QString &from = params.from;
    const QString &to = params.to;
    const QString noDate = NoDateText();
    if (from.isEmpty() || from == noDate)
        return Outcome::failure(QStringLiteral("Enter Beginning Date."), Outcome::Icon::Information,
                                QStringLiteral("from"));
    if (to.isEmpty() || to == noDate)
        return Outcome::failure(QStringLiteral("Enter Ending Date."), Outcome::Icon::Information,
                                QStringLiteral("to"));
    // A beginning after the ending would bring forward lines that are also in the period.
    if (from > to)
        return Outcome::failure(QStringLiteral("Beginning date must be less then ending date."),
                                Outcome::Icon::Information, QStringLiteral("from"));

    // The bank brought forward.
    QSqlQuery opening(mBook.db());
    // Strictly before the beginning date, while the range below includes that date, so a bank line
    // falls in one of the two and never in both. With no earlier lines COALESCE makes the balance
    // 0.
    opening.prepare(QStringLiteral(
        "SELECT COALESCE(SUM(m.debit), 0) - COALESCE(SUM(m.credit), 0) FROM Master m WHERE "
        "m.code IN (SELECT a.accode FROM Acc a INNER JOIN SubLedger s ON s.subcode = a.subcode "
        "WHERE s.name = ?) AND m.date < ?"));
    opening.addBindValue(kBankSubLedger);
    opening.addBindValue(from);
    if (!opening.exec() || !opening.next()) return Outcome::fromSqlError(opening.lastError());
    double balance = opening.value(0).toDouble();

    // The heads each account counts under, from the chart: one read of every account.
    struct AccountHeads
    {
        bool cash = false, bank = false, advance = false, budget = false, misc = false;
        QString head; // Acc.AcNum of a budget head
    };
    QHash<qint64, AccountHeads> accountHeads;
    // The left joins keep accounts whose sub-ledger, ledger or group is missing; they simply match
    // fewer heads.
    RowReader chart(mBook.db(),
                    QStringLiteral("SELECT a.accode, a.AcNum, s.name, l.name, d.name FROM Acc a "
                                   "LEFT JOIN SubLedger s ON s.subcode = a.subcode LEFT JOIN "
                                   "Ledger l ON l.lcode = s.lcode LEFT JOIN [Default] d ON "
                                   "d.did = l.did"));
    if (!chart.exec()) return Outcome::fromSqlError(chart.lastError());
    while (chart.next()) {
        AccountHeads h;
        const QString sub = chart.text(2);
        const QString ledger = chart.text(3);
        const QString group = chart.text(4);
        // Missing is told from empty here, as a ledger or group that is absent must not pass the
        // "is not" tests of the miscellaneous head.
        const bool hasLedger = !chart.isNull(3), hasGroup = !chart.isNull(4);
        h.cash = sub == kCashSubLedger;
        h.bank = sub == kBankSubLedger;
        h.advance = hasLedger && kAdvanceLedgers.contains(ledger);
        h.budget = hasGroup && group == kExpenditure;
        // The flags are tested independently, so one account may count under more than one head.
        // This one takes what has both a ledger and a group and is neither expenditure, current
        // assets nor an advance.
        h.misc = hasLedger && hasGroup && group != kExpenditure && ledger != kCurrentAssets &&
                 !kAdvanceLedgers.contains(ledger);
        if (h.budget) {
            h.head = chart.text(1);
            if (h.head == kEmptyMarker) h.head.clear();
        }
        accountHeads.insert(chart.integer(0), h);
    }
    if (chart.failed()) return Outcome::fromSqlError(chart.lastError());

    // Every line of the range in one read, summed here by voucher and account, with the
    // least date, narration and cheque number of each voucher. "code IN" finds the range's
    // lines account by account on the covering index instead of reading the whole book; the
    // engine's grouping of the same lines sorted them twice and took twice as long.
    RowReader lines(mBook.db(),
                    QStringLiteral("SELECT voucher_no, code, debit, credit, date, Remarks, "
                                   "CHEQUENO FROM Master WHERE code IN (SELECT accode FROM Acc) "
                                   "AND date >= ? AND date <= ? ORDER BY code"));
    lines.bind(from);
    lines.bind(to);
    if (!lines.exec()) return Outcome::fromSqlError(lines.lastError());
    QHash<qint64, VoucherLines> byVoucher;
    // Set when at least one line of the range falls under the head. anyBank decides whether
    // voucher rows show a running balance at all.
    bool anyCash = false, anyBank = false, anyAdvance = false, anyMisc = false;
    qint64 lastCode = 0;
    bool anyLine = false;
    while (lines.next()) {
        // Creates the voucher's entry on its first line. The reference is used only within this
        // pass, since a later insertion may move the entries.
        VoucherLines &v = byVoucher[lines.integer(0)];
        const qint64 code = lines.integer(1);
        // The heads are looked up once per account, as its lines are adjacent. anyLine covers the
        // first line, whose code could equal the initial lastCode of 0.
        if (!anyLine || code != lastCode) {
            const AccountHeads a = accountHeads.value(code);
            anyCash |= a.cash;
            anyBank |= a.bank;
            anyAdvance |= a.advance;
            anyMisc |= a.misc;
            lastCode = code;
            anyLine = true;
        }
        // An account's lines come together, accounts in order of their code.
        if (v.accounts.empty() || v.accounts.back().code != code) v.accounts.push_back({code});
        v.accounts.back().debit += lines.real(2);
        v.accounts.back().credit += lines.real(3);
        // The texts come from all the voucher's lines in the range, whatever head their accounts
        // have.
        v.date.take(lines, 4);
        v.remarks.take(lines, 5);
        v.cheque.take(lines, 6);
    }
    if (lines.failed()) return Outcome::fromSqlError(lines.lastError());
    // The hash has no order of its own; sorting by voucher number fixes the row order and with it
    // the running balance.
    QList<qint64> numbers = byVoucher.keys();
    std::sort(numbers.begin(), numbers.end());
    // What one voucher does to each head, its accounts taken in order of their code.
    const auto headsOf = [&](const VoucherLines &v) {
        VoucherHeads h;
        for (const AccountSum &sum : v.accounts) {
            const AccountHeads a = accountHeads.value(sum.code);
            const double net = sum.debit - sum.credit;
            if (a.cash) h.cash.add(net);
            if (a.bank) h.bank.add(net);
            if (a.advance) h.advance.add(net);
            // Appended even when the net is zero, so the head number still shows.
            if (a.budget) h.budget.append({a.head, net});
            if (a.misc) h.misc.add(net);
        }
        return h;
    };

    ReportTable table = emptyTable(params);

    const auto amount = [](double v) { return ReportCell::amount(roundPaisa(v)); };
    QList<ReportCell> row(ColumnCount);
    row[Date] = ReportCell::date(from);
    row[Narration] = ReportCell::nepali(QStringLiteral("c=Nof=")); // अ.ल्या.
    // Shown even when the range has no bank line.
    row[BankBalance] = amount(balance);
    table.addDetail(row);

    double cashDr = 0, cashCr = 0, bankDr = 0, bankCr = 0, budgetTotal = 0, advanceDr = 0,
           advanceCr = 0, miscDr = 0, miscCr = 0;
    // Puts a net amount on its debit or credit side and adds it to that side's total.
    const auto sides = [&](QList<ReportCell> &cells, int drColumn, double v, double &dr,
                           double &cr) {
        // Rounded before it is added, so the totals equal the sum of the printed cells.
        v = roundPaisa(v);
        if (v > 0) {
            cells[drColumn] = amount(v);
            dr += v;
        } else {
            // The credit column must directly follow its debit column in the enum. A net of
            // -125.50 prints 125.50 here and raises the credit total by 125.50; a net of zero also
            // lands on this side.
            cells[drColumn + 1] = amount(-v);
            cr -= v;
        }
    };
    for (const qint64 number : numbers) {
        const VoucherLines &texts = byVoucher[number];
        const VoucherHeads h = headsOf(texts);
        QList<ReportCell> cells(ColumnCount);
        cells[Date] = ReportCell::date(texts.date.text());
        cells[VoucherNo] = ReportCell::integer(number);
        const QString remarks = texts.remarks.text();
        if (remarks != kEmptyMarker) cells[Narration] = ReportCell::nepali(remarks);
        if (anyCash && h.cash.any) sides(cells, CashDr, h.cash.value, cashDr, cashCr);
        if (anyBank) {
            if (h.bank.any) {
                const double v = roundPaisa(h.bank.value);
                sides(cells, BankDr, v, bankDr, bankCr);
                const QString cheque = texts.cheque.text();
                if (cheque != kEmptyMarker) cells[ChequeNo] = ReportCell::text(cheque);
                // Adds the same rounded figure that was printed, and before the balance cell is
                // written, so the row shows the balance after its voucher. From 1000, a net debit
                // of 250 gives 1250.
                balance += v;
            }
            // Outside the inner test on purpose of the column: a voucher without a bank line
            // repeats the balance unchanged.
            cells[BankBalance] = amount(balance);
        }
        // Budget heads one under the other; an advance adds its line under a blank head, so
        // every amount stays beside its head and in the budget total.
        QList<BudgetLine> budgetLines = h.budget;
        if (anyAdvance && h.advance.any) {
            sides(cells, AdvanceGiven, h.advance.value, advanceDr, advanceCr);
            // The signed net goes in, so a returned advance lowers the budget total.
            budgetLines.append({QString(), h.advance.value});
        }
        for (const BudgetLine &b : budgetLines)
            budgetTotal += roundPaisa(b.value);
        // A single line stays a real amount cell; only several lines need to be joined as text.
        if (budgetLines.size() == 1) {
            if (!budgetLines.first().head.isEmpty())
                cells[BudgetHead] = ReportCell::text(budgetLines.first().head);
            cells[BudgetAmount] = amount(budgetLines.first().value);
        } else if (!budgetLines.isEmpty()) {
            QStringList headLines, amountLines;
            for (const BudgetLine &b : budgetLines) {
                headLines << b.head;
                amountLines << formatPlain(roundPaisa(b.value));
            }
            // Both lists have the same length, so line n of one cell belongs to line n of the
            // other. Heads 21 and 22 with 300 and -50, plus an advance of 100, give three lines,
            // the last head blank, and add 350 to the budget total.
            cells[BudgetHead] = ReportCell::text(headLines.join(QLatin1Char('\n')));
            cells[BudgetAmount] = ReportCell::text(amountLines.join(QLatin1Char('\n')));
        }
        if (anyMisc && h.misc.any) sides(cells, MiscDr, h.misc.value, miscDr, miscCr);
        table.addDetail(cells);
    }
    QList<ReportCell> totals(ColumnCount);
    totals[Narration] = ReportCell::nepali(QStringLiteral("hDdf")); // जम्मा
    totals[CashDr] = amount(cashDr);
    totals[CashCr] = amount(cashCr);
    totals[BankDr] = amount(bankDr);
    totals[BankCr] = amount(bankCr);
    // The closing balance, not a sum of the column: opening 1000, debits 250 and credits 100 give
    // 1150. The opening is not part of the bank debit or credit totals.
    totals[BankBalance] = amount(balance);
    totals[BudgetAmount] = amount(budgetTotal);
    totals[AdvanceGiven] = amount(advanceDr);
    totals[AdvanceReturned] = amount(advanceCr);
    totals[MiscDr] = amount(miscDr);
    totals[MiscCr] = amount(miscCr);
    ReportRow total;
    total.kind = ReportRow::Kind::Total;
    total.cells = totals;
    table.addRow(total);
    // Set last, so bankBalance() reflects only a build that succeeded.
    mBankBalance = roundPaisa(balance);
    return table;
}

} // namespace vorlanta
