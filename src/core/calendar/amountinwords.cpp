/*
 * Builds the stored text of an amount by cutting the rupees into groups and looking each one up in
 * a table of words for 1 to 99. The overload for a double rounds to whole paisa and hands both
 * parts to the integer one, which does all the composing.
 */
#include "amountinwords.h"

#include <QList>

#include <cmath>

namespace vorlanta {

namespace {

// 1..99 in the stored form. The spellings are irregular, so they are listed, not composed.
const char16_t *const kWords[99] = {
    u"Ps",         u"b\u00DAO{",    u"tLg",          u"rf/",          u"kf+r",
    u"%",          u";ft",          u"cf&",          u"gf}",          u"bz",
    u"P#f/",       u"afx|",         u"t]x|",         u"rf}w",         u"kGw|",
    u";f]x|",      u";q",           u"c&f/",         u"pGgfO;",       u"aL;",
    u"PSsfO;",     u"afO;",         u"t]O;",         u"rf}aL;",       u"kRrL;",
    u"%AaL;",      u";QfO;",        u"c\u00B6fO;",   u"pgGtL;",       u"tL;",
    u"PstL;",      u"aQL;",         u"t+]tL;",       u"rf}+tL;",      u"k}+tL;",
    u"%QL;",       u";}+tL;",       u"c*\\tL;",      u"pgGrfnL;",     u"rfnL;",
    u"PsrfnL;",    u"aofnL;",       u"lqrfnL;",      u"rf}jfnL;",     u"k}+tfnL;",
    u"%ofnL;",     u";*\\rfnL;",    u"c*\\rfnL;",    u"pgGrf;",       u"krf;",
    u"PsfpGg",     u"afpGg",        u"lqkGg",        u"rf}jGg",       u"krkGg",
    u"%kGg",       u";GtfpGg",      u"cG&fpGg",      u"pgG;f\u00B6L", u";f\u00B6L",
    u"Ps;\u00B6L", u"a};\u00B6L",   u"lq;\u00B6L",   u"rf}+;\u00B6L", u"k}+;\u00B6L",
    u"%};\u00B6L", u";*\\;\u00B6L", u"c*\\;\u00B6L", u"pgfG;Q/L",     u";Q/L",
    u"PsxQ/",      u"axQ/",         u"lqxQ/",        u"rf}xQ/",       u"krxQ/",
    u"%oxQ/",      u";txQ/",        u"c&xQ/",        u"pgf;L",        u"c:;L",
    u"Psf;L",      u"aof;L",        u"lqof;L",       u"rf}/f;L",      u"krf;L",
    u"%of;L",      u";tf;L",        u"c&F;L",        u"pgfgAa]",      u"gAa]",
    u"PsfgAa]",    u"aofgAa]",      u"lqofgAa]",     u"rf}/fgAa]",    u"kGrfgAa]",
    u"%ofgAa]",    u";GtfgAa]",     u"cG&fgAa]",     u"pgfG;o"};

// Nine digits keep the highest group at 99 or less, the last number the word table has.
constexpr qint64 kLargestInWords = 999999999;

} // namespace

QString NepaliNumberWord(int number)
{
    if (number < 1 || number > 99) return {};
    return QString::fromUtf16(kWords[number - 1]);
}

QString AmountInWords(qint64 rupees, int paisa)
{
    if (rupees < 0) rupees = -rupees;
    if (rupees > kLargestInWords)
        return QString::fromUtf16(u"gf} c+s;Dd dfq c+s ?kfGt/)f ul/Psf] % .");

    QString text = QStringLiteral("?= ");
    // The length decides which groups exist. 1234567 has 7 digits and splits into 12, 34 and 5,
    // with 67 left as units.
    const int digits = int(QString::number(rupees).size());
    if (digits <= 2) {
        text += NepaliNumberWord(int(rupees));
    } else {
        struct Group
        {
            int value;
            const char16_t *scale;
        };
        // Highest first; only the groups the number's length reaches.
        QList<Group> groups;
        if (digits >= 8) groups.append({int(rupees / 10000000), u"s/f]*,"});
        if (digits >= 6) groups.append({int(rupees / 100000 % 100), u"nfv,"});
        if (digits >= 4) groups.append({int(rupees / 1000 % 100), u"xhf/,"});
        groups.append({int(rupees / 100 % 10), u";o,"});

        // The first group is never zero, because the length reached it; later ones can be and are
        // then left out, as both are for 100000.
        const Group &lead = groups.first();
        text += NepaliNumberWord(lead.value) + QString::fromUtf16(lead.scale);
        for (qsizetype i = 1; i < groups.size(); ++i) {
            if (groups.at(i).value != 0)
                text += QLatin1Char(' ') + NepaliNumberWord(groups.at(i).value) +
                        QString::fromUtf16(groups.at(i).scale);
        }
        const int units = int(rupees % 100);
        // So 5000 ends with an extra blank before the closing words, while 500 and 500000 do not.
        if (units != 0)
            text += QLatin1Char(' ') + NepaliNumberWord(units);
        else if (digits == 4 || digits == 5 || digits == 8 || digits == 9)
            text += QLatin1Char(' '); // the stored texts keep this blank
    }
    if (paisa != 0) text += QStringLiteral(", k};f ") + NepaliNumberWord(paisa);
    text += QStringLiteral(" dfq .");
    return text;
}

QString AmountInWords(double amount)
{
    // Rounding the total before the split carries paisa into rupees: 1.999 becomes 200 paisa, so 2
    // rupees and 0 paisa, never 1 rupee and 100.
    const double paisaTotal = std::round(std::fabs(amount) * 100.0);
    // NaN, infinity and sizes near the qint64 limit cannot be converted, so a number just over the
    // largest is passed on to get the fixed note.
    if (!std::isfinite(paisaTotal) || paisaTotal > 9.2e18)
        return AmountInWords(kLargestInWords + 1, 0);
    const qint64 all = qint64(paisaTotal);
    return AmountInWords(all / 100, int(all % 100));
}

} // namespace vorlanta
