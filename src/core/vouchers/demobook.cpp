/*
 * Fills an empty book with a year of made-up but consistent bookkeeping: a chart of accounts,
 * opening balances and the requested number of vouchers. ChartBuilder creates the chart and hands
 * back Account records; Line objects point at those records while a voucher is put together, and
 * fill writes them to Master. Rng supplies every random choice from one seed, so the order of the
 * draws is part of the result. Voucher amounts stay in whole paisa until they are bound to a
 * query, and running balances of cash, banks, loans and savings tie one voucher to the next.
 */
#include "demobook.h"

#include "calendar/bscalendar.h"
#include "chart/booktransaction.h"
#include "chart/charteditor.h"
#include "chart/chartrules.h"
#include "chart/chartstore.h"
#include "chart/openingbalances.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "voucherstore.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace vorlanta {

namespace {

// splitmix64: small, fast, and the same sequence on every platform and library, which the
// standard distributions do not promise.
class Rng
{
public:
    explicit Rng(quint64 seed) : mState(seed) {}
    quint64 next()
    {
        // The state itself moves by a fixed step; the shifts and multiplications below touch only
        // the returned copy, so the seed and the number of calls alone decide each value.
        quint64 z = (mState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number in [lo, hi].
    qint64 between(qint64 lo, qint64 hi) { return lo + qint64(next() % quint64(hi - lo + 1)); }
    bool chance(int percent) { return between(1, 100) <= percent; }

private:
    quint64 mState;
};

QString np(const char16_t *devanagari)
{
    return UnicodeToLegacy(QString::fromUtf16(devanagari));
}

// What a voucher line needs of an account: its code, and the name and type that are copied into
// each Master row. A code of 0 means that the account was not created.
struct Account
{
    qint64 code = 0;
    QString name;
    QString actype;
};

// One line being generated; amounts in paisa.
struct Line
{
    Line(const Account *a, qint64 dr = 0, qint64 cr = 0, const QString &p = {})
        : account(a), debit(dr), credit(cr), particular(p)
    {
    }
    // Not owned, and compared by address: the balance checks recognise cash and the banks by this
    // pointer, so it must point at the original Account, not at a copy.
    const Account *account = nullptr;
    qint64 debit = 0;
    qint64 credit = 0;
    QString particular;
    QString billNo = QStringLiteral("0");
    qint64 bill2 = 0;
};

// Creates chart entries and remembers the first refusal, so fill can chain dozens of calls and
// test for failure once at the end. Groups, sub-ledgers and ordinary accounts go through the
// editor, while stock heads are inserted straight through the store.
class ChartBuilder
{
public:
    explicit ChartBuilder(Book &book) : mEditor(book) {}
    ChartStore &store() { return mEditor.store(); }
    // The first refusal: once there is one, every later call does nothing and gives 0.
    const Outcome &failure() const { return mFailure; }

    // Looks up a head that the book must already have. The search runs even after a failure, but
    // the test of mFailure.ok keeps the first message from being replaced. The name is in the
    // stored form and is converted for the message only.
    qint64 existing(ChartLevel level, const QString &name)
    {
        const qint64 code = store().codeByName(level, name);
        if (code == 0 && mFailure.ok)
            mFailure = Outcome::failure(
                QStringLiteral("The default chart is missing \"%1\".").arg(LegacyToUnicode(name)),
                Outcome::Icon::Critical);
        return code;
    }
    qint64 ledger(qint64 did, const char16_t *name)
    {
        if (!mFailure.ok) return 0;
        return kept(mEditor.createLedgerGroup(did, np(name)));
    }
    qint64 sub(qint64 lcode, const char16_t *name)
    {
        if (!mFailure.ok) return 0;
        return kept(mEditor.createSubLedger(lcode, np(name)));
    }
    // Takes the editor's new form for the sub-ledger and changes only what the demo needs; without
    // acNum the form's own value stays. The form tells whether it is for a fixed asset, and only
    // then are a unit and a purchase rate filled in.
    Account account(qint64 subcode, const QString &name, const QString &acNum = {})
    {
        Account a;
        if (!mFailure.ok) return a;
        AccountForm f = mEditor.newAccount(subcode);
        f.name = name;
        if (!acNum.isEmpty()) f.acNum = acNum;
        if (f.fixedAsset) {
            f.unit = QStringLiteral("uf]^f"); // stored Nepali, as typed units are
            f.purchaseRate = 0;
        }
        if (Outcome o = mEditor.saveAccount(f); !o) {
            mFailure = o;
            return a;
        }
        return finish(f.code, name);
    }
    Account account(qint64 subcode, const char16_t *name, const QString &acNum = {})
    {
        return account(subcode, np(name), acNum);
    }
    // Stock heads stay out of the account editor, as in the books carried from year to year.
    qint64 stockSub(qint64 lcode, const char16_t *name)
    {
        if (!mFailure.ok) return 0;
        SubLedgerRecord r;
        r.subcode = store().nextCode(ChartLevel::SubLedger);
        r.lcode = lcode;
        r.name = np(name);
        r.type = QStringLiteral("BS");
        r.stock = true;
        r.acNum = QStringLiteral("===");
        r.anusuchi = QStringLiteral("===");
        if (Outcome o = store().insertSubLedger(r); !o) mFailure = o;
        return r.subcode;
    }
    Account stockItem(qint64 subcode, const char16_t *name, const QString &unit, double rate)
    {
        if (!mFailure.ok) return {};
        AccountRecord r;
        r.accode = store().nextCode(ChartLevel::Account);
        r.subcode = subcode;
        r.name = np(name);
        r.actype = QStringLiteral("BS");
        r.stock = true;
        r.acNum = QStringLiteral("===");
        r.title = r.address = r.phone = r.remarks = r.pan = r.bank = QStringLiteral("===");
        r.bigUnit = unit;
        r.smallUnit = QStringLiteral("...");
        r.pRate = rate;
        r.sRate = rate * 1.1;
        if (Outcome o = store().insertAccount(r, true); !o) {
            mFailure = o;
            return {};
        }
        return finish(r.accode, r.name);
    }

private:
    qint64 kept(const Result<qint64> &created)
    {
        if (!created) mFailure = created.outcome();
        return *created;
    }
    // Reads actype back from the saved row, because account() never sets a type itself. If the row
    // is not found, the type stays empty.
    Account finish(qint64 code, const QString &name)
    {
        Account a;
        a.code = code;
        a.name = name;
        if (const auto rec = store().account(code)) a.actype = rec->actype;
        return a;
    }
    ChartEditor mEditor;
    Outcome mFailure;
};

} // namespace

DemoBook::DemoBook(Session &session) : mSession(session) {}

// Works in a fixed order inside one transaction: chart, opening balances, vouchers. Each stage
// needs the one before, since openings are written to the new accounts and vouchers start from the
// opening cash, bank, loan and savings balances. Every early return after the transaction begins
// leaves without tx.commit(). progress may be empty; otherwise it is called after each 10,000
// vouchers.
Result<DemoBook::Filled> DemoBook::fill(const Options &options,
                                        const std::function<void(qint64)> &progress)
{
    if (!mSession.book) return Outcome::failure(QStringLiteral("No book is open."));
    Book &book = *mSession.book;
    QSqlDatabase db = book.db();
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT 1 FROM Master LIMIT 1")))
            return Outcome::fromSqlError(q.lastError());
        if (q.next())
            return Outcome::failure(QStringLiteral("The book already holds vouchers; a demo "
                                                   "book is filled only once."));
    }
    // The fiscal year "8182" runs from 2081÷04÷01 to the day before 2082÷04÷01.
    QString year = mSession.fiscalYear;
    bool numeric = false;
    year.toInt(&numeric);
    if (year.size() != 4 || !numeric) year = FiscalYearOf(BsToday());
    const int firstYear = 2000 + year.left(2).toInt();
    const QString start = BsDateText(firstYear, 4, 1);
    const int days = BsDaysBetween(start, BsDateText(firstYear + 1, 4, 1));
    if (days <= 0) return Outcome::failure(QStringLiteral("No calendar for fiscal year ") + year);

