/*
 * Turns a typed amount into the words a voucher carries. The argument is cleaned and matched as
 * text, split into rupee and paisa digits, and handed as two integers to AmountInWords. The result
 * is printed as it comes, or passed through LegacyToUnicode first when --unicode was given.
 */
#include "cli.h"

#include "calendar/amountinwords.h"
#include "text/legacytext.h"

#include <QRegularExpression>

namespace vorlanta::cli {

namespace {

const QString kUsage = QStringLiteral("vorlanta-cli words AMOUNT [--unicode]");

const char *const kHelp =
    "usage: vorlanta-cli words AMOUNT [--unicode]\n"
    "\n"
    "Prints an amount in Nepali words as vouchers carry it, in the stored (legacy font) form.\n"
    "AMOUNT is rupees with up to two decimals for paisa; thousands separators are ignored\n"
    "(345.50, 1,05,00,000). Amounts above 999,999,999 rupees give the fixed note instead.\n"
    "\n"
    "  --unicode   print the words in Unicode Devanagari\n";

} // namespace

int runWords(Context &ctx)
{
    QStringList args = ctx.args;
    if (wantsHelp(args)) {
        ctx.out << kHelp;
        return Ok;
    }
    const bool unicode = takeFlag(args, QStringLiteral("--unicode"));
    if (args.size() != 1)
        return usageError(ctx, QStringLiteral("'words' takes one amount"), kUsage);

    QString amount = args.first();
    // Commas go wherever they stand, so 1,05,00,000 and 10,500,000 both become 10500000.
    amount.remove(QLatin1Char(','));
    // Read as text: rupees and paisa stay exact whatever their size.
    static const QRegularExpression form(QStringLiteral("^(\\d*)(?:\\.(\\d{0,2}))?$"));
    const QRegularExpressionMatch m = form.match(amount);
    // Both halves of the pattern are optional, so an empty argument or a lone "." matches and has
    // to be refused here. ".5" passes as 0 rupees, 50 paisa.
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(2).isEmpty()))
        return usageError(ctx,
                          QStringLiteral("'%1' is not an amount (expected rupees with up to two "
                                         "decimals, such as 345.50)")
                              .arg(args.first()),
                          kUsage);

    QString rupeeDigits = m.captured(1);
    // The digit count below stands for size, so padding must go first: 0000000345 has ten digits
    // but is only 345. The last digit stays, which keeps "0".
    while (rupeeDigits.size() > 1 && rupeeDigits.startsWith(QLatin1Char('0')))
        rupeeDigits.remove(0, 1);
    // More than nine digits all read as "too large"; this keeps huge inputs from overflowing.
    const qint64 rupees = rupeeDigits.size() > 9 ? 1000000000 : rupeeDigits.toLongLong();
    // Padding on the right makes ".5" read as 50 paisa, while ".05" gives 5 and no decimals give
    // 0.
    const int paisa = m.captured(2).leftJustified(2, QLatin1Char('0')).toInt();

    const QString words = AmountInWords(rupees, paisa);
    ctx.out << (unicode ? LegacyToUnicode(words) : words) << Qt::endl;
    return Ok;
}

} // namespace vorlanta::cli
