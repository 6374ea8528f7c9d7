#include "legacytext.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>

// The tables live in a resource of the static core library; naming the resource here makes the
// linker keep it in every program that converts text.
static void initLegacyTextResource()
{
    Q_INIT_RESOURCE(legacytext);
}

namespace vorlanta {

namespace {

constexpr char16_t kHalant = 0x094D;
constexpr char16_t kAa = 0x093E;    // ा
constexpr char16_t kISign = 0x093F; // ि
constexpr char16_t kRa = 0x0930;
constexpr char16_t kZwnj = 0x200C;
constexpr char16_t kZwj = 0x200D;
// Stands for the reph while typed text is put into the font's visual order; a private-use
// code, so it cannot clash with anything typed.
constexpr char16_t kRephMark = 0xE000;

bool isConsonant(char16_t c)
{
    return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F);
}
bool isIndependentVowel(char16_t c)
{
    return (c >= 0x0904 && c <= 0x0914) || c == 0x0960 || c == 0x0961;
}
bool isVowelSign(char16_t c)
{
    return (c >= 0x093E && c <= 0x094C) || c == 0x0962 || c == 0x0963;
}
bool isNasal(char16_t c)
{
    return c == 0x0901 || c == 0x0902;
}
bool isDevanagari(char16_t c)
{
    return c >= 0x0900 && c <= 0x097F;
}

QStringList dataLines(const QString &name)
{
    initLegacyTextResource();
    QFile f(QStringLiteral(":/legacyfont/") + name);
    QStringList lines;
    if (!f.open(QIODevice::ReadOnly)) qFatal("legacy font table %s is missing", qPrintable(name));
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) lines << line;
    }
    return lines;
}

struct Tables
{
    // What each stored code below 256 draws; unlisted codes stand for themselves.
    std::array<QString, 256> draws;
    std::array<bool, 256> listed{};
    // Devanagari sequence -> stored spelling, matched longest first.
    QHash<QString, QString> spelling;
    qsizetype longestKey = 1;
    // Unicode rendering of fixed names -> their stored spelling.
    QHash<QString, QString> names;
};

Tables buildTables()
{
    Tables t;
    for (const QString &line : dataLines(QStringLiteral("legacyfont-map.tsv"))) {
        const QStringList cols = line.split(QLatin1Char('\t'));
        bool ok = false;
        const uint code = cols.value(0).mid(2).toUInt(&ok, 16);
        if (!ok || code > 255 || cols.size() < 2) continue;
        const QString drawn = cols.value(2);
        t.draws[code] = drawn;
        t.listed[code] = true;
        // Where several codes draw the same text the first one listed is the default; the
        // spellings table below settles the ones that matter.
        if (!drawn.isEmpty() && !t.spelling.contains(drawn))
            t.spelling.insert(drawn, QString(QChar(char16_t(code))));
    }
    for (const QString &line : dataLines(QStringLiteral("legacyfont-spellings.tsv"))) {
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() == 2) t.spelling.insert(cols.at(0), cols.at(1));
    }
    for (auto it = t.spelling.cbegin(); it != t.spelling.cend(); ++it)
        t.longestKey = std::max(t.longestKey, it.key().size());
    return t;
}

QString toUnicode(const QString &stored, const Tables &t);

const Tables &tables()
{
    static const Tables t = [] {
        Tables built = buildTables();
        for (const QString &name : dataLines(QStringLiteral("legacyfont-names.txt")))
            built.names.insert(toUnicode(name, built), name);
        return built;
    }();
    return t;
}

// Step 1 of reading: each stored code becomes what it draws. The glyph piece 'm' and the reph
// '{' are kept as markers for the reordering steps.
QString mapCodes(const QString &stored, const Tables &t)
{
    QString u;
    u.reserve(stored.size() * 2);
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const char16_t c = stored.at(i).unicode();
        if (i == 0 && c == u'M') {
            u += QLatin1Char(':'); // a visarga opening a text is a colon
        } else if (c == u'O' && i + 1 < stored.size() && stored.at(i + 1) == QLatin1Char('{')) {
            u += QChar(0x0908); // ई
            ++i;
        } else if (c < 256 && t.listed[c]) {
            u += t.draws[c];
        } else {
            u += QChar(c);
        }
    }
    return u;
}