    Rng rng(options.seed);
    BookTransaction tx(db);
    if (!tx.isActive()) return tx.failure();

    // ---- chart ---------------------------------------------------------------------------
    ChartBuilder cb(book);
    // The lookups for assets and liabilities serve as a check: their codes are not needed later,
    // but a missing group still sets the failure that stops the fill.
    const qint64 assets =
        cb.existing(ChartLevel::PrimaryGroup, ChartRules::kAssetsGroup.toString());
    const qint64 liabilities =
        cb.existing(ChartLevel::PrimaryGroup, ChartRules::kCapitalGroup.toString());
    const qint64 income =
        cb.existing(ChartLevel::PrimaryGroup, ChartRules::kIncomeGroup.toString());
    const qint64 expenditure =
        cb.existing(ChartLevel::PrimaryGroup, ChartRules::kExpenditureGroup.toString());
    const qint64 loansGroup = cb.existing(ChartLevel::LedgerGroup, QStringLiteral("C)f tyf k]ZsL"));
    const qint64 fixedGroup = cb.existing(ChartLevel::LedgerGroup, QStringLiteral(":yfoL ;Dklt"));
    const qint64 stockGroup = cb.existing(ChartLevel::LedgerGroup, QStringLiteral("df}Hbft"));
    const qint64 currentLiab = cb.existing(ChartLevel::LedgerGroup, QStringLiteral("rfnÚ bfloTj"));
    const qint64 capitalGroup = cb.existing(ChartLevel::LedgerGroup, QStringLiteral("kÒ+hL vftf"));
    const qint64 bankSub =
        cb.existing(ChartLevel::SubLedger, ChartRules::kBankSubLedger.toString());
    const qint64 cashSub =
        cb.existing(ChartLevel::SubLedger, ChartRules::kCashSubLedger.toString());
    const qint64 surplusSub =
        cb.existing(ChartLevel::SubLedger, ChartRules::kSurplusSubLedger.toString());
    Q_UNUSED(assets);
    Q_UNUSED(liabilities);

