/*
 * Builds a demo book from the command line, and for other commands through buildDemoBook().
 * runDemo() turns the arguments into numbers and checks the fiscal year. buildDemoBook() then
 * creates the company and the year where they are missing, opens the book as a session and has
 * DemoBook fill it. The order matters, since the session can be opened only once the book file
 * exists.
 */
#include "booksession.h"
#include "cli.h"
#include "progressline.h"

#include "session/companyregister.h"
#include "session/datafolder.h"
#include "session/foldernames.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "vouchers/demobook.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace vorlanta::cli {

namespace {
const char *const kUsage = "vorlanta-cli [--data DIR] demo ENAME YEAR [--vouchers N] [--seed S]";
} // namespace

bool buildDemoBook(Context &ctx, const QString &eName, const QString &year, qint64 vouchers,
                   quint64 seed, bool quiet)
{
    DataFolder folder(ctx.dataRoot());
    // Checked before the register is opened, so a refused name or year does not lead to a new data
    // folder.
    if (const Result<QString> checked = checkedBookPath(folder, eName, year); !checked) {
        failure(ctx, checked.outcome().message);
        return false;
    }
    {
        // The block ends the life of the register object before the session is opened.
        CompanyRegister reg(folder);
        if (!openRegister(ctx, folder, reg)) return false;
        // Company and year are tested separately, so an existing company can get a further year
        // and an existing book is used as it is.
        if (!QFileInfo::exists(folder.companyDir(eName))) {
            CompanyRecord rec;
            rec.eName = eName;
            rec.name = UnicodeToLegacy(QStringLiteral(u"नमुना बचत तथा ऋण सहकारी संस्था लिमिटेड"));
            rec.runby = UnicodeToLegacy(QStringLiteral(u"नमुना बचत तथा ऋण सहकारी संस्था"));
            rec.add1 = UnicodeToLegacy(QStringLiteral(u"काठमाडौं"));
            if (const Outcome o = reg.addCompany(rec); !o) {
                failure(ctx, o.message);
                return false;
            }
        }
        if (!QFileInfo::exists(folder.bookPath(eName, year))) {
            if (const Outcome o = reg.addFiscalYear(eName, year); !o) {
                failure(ctx, o.message);
                return false;
            }
        }
    }
    Session session(folder.root());
    if (!openSession(ctx, eName, year, session)) return false;
    QElapsedTimer timer;
    // Started after the book is open, so the printed time covers the filling alone: 2300 ms is
    // shown as 2.3 s.
    timer.start();
    DemoBook::Options options;
    options.vouchers = vouchers;
    options.seed = seed;
    ProgressLine line(ctx.err, QStringLiteral("Writing vouchers"));
    const Result<DemoBook::Filled> filled = DemoBook(session).fill(
        options, [&line, vouchers](qint64 done) { line.update(done, vouchers); });
    // Called before the result is tested, so the progress line is ended on failure as well.
    line.finish();
    if (!filled) {
        failure(ctx, filled.outcome().message);
        return false;
    }
    if (!quiet)
        ctx.out << "Demo book " << eName << " " << year << ": " << filled->accounts << " accounts, "
                << filled->vouchers << " vouchers, " << filled->lines << " voucher lines in "
                << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s.\n";
    return true;
}

int runDemo(Context &ctx)
{
    QStringList args = ctx.args;
    if (wantsHelp(args)) {
        ctx.out << "usage: " << kUsage
                << "\n\nFills the book of company ENAME and fiscal year YEAR (both created when\n"
                   "missing) with a cooperative's year: a chart under the default skeleton,\n"
                   "opening balances applied, and N balanced Journal-A and Journal-B vouchers\n"
                   "(default 2000) spread over the fiscal year. The same seed (default 1) gives\n"
                   "the same book. The book must not hold vouchers yet.\n";
        return Ok;
    }
    // The defaults are text and go through the same conversion as typed values; takeOption()
    // leaves them alone when the option is absent.
    QString vouchersText = QStringLiteral("2000"), seedText = QStringLiteral("1");
    if (!takeOption(ctx, args, QStringLiteral("--vouchers"), &vouchersText) ||
        !takeOption(ctx, args, QStringLiteral("--seed"), &seedText))
        return BadArguments;
    if (args.size() != 2)
        return usageError(ctx, QStringLiteral("demo needs ENAME and YEAR"),
                          QString::fromLatin1(kUsage));
    bool okN = false, okS = false;
    const qint64 vouchers = vouchersText.toLongLong(&okN);
    const quint64 seed = seedText.toULongLong(&okS);
    // Vouchers are read as signed so that a negative count can be refused here; 0 is accepted. The
    // seed is unsigned, and there the conversion itself refuses "-1".
    if (!okN || vouchers < 0)
        return usageError(ctx, QStringLiteral("--vouchers needs a whole number"),
                          QString::fromLatin1(kUsage));
    if (!okS)
        return usageError(ctx, QStringLiteral("--seed needs a whole number"),
                          QString::fromLatin1(kUsage));
    // Testing the year here makes a bad one a usage error with exit code 2. From buildDemoBook()
    // on, failures end with 1.
    if (const Outcome y = CompanyRegister::checkFiscalYear(args.at(0), args.at(1)); !y)
        return usageError(ctx, y.message, QString::fromLatin1(kUsage));
    return buildDemoBook(ctx, args.at(0), args.at(1), vouchers, seed) ? Ok : Failed;
}

} // namespace vorlanta::cli