void dropHalantBeforeAa(QString &u)
{
    for (qsizetype i = 0; i + 1 < u.size();) {
        if (u.at(i).unicode() == kHalant && u.at(i + 1).unicode() == kAa)
            u.remove(i, 2);
        else
            ++i;
    }
}

void dropDoubledSigns(QString &u)
{
    for (qsizetype i = 1; i < u.size();) {
        const char16_t c = u.at(i).unicode();
        if (c == u.at(i - 1).unicode() && (isVowelSign(c) || isNasal(c)))
            u.remove(i, 1);
        else
            ++i;
    }
}

// The piece 'm' completes the letter before it (skipping vowel signs typed in between).
void completeWithPiece(QString &u)
{
    for (qsizetype i = 0; i < u.size(); ++i) {
        if (u.at(i) != QLatin1Char('m')) continue;
        qsizetype j = i - 1;
        while (j >= 0 && (isVowelSign(u.at(j).unicode()) || isNasal(u.at(j).unicode())))
            --j;
        if (j < 0) continue;
        const auto at = [&](qsizetype k) { return k >= 0 ? u.at(k).unicode() : char16_t(0); };
        bool done = true;
        if (at(j) == kRa && at(j - 1) == kHalant && at(j - 2) == u'\u0924')
            u[j - 2] = QChar(0x0915); // त्र -> क्र
        else if (at(j) == u'\u0924' && at(j - 1) == kHalant && at(j - 2) == u'\u0924')
            u[j - 2] = QChar(0x0915); // त्त -> क्त
        else if (at(j) == u'\u0909')
            u[j] = QChar(0x090A); // उ -> ऊ
        else if (at(j) == u'\u092D')
            u[j] = QChar(0x091D); // भ -> झ
        else if (at(j) == u'\u092A')
            u[j] = QChar(0x092B); // प -> फ
        else if (at(j) == kHalant && at(j - 1) == u'\u092A')
            u[j - 1] = QChar(0x092B); // प् -> फ्
        else
            done = false;
        if (done) {
            u.remove(i, 1);
            --i;
        }
    }
}

qsizetype clusterEnd(const QString &u, qsizetype start)
{
    qsizetype end = start + 1;
    while (end + 1 < u.size() && u.at(end).unicode() == kHalant &&
           isConsonant(u.at(end + 1).unicode()))
        end += 2;
    return end;
}

// Vowel signs typed before a halant and the consonant it joins, or between a half form and
// its consonant, belong after that consonant. The i-sign has its own rule.
void moveSignsPastJoins(QString &u)
{
    const auto isMovable = [](char16_t c) { return isVowelSign(c) && c != kISign; };
    for (qsizetype i = 0; i < u.size(); ++i) {
        if (!isMovable(u.at(i).unicode())) continue;
        qsizetype end = i;
        while (end < u.size() && isMovable(u.at(end).unicode()))
            ++end;
        const QString signs = u.mid(i, end - i);
        qsizetype consonant = -1;
        if (end + 1 < u.size() && u.at(end).unicode() == kHalant &&
            isConsonant(u.at(end + 1).unicode()))
            consonant = end + 1;
        else if (i > 0 && u.at(i - 1).unicode() == kHalant && end < u.size() &&
                 isConsonant(u.at(end).unicode()))
            consonant = end;
        if (consonant >= 0) {
            // After the whole cluster that the consonant starts (प्रे, not प्ेर).
            const qsizetype after = clusterEnd(u, consonant);
            u.insert(after, signs);
            u.remove(i, signs.size());
            i = after - 1;
        } else {
            i = end - 1;
        }
    }
}

// The i-sign is typed before the consonant cluster it follows in speech.
void moveISign(QString &u)
{
    for (qsizetype i = 0; i + 1 < u.size(); ++i) {
        if (u.at(i).unicode() != kISign || !isConsonant(u.at(i + 1).unicode())) continue;
        const qsizetype end = clusterEnd(u, i + 1);
        u.remove(i, 1);
        u.insert(end - 1, QChar(kISign));
        i = end - 1;
    }
}