    // Income.
    const qint64 interestIncome = cb.sub(cb.ledger(income, u"ब्याज आम्दानी"), u"ऋण ब्याज");
    const Account loanInterest = cb.account(interestIncome, u"सदस्य ऋण ब्याज");
    const Account bankInterest = cb.account(interestIncome, u"बैंक ब्याज आम्दानी");
    const qint64 feeSub = cb.sub(cb.ledger(income, u"शुल्क आम्दानी"), u"सेवा शुल्क");
    // The order matters for the fee vouchers, which charge by position: the first costs 100
    // rupees, the second 200, the third 300.
    const QList<Account> fees{cb.account(feeSub, u"प्रवेश शुल्क"), cb.account(feeSub, u"सदस्यता शुल्क"),
                              cb.account(feeSub, u"नविकरण शुल्क")};
    const qint64 otherSub = cb.sub(cb.ledger(income, u"अन्य आम्दानी"), u"विविध आम्दानी");
    const QList<Account> otherIncome{cb.account(otherSub, u"कमिशन आम्दानी"),
                                     cb.account(otherSub, u"हर्जाना")};
    // Expenditure.
    const qint64 officeSub = cb.sub(cb.ledger(expenditure, u"सञ्चालन खर्च"), u"कार्यालय खर्च");
    QList<Account> office;
    for (const char16_t *n : {u"घर भाडा", u"बिजुली बत्ती", u"पानी", u"सञ्चार खर्च", u"स्टेशनरी", u"छपाई",
                              u"मर्मत", u"विविध खर्च"})
        office << cb.account(officeSub, n);
    const qint64 staffSub = cb.sub(cb.ledger(expenditure, u"कर्मचारी खर्च"), u"तलब तथा भत्ता");
    const Account salary = cb.account(staffSub, u"कर्मचारी तलब");
    const Account allowance = cb.account(staffSub, u"बैठक भत्ता");
    const qint64 savingInterestSub = cb.sub(cb.ledger(expenditure, u"ब्याज खर्च"), u"बचत ब्याज");
    const Account savingInterest = cb.account(savingInterestSub, u"सदस्य बचत ब्याज");
    // Bank and cash.
    const QList<Account> banks{cb.account(bankSub, u"नेपाल बैंक", QStringLiteral("0110017452301")),
                               cb.account(bankSub, u"लक्ष्मी बैंक", QStringLiteral("02100345671")),
                               cb.account(bankSub, u"हिमालय बैंक", QStringLiteral("0193887200014"))};
    const Account cash = cb.account(cashSub, u"नगद");
    // Members: a loan account and a savings account each.
    const qint64 loanSub = cb.sub(loansGroup, u"सदस्य ऋण");
    const qint64 savingSub = cb.sub(currentLiab, u"सदस्य बचत");
    const char16_t *firstNames[] = {u"राम",   u"हरि",   u"सीता",  u"गीता",  u"कमला",
                                    u"गोपाल", u"मदन",   u"शारदा", u"विष्णु",  u"गणेश",
                                    u"सविता", u"राधा",  u"कृष्ण",   u"सुनिता", u"दिपक",
                                    u"रमेश",   u"सरिता", u"अनिता", u"विनोद", u"मीना"};
    const char16_t *surnames[] = {u"थापा",   u"श्रेष्ठ", u"कार्की", u"अधिकारी", u"पौडेल",
                                  u"मगर",    u"राई",  u"गुरुङ",   u"तामाङ",   u"खड्का",
                                  u"भट्टराई", u"ढकाल", u"शर्मा",  u"बस्नेत"};
    // Each number stands for one pair of names, 20 * 14 = 280 in all. Shuffling the pairs and
    // taking the first 60 gives every member a different name, which independent draws would not
    // promise.
    std::vector<int> combos(std::size(firstNames) * std::size(surnames));
    for (size_t i = 0; i < combos.size(); ++i)
        combos[i] = int(i);
    // Swaps each position, from the last down to 1, with a random one at or below it, so the
    // entries stay a permutation and none is lost or repeated.
    for (size_t i = combos.size() - 1; i > 0; --i)
        std::swap(combos[i], combos[size_t(rng.between(0, qint64(i)))]);
    const int memberCount = 60;
    QList<Account> loans, savings;
    const QString savingWord = np(u"बचत");
    for (int m = 0; m < memberCount; ++m) {
        // The quotient picks the first name and the remainder the surname: with 14 surnames, 30
        // gives 30 / 14 = 2 and 30 % 14 = 2.
        const int c = combos[size_t(m)];
        const QString name = np(firstNames[size_t(c) / std::size(surnames)]) + QLatin1Char(' ') +
                             np(surnames[size_t(c) % std::size(surnames)]);
        // Loans and savings grow together, so index m means the same member in both lists and in
        // loanBal and savingBal.
        loans << cb.account(loanSub, name);
        savings << cb.account(savingSub, name + QLatin1Char(' ') + savingWord);
    }
    // Fixed assets, stock, capital and reserve.
    const qint64 buildingSub = cb.sub(fixedGroup, u"भवन तथा जग्गा");
    const qint64 equipmentSub = cb.sub(fixedGroup, u"फर्निचर तथा उपकरण");
    const QList<Account> fixedAssets{
        cb.account(buildingSub, u"भवन"), cb.account(buildingSub, u"जग्गा"),
        cb.account(equipmentSub, u"फर्निचर"), cb.account(equipmentSub, u"कम्प्युटर")};
    const qint64 goodsSub = cb.stockSub(stockGroup, u"माल सामान");
    // Units in the stored form like every other name: केजी and लिटर.
    const QString kilo = QStringLiteral("s]hL");
    const QString litre = QStringLiteral("ln^/");
    const Account rice = cb.stockItem(goodsSub, u"चामल", kilo, 110);
    const Account sugar = cb.stockItem(goodsSub, u"चिनी", kilo, 120);
    const Account oil = cb.stockItem(goodsSub, u"तेल", litre, 250);
    const Account shares = cb.account(cb.sub(capitalGroup, u"शेयर पूँजी"), u"सदस्य शेयर");
    const Account reserve = cb.account(surplusSub, u"जगेडा कोष");
    // One test covers the whole chart, because a failure stays set once it has happened.
    if (!cb.failure()) return cb.failure();
    {
        QSqlQuery q(db);
        // Unit names are Nepali texts in the stored form (गोटा, केजी, लिटर): English ones would
        // show as stray Devanagari in the unit boxes.
        for (const char *unit : {"uf]^f", "s]hL", "ln^/"}) {
            q.prepare(
                QStringLiteral("INSERT INTO tblUnit (sn, name) SELECT COALESCE(max(sn), 0) + 1, "
                               "? FROM tblUnit WHERE NOT EXISTS (SELECT 1 FROM tblUnit "
                               "WHERE name = ?)"));
            q.addBindValue(QString::fromLatin1(unit));
            q.addBindValue(QString::fromLatin1(unit));
            if (!q.exec()) return Outcome::fromSqlError(q.lastError());
        }
    }

