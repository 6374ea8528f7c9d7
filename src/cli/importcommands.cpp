/*
 * Routes the word after `import` to one of three importers and carries out the accounts one. That
 * import reads the CSV file whole and checks its header before it opens the book, then passes the
 * data lines one by one to AccountImport, which looks up or creates the chart levels through a
 * shared ChartEditor. The transaction starts before the store's batch, and the batch ends before
 * the commit. The first refused line returns ahead of the commit, so the lines before it are not
 * kept.
 */
#include "imports.h"

#include "chart/booktransaction.h"
#include "chart/charteditor.h"
#include "chart/chartrules.h"
#include "csvfile.h"
#include "progressline.h"
#include "session/book.h"
#include "text/legacytext.h"
#include "text/textlimits.h"

#include <QSqlError>

namespace vorlanta::cli {

namespace {

const char *const kImportUsage = "vorlanta-cli import accounts|vouchers|openings ENAME YEAR "
                                 "FILE.csv [OPTIONS]";

void printImportHelp(QTextStream &out)
{
    out << "usage: " << kImportUsage << "\n\n"
        << "  accounts ENAME YEAR FILE.csv\n"
           "      header group,ledger,subledger,account,number: creates the missing ledger\n"
           "      groups, sub-ledgers and accounts under the named primary group.\n"
           "  vouchers ENAME YEAR FILE.csv\n"
           "      header date,type,serial,narration,cheque,account,debit,credit,particular,"
           "bill\n"
           "  openings ENAME YEAR FILE.csv [--date D]\n"
           "      header account,debit,credit\n\n"
           "Names may be given in the stored form or in Devanagari. Run\n"
           "'vorlanta-cli import SUBCOMMAND --help' for details.\n";
}

} // namespace

int runImport(Context &ctx)
{
    // Works on a copy, so ctx.args stays as it was. Once the sub-command is taken off, the
    // importers count positions from the company: 0 is ENAME, 1 is YEAR and 2 is the file.
    QStringList args = ctx.args;
    if (args.isEmpty())
        return usageError(ctx, QStringLiteral("import needs a sub-command"),
                          QString::fromLatin1(kImportUsage));
    const QString sub = args.takeFirst();
    // Help asked for after a sub-command, as in `import accounts --help`, does not match here; it
    // travels on in args and the importer answers it.
    if (sub == QLatin1String("--help") || sub == QLatin1String("-h")) {
        printImportHelp(ctx.out);
        return Ok;
    }
    if (sub == QLatin1String("accounts")) return importAccounts(ctx, args);
    if (sub == QLatin1String("vouchers")) return importVouchers(ctx, args);
    if (sub == QLatin1String("openings")) return importOpenings(ctx, args);
    // The comparisons above are exact, so `Accounts` with a capital also ends here as an unknown
    // import.
    return usageError(ctx, QStringLiteral("unknown import '%1'").arg(sub),
                      QString::fromLatin1(kImportUsage));
}

namespace {

const char *const kAccountsUsage = "vorlanta-cli import accounts ENAME YEAR FILE.csv";

// A name from a file: Devanagari is turned into the stored form, stored text is kept.
QString nameFromFile(const QString &text)
{
    return UnicodeToLegacy(text.trimmed());
}

// For messages only; lookups and saves take the name without the quotes.
QString quoted(const QString &name)
{
    return QLatin1Char('"') + quotedExcerpt(name) + QLatin1Char('"');
}

// Names are stored whole or refused, with the limits of the account editor's boxes.
QString checkLengths(const CsvRecord &r)
{
    // Column 0 is left out because the primary group is only looked up and never created from the
    // file. The others are measured after conversion to the stored form, since that is the text
    // that gets saved.
    for (const auto &[col, name, limit] :
         {std::tuple{1, "the ledger group name", TextLimits::ledgerGroupName},
          std::tuple{2, "the sub-ledger name", TextLimits::subLedgerName},
          std::tuple{3, "the account name", TextLimits::accountName},
          std::tuple{4, "the account number", TextLimits::accountNumber}}) {
        // The number column may be absent. A line of four fields stops here at column 4, and
        // because the columns are listed in rising order nothing after it is skipped by mistake.
        if (col >= r.fields.size()) break;
        const QString refused = tooLong(r, col, QString::fromLatin1(name),
                                        nameFromFile(r.fields.at(col)), limit);
        if (!refused.isEmpty()) return refused;
    }
    return {};
}

// Creates what one line names and is missing. An empty string means done; otherwise the
// reason the line is refused.
struct AccountImport
{
    // Held by reference, so the editor must outlive this object.
    ChartEditor &editor;
    // The three counters go up only when an item is created, not when it is found in place, and
    // they run on over the whole file for the closing message.
    int ledgers = 0;
    int subLedgers = 0;
    int accounts = 0;