// The reph '{' is typed after the syllable it stands on; र् goes before the syllable's cluster.
void placeReph(QString &u)
{
    for (qsizetype i = 0; i < u.size(); ++i) {
        if (u.at(i) != QLatin1Char('{')) continue;
        qsizetype j = i - 1;
        while (j >= 0 && (isVowelSign(u.at(j).unicode()) || isNasal(u.at(j).unicode())))
            --j;
        if (j > 0 && u.at(j).unicode() == kHalant) --j; // a dead consonant closing the syllable
        if (j < 0) continue;
        qsizetype start = j;
        if (isConsonant(u.at(j).unicode())) {
            while (start >= 2 && u.at(start - 1).unicode() == kHalant &&
                   isConsonant(u.at(start - 2).unicode()))
                start -= 2;
        } else if (!isIndependentVowel(u.at(j).unicode())) {
            continue;
        }
        u.remove(i, 1);
        u.insert(start, QStringLiteral("\u0930\u094D"));
        ++i;
    }
}

void moveNasalsPastSigns(QString &u)
{
    for (qsizetype i = 0; i + 1 < u.size(); ++i) {
        if (!isNasal(u.at(i).unicode()) || !isVowelSign(u.at(i + 1).unicode())) continue;
        qsizetype end = i + 1;
        while (end < u.size() && isVowelSign(u.at(end).unicode()))
            ++end;
        const QChar nasal = u.at(i);
        u.remove(i, 1);
        u.insert(end - 1, nasal);
        i = end - 1;
    }
}

char16_t composed(char16_t a, char16_t b)
{
    switch (a) {
    case u'\u0905': // अ
        return b == kAa ? u'\u0906' : 0;
    case u'\u0906': // आ
        return b == u'\u0947' ? u'\u0913' : b == u'\u0948' ? u'\u0914' : 0;
    case u'\u090F': // ए
        return b == u'\u0947' ? u'\u0910' : 0;
    case kAa:
        return b == u'\u0947' ? u'\u094B' : b == u'\u0948' ? u'\u094C' : 0;
    default:
        return 0;
    }
}

void composeLetters(QString &u)
{
    QString out;
    out.reserve(u.size());
    for (const QChar c : u) {
        if (!out.isEmpty()) {
            if (const char16_t m = composed(out.back().unicode(), c.unicode())) {
                out.back() = QChar(m);
                continue;
            }
        }
        out += c;
    }
    u = out;
}

// Typed Devanagari in the order the old font draws it: the i-sign before its cluster, the
// reph (as kRephMark) after its syllable.
QString visualOrder(const QString &u)
{
    QString v;
    v.reserve(u.size() + 4);
    for (qsizetype i = 0; i < u.size();) {
        const char16_t c = u.at(i).unicode();
        if (c == kZwj || c == kZwnj) {
            ++i;
            continue;
        }
        if (!isConsonant(c)) {
            v += QChar(c);
            ++i;
            continue;
        }
        const bool reph = c == kRa && i + 2 < u.size() && u.at(i + 1).unicode() == kHalant &&
                          isConsonant(u.at(i + 2).unicode());
        const qsizetype start = reph ? i + 2 : i;
        qsizetype end = clusterEnd(u, start);
        if (end < u.size() && u.at(end).unicode() == kHalant)
            ++end; // a dead consonant closing the cluster
        qsizetype k = end;
        while (k < u.size() && (isVowelSign(u.at(k).unicode()) || isNasal(u.at(k).unicode())))
            ++k;
        QString signs = u.mid(end, k - end);
        if (signs.contains(QChar(kISign))) {
            signs.remove(QChar(kISign));
            v += QChar(kISign);
        }
        v += QStringView(u).mid(start, end - start);
        v += signs;
        if (reph) v += QChar(kRephMark);
        i = k;
    }
    return v;
}