    // ---- opening balances (paisa) ----------------------------------------------------------
    std::vector<qint64> loanBal(static_cast<size_t>(memberCount));
    std::vector<qint64> savingBal(static_cast<size_t>(memberCount));
    // Holds addresses, so the account lists must be complete by now; appending to loans or savings
    // afterwards could move their elements.
    QList<QPair<const Account *, qint64>> openings; // positive: debit
    qint64 drTotal = 0, crTotal = 0;
    // The totals are summed per side here, so that the reserve can close the gap at the end.
    auto open = [&](const Account &a, qint64 paisa) {
        openings << qMakePair(&a, paisa);
        (paisa >= 0 ? drTotal : crTotal) += std::abs(paisa);
    };
    // Cash and bank balances are followed through the year so that no voucher overdraws them.
    std::vector<qint64> bankBal;
    // bankBal follows the order of banks; affordable and the cheque series rely on the same index.
    for (const Account &b : banks) {
        bankBal.push_back(rng.between(100, 600) * 100000);
        open(b, bankBal.back());
    }
    qint64 cashBal = 2500000;
    open(cash, cashBal);
    for (int m = 0; m < memberCount; ++m) {
        if (rng.chance(70)) loanBal[size_t(m)] = rng.between(5, 150) * 100000;
        savingBal[size_t(m)] = rng.between(10, 600) * 10000;
        if (loanBal[size_t(m)]) open(loans[m], loanBal[size_t(m)]);
        open(savings[m], -savingBal[size_t(m)]);
    }
    // Paisa, in the order of fixedAssets: 250000000 is 2,500,000 rupees. Both lists must keep the
    // same length and order.
    const qint64 fixedValues[] = {250000000, 300000000, 18000000, 24000000};
    for (int i = 0; i < fixedAssets.size(); ++i)
        open(fixedAssets[i], fixedValues[i]);
    struct StockOpening
    {
        const Account *item;
        double qty;
        qint64 rate; // rupees
    } stock[] = {{&rice, 500, 110}, {&sugar, 200, 120}, {&oil, 100, 250}};
    // The cast needs whole quantities: 500 * 110 * 100 = 5,500,000 paisa.
    for (const StockOpening &s : stock)
        open(*s.item, qint64(s.qty) * s.rate * 100);
    open(shares, -qint64(memberCount) * 100000);
    // Must be the last opening. The difference is worked out before the call changes the totals:
    // with debits of 900 and credits of 700 it is -200, a credit that makes both sides 900.
    open(reserve, crTotal - drTotal); // what balances the rest
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE Acc SET Opening_Dr = ?, Opening_Cr = ? WHERE accode = ?"));
        for (const auto &[a, paisa] : openings) {
            // Splits the signed amount into the two columns and turns paisa into rupees: -12345
            // gives 0 and 123.45.
            q.addBindValue(paisa > 0 ? double(paisa) / 100.0 : 0.0);
            q.addBindValue(paisa < 0 ? double(-paisa) / 100.0 : 0.0);
            q.addBindValue(a->code);
            if (!q.exec()) return Outcome::fromSqlError(q.lastError());
        }
        q.prepare(QStringLiteral("UPDATE Acc SET qty = ?, Unit = BigUnit WHERE accode = ?"));
        for (const StockOpening &s : stock) {
            q.addBindValue(s.qty);
            q.addBindValue(s.item->code);
            if (!q.exec()) return Outcome::fromSqlError(q.lastError());
        }
    }
    // Runs after the Acc rows hold their openings and before the first line index is asked for,
    // and is given the first day of the year.
    if (Outcome o = OpeningBalances(mSession).setAndApply({}, start); !o) return o;