    QString refusal(const Outcome &o)
    {
        return o.followUp.isEmpty() ? o.message : o.message + QLatin1Char(' ') + o.followUp;
    }

    // Walks down from primary group to account. Each level is looked up by name alone, without its
    // parent, so a name that is found must then be compared with the parent the line gives. Items
    // made before a refusal stay in the open transaction, so the caller has to abandon it when the
    // result is not empty.
    QString importLine(const QStringList &fields)
    {
        ChartStore &store = editor.store();
        // value() yields an empty string past the end of the list, so a line of four fields simply
        // has an empty number.
        const QString group = nameFromFile(fields.value(0));
        const QString ledger = nameFromFile(fields.value(1));
        const QString sub = nameFromFile(fields.value(2));
        const QString account = nameFromFile(fields.value(3));
        const QString number = UnicodeToLegacy(fields.value(4).trimmed());

        // A code of 0 means the name was not found, here and at the levels below.
        const qint64 did = store.codeByName(ChartLevel::PrimaryGroup, group);
        if (did == 0) return QStringLiteral("no primary group %1").arg(quoted(group));
        if (ChartRules::isBlankName(ledger)) return QStringLiteral("a ledger group is needed");
        // Tested before anything is created: a line such as `G,L,,A,1` is refused without first
        // leaving a new ledger group L behind.
        if (ChartRules::isBlankName(sub) && !ChartRules::isBlankName(account))
            return QStringLiteral("an account needs a sub-ledger");

        qint64 lcode = store.codeByName(ChartLevel::LedgerGroup, ledger);
        // An existing ledger group is accepted only in the same place. If L belongs to the group
        // with code 2 and the line names the group with code 1, the line is refused; L is neither
        // moved nor made a second time.
        if (lcode != 0) {
            const auto rec = store.ledgerGroup(lcode);
            if (rec->did != did)
                return QStringLiteral("ledger group %1 exists under another primary group")
                    .arg(quoted(ledger));
            if (rec->stock)
                return QStringLiteral("ledger group %1 is a stock group").arg(quoted(ledger));
        } else {
            const Result<qint64> created = editor.createLedgerGroup(did, ledger);
            if (!created) return refusal(created.outcome());
            lcode = *created;
            ++ledgers;
        }
        // A blank sub-ledger ends the line here with success, as the account is known to be blank
        // too.
        if (ChartRules::isBlankName(sub)) return {};

        qint64 subcode = store.codeByName(ChartLevel::SubLedger, sub);
        if (subcode != 0) {
            if (store.subLedger(subcode)->lcode != lcode)
                return QStringLiteral("sub-ledger %1 exists under another ledger group")
                    .arg(quoted(sub));
        } else {
            const Result<qint64> created = editor.createSubLedger(lcode, sub);
            if (!created) return refusal(created.outcome());
            subcode = *created;
            ++subLedgers;
        }
        if (ChartRules::isBlankName(account)) return {};

        // An account already under this sub-ledger counts as done. The number from the file is not
        // compared with it or written to it.
        if (const qint64 accode = store.codeByName(ChartLevel::Account, account); accode != 0) {
            if (store.account(accode)->subcode != subcode)
                return QStringLiteral("account %1 exists under another sub-ledger")
                    .arg(quoted(account));
            return {};
        }
        // The new code is not kept, because no level below the account needs it.
        if (const Result<qint64> created = editor.createAccount(subcode, account, number); !created)
            return refusal(created.outcome());
        ++accounts;
        return {};
    }
};

} // namespace

int importAccounts(Context &ctx, QStringList args)
{
    if (wantsHelp(args)) {
        ctx.out << "usage: " << kAccountsUsage << "\n\n"
                << "FILE.csv is UTF-8 with the header line\n"
                   "    group,ledger,subledger,account,number\n"
                   "and one line per item: the primary group, the ledger group, the sub-ledger,\n"
                   "the account and its account number. Ledger groups, sub-ledgers and accounts\n"
                   "that are missing are created under the named primary group with the\n"
                   "account editor's checks, each taking the type of its parent; items that\n"
                   "exist in the same place are left as they are. Sub-ledger, account and\n"
                   "number may be empty to create only the upper levels. Names may be given in\n"
                   "the stored form or in Devanagari. A file with any refused line changes\n"
                   "nothing; the line and the reason are named.\n";
        return Ok;
    }
    if (args.size() != 3)
        return usageError(ctx,
                          QStringLiteral("import accounts needs a company, a fiscal year "
                                         "and a file"),
                          QString::fromLatin1(kAccountsUsage));
    const QString path = args.at(2);
    QList<CsvRecord> records;
    QString error;
    if (!readCsvFile(path, &records, &error)) return failure(ctx, error);
    const QStringList header = {QStringLiteral("group"), QStringLiteral("ledger"),
                                QStringLiteral("subledger"), QStringLiteral("account"),
                                QStringLiteral("number")};
    // The emptiness test must come first, since first() needs at least one record.
    if (records.isEmpty() || !isCsvHeader(records.first(), header))
        return failure(ctx, QStringLiteral("%1: the first line must be the header %2")
                                .arg(path, header.join(QLatin1Char(','))));

    Book book;
    if (!openBook(ctx, args.at(0), args.at(1), book)) return Failed;
    ChartEditor editor(book);
    AccountImport import{editor};
    // The whole file is one unit: every save inside runs as a part of this transaction.
    BookTransaction tx(book.db());
    // Stops before the first write if the transaction did not start; without it the lines could
    // not be undone together.
    if (!tx.isActive()) return failure(ctx, tx.failure().message);
    // The chart is read once: every line asks after names and codes that the lines before it
    // may have created.
    if (const Outcome o = editor.store().beginBatch(); !o) return failure(ctx, o.message);
    ProgressLine progress(ctx.err, QStringLiteral("Importing accounts"));
    // Record 0 is the header, so the data starts at 1 and the total is one less than the record
    // count: a header with three lines counts 1 to 3 of 3.
    for (qsizetype i = 1; i < records.size(); ++i) {
        progress.update(i, records.size() - 1);
        const CsvRecord &r = records.at(i);
        QString refused;
        // Both four and five fields pass, but the message names the full header width, as in
        // "expected 5 fields, found 3". Lengths are checked before importLine so that an overlong
        // name creates nothing.
        if (r.fields.size() < 4 || r.fields.size() > 5)
            refused = QStringLiteral("expected %1 fields, found %2")
                          .arg(header.size())
                          .arg(r.fields.size());
        else if (const QString tooLong = checkLengths(r); !tooLong.isEmpty())
            return failure(ctx, QStringLiteral("%1: %2; nothing was imported").arg(path, tooLong));
        else
            refused = import.importLine(r.fields);
        if (!refused.isEmpty())
            return failure(ctx, QStringLiteral("%1: line %2: %3; nothing was imported")
                                    .arg(path)
                                    .arg(r.line)
                                    .arg(refused));
    }
    editor.store().endBatch();
    progress.stage(QStringLiteral("committing"));
    // The counts are printed only after the commit has succeeded.
    if (!tx.commit()) return failure(ctx, tx.failure().message);
    progress.finish();
    ctx.out << "created " << import.ledgers << " ledger groups, " << import.subLedgers
            << " sub-ledgers and " << import.accounts << " accounts\n";
    return Ok;
}

} // namespace vorlanta::cli