QString spellVisual(const QString &v, const Tables &t)
{
    QString out;
    out.reserve(v.size() * 2);
    for (qsizetype j = 0; j < v.size();) {
        if (v.at(j).unicode() == kRephMark) {
            out += QLatin1Char('{');
            ++j;
            continue;
        }
        qsizetype len = std::min(t.longestKey, v.size() - j);
        for (; len > 0; --len) {
            if (t.spelling.contains(QStringView(v).mid(j, len).toString())) break;
        }
        if (len == 0) {
            out += v.at(j);
            ++j;
            continue;
        }
        // A half form before र is written as the full letter and the ra sign (प्र is k|).
        if (len > 1 && v.at(j + len - 1).unicode() == kHalant && j + len < v.size() &&
            v.at(j + len).unicode() == kRa &&
            t.spelling.contains(QStringView(v).mid(j, len - 1).toString()))
            --len;
        out += t.spelling.value(v.mid(j, len));
        j += len;
    }
    return out;
}

// A visarga drawn after no letter (after a full stop, as in the fiscal-year label "cf=j=M")
// would show on a dotted circle; there it is the colon it stands for.
void colonForLoneVisarga(QString &u)
{
    for (qsizetype i = 0; i < u.size(); ++i) {
        if (u.at(i).unicode() != 0x0903) continue;
        const char16_t before = i > 0 ? u.at(i - 1).unicode() : 0;
        const bool afterLetter = isConsonant(before) || isIndependentVowel(before) ||
                                 isVowelSign(before) || isNasal(before) || before == 0x093C ||
                                 before == 0x094D;
        if (!afterLetter) u[i] = QLatin1Char(':');
    }
}

QString toUnicode(const QString &stored, const Tables &t)
{
    QString u = mapCodes(stored, t);
    u.replace(QStringLiteral("\u091F\u0943"), QStringLiteral("\u091F\u094D\u091F")); // टृ is ट्ट
    dropHalantBeforeAa(u);
    dropDoubledSigns(u);
    completeWithPiece(u);
    moveSignsPastJoins(u);
    moveISign(u);
    placeReph(u);
    moveNasalsPastSigns(u);
    composeLetters(u);
    colonForLoneVisarga(u);
    return u;
}

} // namespace

// The old font drew code 128 ("€" when read as Windows-1252) as an ornament: reports put it
// before accounts and in group rows, the status bar before the company. It is no currency, so
// Unicode output shows a neutral bullet; typing the bullet stores the ornament again.
constexpr QChar kOrnament(0x20AC);
constexpr QChar kBullet(0x2022);

QString LegacyToUnicode(const QString &stored)
{
    QString shown = toUnicode(stored, tables());
    shown.replace(kOrnament, kBullet);
    return shown;
}

QString UnicodeToLegacy(const QString &typed)
{
    QString unicode = typed;
    unicode.replace(kBullet, kOrnament);
    if (std::none_of(unicode.cbegin(), unicode.cend(),
                     [](QChar c) { return isDevanagari(c.unicode()); }))
        return unicode;
    const Tables &t = tables();
    // Fixed names keep their exact stored spelling, blanks around them included.
    qsizetype lead = 0;
    while (lead < unicode.size() && unicode.at(lead).isSpace())
        ++lead;
    qsizetype tail = unicode.size();
    while (tail > lead && unicode.at(tail - 1).isSpace())
        --tail;
    const auto name = t.names.constFind(unicode.mid(lead, tail - lead));
    if (name != t.names.cend()) return unicode.left(lead) + name.value() + unicode.mid(tail);
    return spellVisual(visualOrder(unicode), t);
}

QChar KeyFilter(QChar typed)
{
    switch (typed.unicode()) {
    case '\'':
        return QChar(0x00D2);
    case '"':
        return QChar(0x00DA);
    case '[':
        return QChar(0x00AB);
    default:
        return typed;
    }
}

QString ApplyKeyFilter(const QString &typed)
{
    QString s = typed;
    for (QChar &c : s)
        c = KeyFilter(c);
    return s;
}

} // namespace vorlanta