    // ---- vouchers ----------------------------------------------------------------------------
    const QString journalA = QStringLiteral("Journal-A"), journalB = QStringLiteral("Journal-B");
    const QString none = QStringLiteral("===");
    const QString journal = QStringLiteral("h{gn");
    // Converted once before the loop, as the vouchers reuse them. The initialisers are matched by
    // position, so members and texts must stay in the same order.
    struct Texts
    {
        QString loanCollection, loanRecovery, interestRecovery, depositCollection, deposit, fees,
            fee, cashToBank, bankDeposit, bankInterest, interestCredit, officeExpenses, salary,
            loanIssue, withdrawal, otherIncome;
    } t{np(u"ऋण तथा ब्याज असुली"), np(u"ऋण असुली"),       np(u"ब्याज असुली"),  np(u"सदस्य बचत जम्मा"),
        np(u"बचत जम्मा"),         np(u"शुल्क आम्दानी"),    np(u"शुल्क"),        np(u"नगद बैंक जम्मा"),
        np(u"बैंक जम्मा"),          np(u"बैंक ब्याज प्राप्त"), np(u"बचतमा ब्याज"), np(u"कार्यालय खर्च भुक्तानी"),
        np(u"तलब भत्ता भुक्तानी"),  np(u"ऋण लगानी"),      np(u"बचत फिर्ता"),  np(u"विविध आम्दानी")};

    std::vector<QString> dates(static_cast<size_t>(days));
    for (int d = 0; d < days; ++d)
        dates[size_t(d)] = BsAddDays(start, d);

