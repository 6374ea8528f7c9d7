/*
 * Converts text between the stored font form and Devanagari, taking it from the arguments or, when
 * there are none, from standard input. The first argument selects one conversion function, and
 * both sources then go through it line by line.
 */
#include "cli.h"

#include "text/legacytext.h"

#include <QFile>

#include <cstdio>

namespace vorlanta::cli {

namespace {

const QString kUsage = QStringLiteral("vorlanta-cli legacy to-unicode|from-unicode [TEXT...]");

void printHelp(QTextStream &s)
{
    s << "usage: " << kUsage
      << "\n\n"
         "Converts Nepali text between the stored legacy font form and Unicode Devanagari.\n"
         "Both sides are UTF-8: the stored form is written as the characters of its\n"
         "single-byte codes (code 210 is U+00D2 and so on).\n\n"
         "  to-unicode     stored form -> Devanagari\n"
         "  from-unicode   Devanagari -> stored form (text without Devanagari is kept)\n\n"
         "Each TEXT is converted and printed on its own line; without TEXT, standard input\n"
         "is converted line by line to standard output.\n";
}

} // namespace

int runLegacy(Context &ctx)
{
    QStringList args = ctx.args;
    if (wantsHelp(args)) {
        printHelp(ctx.out);
        return Ok;
    }
    if (args.isEmpty()) return usageError(ctx, QStringLiteral("legacy needs a direction"), kUsage);
    const QString direction = args.takeFirst();
    QString (*convert)(const QString &) = nullptr;
    if (direction == QLatin1String("to-unicode"))
        convert = LegacyToUnicode;
    else if (direction == QLatin1String("from-unicode"))
        convert = UnicodeToLegacy;
    else
        return usageError(ctx, QStringLiteral("unknown direction '%1'").arg(direction), kUsage);
    // "--" ends the options, so a text may start with a dash ("-" draws an opening bracket).
    const qsizetype dashes = args.indexOf(QStringLiteral("--"));
    // Only arguments before "--" are tested as options. In `from-unicode -- -x` the marker is at
    // 0, so nothing is tested and "-x" is converted as text. A single "-" passes even without the
    // marker.
    for (qsizetype i = 0; i < args.size() && (dashes < 0 || i < dashes); ++i) {
        if (args.at(i).startsWith(QLatin1Char('-')) && args.at(i).size() > 1)
            return usageError(ctx, QStringLiteral("unknown option '%1'").arg(args.at(i)), kUsage);
    }
    // Removes the first marker only; a second "--" is converted as text. With nothing else given,
    // the list is now empty and standard input is read.
    if (dashes >= 0) args.remove(dashes);

    if (!args.isEmpty()) {
        for (const QString &text : std::as_const(args))
            ctx.out << convert(text) << '\n';
        return Ok;
    }
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return failure(ctx, QStringLiteral("cannot read standard input"));
    QTextStream in(&input);
    in.setEncoding(QStringConverter::Utf8);
    QString line;
    // The line comes without its ending, so a newline is added back to each result.
    while (in.readLineInto(&line))
        ctx.out << convert(line) << '\n';
    return Ok;
}

} // namespace vorlanta::cli