    // Asked for once; from here on the loop counts the index up itself, which relies on no other
    // writer adding lines meanwhile.
    const Result<qint64> firstIndex = VoucherStore(db, mSession.branchBid(), true).nextLineIndex();
    if (!firstIndex) return firstIndex.outcome();
    qint64 index = *firstIndex;
    QSqlQuery ins(db);
    if (!ins.prepare(QStringLiteral(
            "INSERT INTO Master (Index_Rec, REC_NO, voucher_no, Vno, vtype, date, code, acname, "
            "actype, debit, credit, particular, Remarks, Billno, Bill2, CHEQUENO, Bid) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return Outcome::fromSqlError(ins.lastError());
    const int bid = mSession.branchBid();
    qint64 receipt = 1001;
    // One next cheque number per bank, in the order of banks: the second starts between 200001 and
    // 205001.
    std::vector<qint64> cheques{100001 + rng.between(0, 5000), 200001 + rng.between(0, 5000),
                                300001 + rng.between(0, 5000)};
    qint64 serialA = 0, serialB = 0, lineCount = 0;
    std::vector<Line> lines;
    lines.reserve(16);
    auto member = [&] { return size_t(rng.between(0, memberCount - 1)); };
    // Takes count receipts from the series. With receipt at 1001, a count of 3 stores 1001 and
    // 1003 and moves on to 1004; a count of 1 leaves Bill2 at 0, the form BillNumber uses for a
    // single number.
    auto bill = [&](Line &l, int count) {
        l.billNo = QString::number(receipt);
        l.bill2 = count > 1 ? receipt + count - 1 : 0;
        receipt += count;
    };

    // Whether the lines leave cash and every bank in debit.
    auto affordable = [&](bool *bankShort) {
        // Works on copies, so a rejected voucher leaves the real balances untouched. A balance
        // that ends at exactly 0 is still accepted.
        qint64 c = cashBal;
        std::vector<qint64> b = bankBal;
        for (const Line &l : lines) {
            if (l.account == &cash) c += l.debit - l.credit;
            for (size_t k = 0; k < b.size(); ++k)
                if (l.account == &banks[int(k)]) b[k] += l.debit - l.credit;
        }
        *bankShort = std::any_of(b.begin(), b.end(), [](qint64 v) { return v < 0; });
        return c >= 0 && !*bankShort;
    };

    // A negative count becomes 0, and then neither the loop nor its division by n is reached.
    const qint64 n = std::max<qint64>(options.vouchers, 0);
    for (qint64 i = 0; i < n; ++i) {
        QString remarks, cheque;
        bool payment = false;
        // Saved because the branches below change these as they build lines; cash and bank
        // balances need no copy, as they change only after a voucher is accepted.
        const std::vector<qint64> loansBefore = loanBal, savingsBefore = savingBal,
                                  chequesBefore = cheques;
        const qint64 receiptBefore = receipt;
        // Picks the kind of voucher by percentage bands: 1 to 25 is a loan collection, 26 to 40 a
        // deposit, and so on up to 92 to 100 for withdrawals. Kinds 1 to 45 only bring cash in,
        // which the retry depends on.
        qint64 kind = rng.between(1, 100);
        // Ends at the second pass at the latest: a retry either moves cash the till can spare or
        // takes cash in, and neither can leave a cash or bank balance negative.
        for (int attempt = 0;; ++attempt) {
            lines.clear();
            remarks.clear();
            cheque = none;
            payment = false;
            if (kind <= 25) { // loan instalments of a few members, in cash
                remarks = t.loanCollection;
                Line dr{&cash};
                const int k = int(rng.between(1, 4));
                for (int j = 0; j < k; ++j) {
                    const size_t m = member();
                    // Never more than is still owed, so a loan cannot go below 0; a member without
                    // a loan gives 0 and pays interest alone.
                    qint64 principal = std::min(loanBal[m], rng.between(5, 200) * 10000);
                    // The rate is in hundredths of a percent, 0.8 to 1.6 percent: 500,000 paisa at
                    // 120 gives 6,000. The floor of 100,000 paisa keeps the interest above 0 for
                    // members with little or no loan.
                    const qint64 interest =
                        std::max<qint64>(principal, 100000) * rng.between(80, 160) / 10000;
                    if (principal > 0) {
                        Line l{&loans[int(m)], 0, principal, t.loanRecovery};
                        lines.push_back(l);
                        // Lowered at once, so the same member drawn again in this voucher sees the
                        // reduced loan.
                        loanBal[m] -= principal;
                    }
                    Line li{&loanInterest, 0, interest, t.interestRecovery};
                    bill(li, 1);
                    lines.push_back(li);
                    dr.debit += principal + interest;
                }
                dr.particular = journal;
                // The debit line goes first in the voucher, but its total is known only after the
                // credits, hence the insert at the front.
                lines.insert(lines.begin(), dr);
            } else if (kind <= 40) { // savings deposits
                remarks = t.depositCollection;
                Line dr{&cash, 0, 0, journal};
                const int k = int(rng.between(1, 6));
                for (int j = 0; j < k; ++j) {
                    const size_t m = member();
                    const qint64 amount = rng.between(2, 100) * 5000;
                    Line l{&savings[int(m)], 0, amount, t.deposit};
                    bill(l, 1);
                    lines.push_back(l);
                    savingBal[m] += amount;
                    dr.debit += amount;
                }
                lines.insert(lines.begin(), dr);
            } else if (kind <= 45) { // fees on a run of receipts
                remarks = t.fees;
                Line dr{&cash, 0, 0, none};
                const int k = int(rng.between(2, 3));
                for (int j = 0; j < k; ++j) {
                    const int count = int(rng.between(1, 5));
                    // The price rises with the position: the second fee (j = 1) for 3 receipts is
                    // 3 * 10000 * 2 = 60,000 paisa, or 600 rupees.
                    Line l{&fees[j % fees.size()], 0, qint64(count) * 10000 * (j + 1), t.fee};
                    bill(l, count);
                    dr.debit += l.credit;
                    lines.push_back(l);
                }
                lines.insert(lines.begin(), dr);
            } else if (kind <= 50) { // cash taken to the bank
                remarks = t.cashToBank;
                // Leaves 1,000,000 paisa in the till when it can: with 6,000,000 in cash at most
                // 5,000,000 goes to the bank. With little cash the lower limit of 100,000 applies,
                // and affordable may then refuse the voucher.
                const qint64 amount = std::min(rng.between(10, 200) * 100000,
                                               std::max<qint64>(cashBal - 1000000, 100000));
                lines.push_back(
                    Line{&banks[int(rng.between(0, banks.size() - 1))], amount, 0, t.bankDeposit});
                lines.push_back(Line{&cash, 0, amount, t.bankDeposit});
            } else if (kind <= 53) { // bank interest and other income
                remarks = rng.chance(50) ? t.bankInterest : t.otherIncome;
                const qint64 amount = rng.between(5000, 900000);
                lines.push_back(
                    Line{&banks[int(rng.between(0, banks.size() - 1))], amount, 0, none});
                lines.push_back(Line{remarks == t.bankInterest
                                         ? &bankInterest
                                         : &otherIncome[int(rng.between(0, 1))],
                                     0, amount, none});
            } else if (kind <= 57) { // interest credited to savings
                remarks = t.interestCredit;
                Line dr{&savingInterest, 0, 0, journal};
                const int k = int(rng.between(2, 8));
                for (int j = 0; j < k; ++j) {
                    const size_t m = member();
                    const qint64 amount = rng.between(1000, 50000);
                    lines.push_back(Line{&savings[int(m)], 0, amount, t.interestCredit});
                    savingBal[m] += amount;
                    dr.debit += amount;
                }
                lines.insert(lines.begin(), dr);
            } else if (kind <= 77) { // office expenses
                payment = true;
                remarks = t.officeExpenses;
                const bool byBank = rng.chance(40);
                const int b = int(rng.between(0, banks.size() - 1));
                Line cr{byBank ? &banks[b] : &cash, 0, 0, none};
                const int k = int(rng.between(1, 4));
                for (int j = 0; j < k; ++j) {
                    const qint64 amount = rng.between(5000, 500000);
                    Line l{&office[int(rng.between(0, office.size() - 1))], amount, 0, journal};
                    if (rng.chance(50)) l.billNo = QString::number(rng.between(1, 9999));
                    lines.push_back(l);
                    cr.credit += amount;
                }
                // Taking a cheque moves that bank's series on; a rejected attempt is undone
                // through chequesBefore.
                if (byBank) cheque = QString::number(cheques[size_t(b)]++);
                lines.push_back(cr);
            } else if (kind <= 82) { // salaries by cheque
                payment = true;
                remarks = t.salary;
                const int b = int(rng.between(0, banks.size() - 1));
                const qint64 pay = rng.between(150, 400) * 10000,
                             extra = rng.between(10, 30) * 10000;
                lines.push_back(Line{&salary, pay, 0, journal});
                lines.push_back(Line{&allowance, extra, 0, journal});
                lines.push_back(Line{&banks[b], 0, pay + extra, none});
                cheque = QString::number(cheques[size_t(b)]++);
            } else if (kind <= 91) { // loans paid out by cheque
                payment = true;
                remarks = t.loanIssue;
                const int b = int(rng.between(0, banks.size() - 1));
                const size_t m = member();
                const qint64 amount = rng.between(10, 200) * 100000;
                lines.push_back(Line{&loans[int(m)], amount, 0, t.loanIssue});
                lines.push_back(Line{&banks[b], 0, amount, none});
                loanBal[m] += amount;
                cheque = QString::number(cheques[size_t(b)]++);
            } else { // savings withdrawn in cash
                payment = true;
                remarks = t.withdrawal;
                Line cr{&cash, 0, 0, none};
                const int k = int(rng.between(1, 2));
                for (int j = 0; j < k; ++j) {
                    const size_t m = member();
                    // Limited to what the member has left, so savings cannot go negative; a result
                    // of 0 is skipped rather than written as an empty line.
                    const qint64 amount = std::min(savingBal[m], rng.between(2, 100) * 5000);
                    if (amount <= 0) continue;
                    lines.push_back(Line{&savings[int(m)], amount, 0, t.withdrawal});
                    savingBal[m] -= amount;
                    cr.credit += amount;
                }
                // Without this a voucher could end up with a cash line of 0 and nothing against
                // it. payment stays true, so the voucher remains in Journal-B.
                if (cr.credit == 0) { // nobody had savings to draw: a small expense instead
                    const qint64 amount = rng.between(5000, 50000);
                    lines.push_back(Line{&office.last(), amount, 0, journal});
                    cr.credit = amount;
                    remarks = t.officeExpenses;
                }
                lines.push_back(cr);
            }
            bool bankShort = false;
            if (affordable(&bankShort)) break;
            // Not enough in the bank or the till: take the voucher back and collect money instead
            // (cash to the bank when the till can carry it, else a receipt in cash).
            loanBal = loansBefore;
            // The saved copies go back together; otherwise receipt or cheque numbers would be
            // skipped and member balances would include lines that were never written.
            savingBal = savingsBefore;
            cheques = chequesBefore;
            receipt = receiptBefore;
            // Kind 46 is the cash-to-bank voucher. It needs more than 5,000,000 paisa in the till
            // and is tried only on the first retry; otherwise 1 to 45 draws a cash receipt.
            kind = attempt == 0 && bankShort && cashBal > 5000000 ? 46 : rng.between(1, 45);
        }
        // Only now, with the voucher accepted, do the running balances move. The next voucher is
        // checked against them.
        for (const Line &l : lines) {
            if (l.account == &cash) cashBal += l.debit - l.credit;
            for (size_t k = 0; k < bankBal.size(); ++k)
                if (l.account == &banks[int(k)]) bankBal[k] += l.debit - l.credit;
        }

        const QString type = payment ? journalB : journalA;
        // The two journals count separately: the first Journal-A voucher is A0001 and the first
        // payment B0001. After 9999 the serial simply gets a fifth digit.
        const qint64 number = payment ? ++serialB : ++serialA;
        const QString serial = QString(payment ? QLatin1Char('B') : QLatin1Char('A')) +
                               QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
        // Spreads the vouchers evenly and in date order: with 1000 vouchers over 365 days, i = 500
        // falls on day 182 and i = 999 on day 364. As i is below n, the index stays below days.
        const QString &date = dates[size_t(i * days / n)];
        // Numbering starts right after the number kept for the opening voucher.
        const qint64 voucherNo = VoucherStore::kOpeningVoucherNo + 1 + i;
        int recNo = 0;
        for (const Line &l : lines) {
            // The line index runs on across vouchers, while REC_NO starts again at 1 in each.
            ins.bindValue(0, index++);
            ins.bindValue(1, ++recNo);
            ins.bindValue(2, voucherNo);
            ins.bindValue(3, serial);
            ins.bindValue(4, type);
            ins.bindValue(5, date);
            ins.bindValue(6, l.account->code);
            ins.bindValue(7, l.account->name);
            ins.bindValue(8, l.account->actype);
            ins.bindValue(9, double(l.debit) / 100.0);
            ins.bindValue(10, double(l.credit) / 100.0);
            ins.bindValue(11, l.particular);
            ins.bindValue(12, remarks);
            ins.bindValue(13, l.billNo);
            ins.bindValue(14, l.bill2);
            ins.bindValue(15, cheque);
            ins.bindValue(16, bid);
            if (!ins.exec()) return Outcome::fromSqlError(ins.lastError());
        }
        lineCount += recNo;
        if (progress && (i + 1) % 10000 == 0) progress(i + 1);
    }
    // Until here nothing of the chart, openings or vouchers is final; all of it is committed as
    // one.
    if (!tx.commit()) return tx.failure();
    Filled filled;
    QSqlQuery q(db);
    // Counts all accounts of the book, including those it had before; a failed query gives 0.
    q.exec(QStringLiteral("SELECT count(*) FROM Acc"));
    filled.accounts = q.next() ? q.value(0).toLongLong() : 0;
    filled.vouchers = n;
    filled.lines = lineCount;
    return filled;
}

} // namespace vorlanta
