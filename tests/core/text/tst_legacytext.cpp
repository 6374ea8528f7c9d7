/*
 * These tests convert text between the byte spelling of a legacy Nepali font and Unicode
 * Devanagari, in both directions. LegacyToUnicode() is checked against a data file and tables of
 * special cases, and UnicodeToLegacy() mostly by storing a text and drawing it again. Several
 * stored spellings can draw the same text, so where the exact spelling matters it is compared, and
 * elsewhere only the redrawn text is. The last tests cover the filter for typed characters, the
 * markers that show as empty, and sorting by the shown text.
 */
#include "text/legacytext.h"
#include "text/showntext.h"

#include "support/testdata.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

using namespace vorlanta;

namespace {

// One test vector: the text as stored for the font, and the Devanagari it must draw.
struct Pair
{
    QString stored;
    QString unicode;
};

// Reads the vectors from a file with one pair a line, separated by a tab; blank lines and lines
// starting with # are skipped.
QList<Pair> vectors()
{
    QFile f(vorlanta::test::testData(QStringLiteral("data/legacy-vectors.tsv")));
    // QVERIFY can only be used where a plain return is allowed, so a missing file ends the run
    // here and cannot pass as an empty list.
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(f.fileName()));
    QList<Pair> pairs;
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        // A line with one column or three stops the run, because skipping it would quietly reduce
        // what is tested.
        if (cols.size() != 2) qFatal("bad vector line: %s", qPrintable(line));
        QString stored = cols.at(0);
        // A backslash is a character of the font and is doubled in the file. Only the stored
        // column is unescaped, so s]\\g in the file becomes s]\g.
        stored.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
        pairs.append({stored, cols.at(1)});
    }
    return pairs;
}

// Every name the program compares with a fixed stored name.
const QStringList kFixedNames = {
    // default chart
    QStringLiteral(";Dklt"),
    QStringLiteral("rfnÚ ;Dklt"),
    QStringLiteral("a}+s vftf"),
    QStringLiteral("gub vftf"),
    QStringLiteral("df}Hbft"),
    QStringLiteral("nufgL"),
    QStringLiteral("C)f tyf k]ZsL"),
    QStringLiteral(":yfoL ;Dklt"),
    QStringLiteral(":^s ;fdfg"),
    QStringLiteral("cf;fdLx?"),
    QStringLiteral("w/f}^L"),
    QStringLiteral("kÒ+hL tyf bfloTj"),
    QStringLiteral("rfnÚ bfloTj"),
    QStringLiteral("kÒ+hL vftf"),
    QStringLiteral("nfdf] cjlwsf] C)f"),
    QStringLiteral("Aoj:yfx?"),
    QStringLiteral("s/ Aoj:yf"),
    QStringLiteral("zfxÚx?"),
    QStringLiteral("art sf]if"),
    QStringLiteral("clws÷GoÒg art"),
    QStringLiteral("cfDbfgL"),
    QStringLiteral("vr{"),
    // protected names not in the default chart
    QStringLiteral("C)f tyf k]ZsLx?"),
    QStringLiteral("k|zf;lgs vr{"),
    QStringLiteral("cfos/"),
    // type-by-name lists
    QStringLiteral("Aofh vr{"),
    QStringLiteral("x|f; s§"),
    QStringLiteral("%Ú^ lbPsf]"),
    QStringLiteral("%Ú^ kfPsf]"),
    QStringLiteral("tnj tyf eQmf"),
    QStringLiteral("e|d)f vr{"),
    QStringLiteral("Eof^ vftf"),
    QStringLiteral("clws÷GoÒg cfo"),
    QStringLiteral("k|ToIF vr{"),
    QStringLiteral("k|ToIf cfDbfgL"),
    QStringLiteral("sÚNnL Hofnf"),
    QStringLiteral("leqL (ÚjfgL"),
    QStringLiteral("aflx/L (ÚjfgL"),
    // special names
    QStringLiteral("gfkmf÷gf]S;fg vftf"),
    QStringLiteral(":^fk nf]g tyf k]ZsL"),
    QStringLiteral("gfkmf÷gf]S;fg lx;fa"),
    // the skeleton as underscore-separated lists
    QStringLiteral(";Dklt_kÒ+hL tyf bfloTj_cfDbfgL_vr{"),
    QStringLiteral("rfnÚ ;Dklt_df}Hbft_nufgL_C)f tyf k]ZsL_:yfoL ;Dklt_:^s ;fdfg_cf;fdLx?_w/"
                   "f}^L"),
    QStringLiteral("rfnÚ bfloTj_kÒ+hL vftf_nfdf] cjlwsf] C)f_Aoj:yfx?_zfxÚx?_art sf]if"),
    QStringLiteral("a}+s vftf_gub vftf"),
};

} // namespace

class TestLegacyText : public QObject
{
    Q_OBJECT
private slots:
    void vectorsRead();
    void rulesOnOtherTexts_data();
    void rulesOnOtherTexts();
    void fixedNamesRoundTrip();
    void vectorsRedrawAfterStoring();
    void generatedWordsRedrawAfterStoring();
    void typedTextIsStored_data();
    void typedTextIsStored();
    void storedTextPassesThrough();
    void keyFilter();
    void emptyMarkersShowEmpty();
    void listsInNepaliOrder();
};

void TestLegacyText::vectorsRead()
{
    const QList<Pair> pairs = vectors();
    // Guards the loop below, which would pass on a short or empty list without checking anything.
    QVERIFY(pairs.size() > 300);
    for (const Pair &p : pairs)
        QCOMPARE(LegacyToUnicode(p.stored), p.unicode);
}

void TestLegacyText::rulesOnOtherTexts_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("unicode");
    // The piece m, also with a vowel sign between, and never across a blank.
    QTest::newRow("piece") << QStringLiteral("qmo ljqmo pmg kmn k'mn emn zlQm")
                           << QStringLiteral("क्रय विक्रय ऊन फल फुल झल शक्ति");
    // The font stores the i-sign before the letters it belongs to, Unicode after them. In lk|o the
    // l comes first, and it has to move behind the whole cluster k| to give प्रिय.
    QTest::newRow("i-sign before conjuncts")
        << QStringLiteral("ljB'tLo l:yt lk|o lIfl¶") << QStringLiteral("विद्युतीय स्थित प्रिय क्षिठ्ठि");
    // The reph after its vowel signs or before them, and on a cluster.
    QTest::newRow("reph") << QStringLiteral("sd{rf/L lgb]{zg lgb{]zg wd{ j:q{")
                          << QStringLiteral("कर्मचारी निर्देशन निर्देशन धर्म वर्स्त्र");
    QTest::newRow("sign before a join") << QStringLiteral("k]|d s]\\g") << QStringLiteral("प्रेम क्ने");
    // Some vowels are built from parts that must become one Unicode letter: c, f and ] together
    // make ओ, P with ] makes ऐ, and O with { makes ई.
    QTest::newRow("composed vowels") << QStringLiteral("cfcf]cf} P]gf O{Zj/ ;f} cfiff(")
                                     << QStringLiteral("आओऔ ऐना ईश्वर सौ आषाढ");
    // A sign typed twice is drawn once: both ++ and ]] give a single sign in Unicode.
    QTest::newRow("nasal and doubled signs")
        << QStringLiteral("l;+x x+f] a}++s s]]") << QStringLiteral("सिंह हों बैंक के");
    // The character ) is half a letter that the first f completes to ण. Only a second f is the
    // vowel sign, so )ff gives णा.
    QTest::newRow("half na with aa")
        << QStringLiteral("k|df)fkq )ff") << QStringLiteral("प्रमाणपत्र णा");
    // After ^ the sign [ does not mean a vowel; the pair draws the doubled letter ट्ट.
    QTest::newRow("tta") << QStringLiteral("k^[L") << QStringLiteral("पट्टी");
    // The same M is a colon when it stands alone and a visarga after a letter.
    QTest::newRow("visarga") << QStringLiteral("M ldltM") << QStringLiteral(": मितिः");
    // After a full stop or a digit there is no letter to carry it: a colon, not a dotted circle.
    QTest::newRow("visarga after no letter")
        << QStringLiteral("cf=j=M 2081M") << QStringLiteral("आ.व.: २०८१:");
    // Full stop and equals sign trade places with what they look like: = draws a full stop and .
    // draws the danda, while - and _ draw the parentheses.
    QTest::newRow("signs and digits")
        << QStringLiteral("2081÷01÷01 = . -1_ <®»") << QStringLiteral("२०८१/०१/०१ . । (१) ?+");
    // The old font's ornament is no euro sign: a neutral bullet in Unicode output.
    QTest::newRow("ornament") << QStringLiteral("€€€ € gub") << QStringLiteral("••• • नगद");
}

void TestLegacyText::rulesOnOtherTexts()
{
    QFETCH(QString, stored);
    QFETCH(QString, unicode);
    QCOMPARE(LegacyToUnicode(stored), unicode);
}

void TestLegacyText::fixedNamesRoundTrip()
{
    // These names are compared in their stored spelling, so redrawing the same text is not enough
    // here: the way back has to give the very same characters.
    for (const QString &name : kFixedNames) {
        const QString shown = LegacyToUnicode(name);
        // Both characters are pieces that merge with a neighbouring letter, so one left in the
        // output means that a rule failed to use it.
        QVERIFY2(!shown.contains(QLatin1Char('{')) && !shown.contains(QLatin1Char('m')),
                 qPrintable(shown));
        QCOMPARE(UnicodeToLegacy(shown), name);
        // Callers trim typed names at different points; blanks around a name survive.
        QCOMPARE(UnicodeToLegacy(QLatin1Char(' ') + shown + QLatin1Char(' ')),
                 QLatin1Char(' ') + name + QLatin1Char(' '));
    }
    // Two names spell the same letters differently; each keeps its own spelling.
    QCOMPARE(UnicodeToLegacy(QStringLiteral("प्रत्यक्ष खर्च")), QStringLiteral("k|ToIF vr{"));
    // The letter क्ष is spelled IF in the one name and If in the other, although the word before
    // the blank is the same. The spelling therefore depends on the whole name and cannot be
    // settled letter by letter or word by word.
    QCOMPARE(UnicodeToLegacy(QStringLiteral("प्रत्यक्ष आम्दानी")), QStringLiteral("k|ToIf cfDbfgL"));
}

// Whatever spelling storing picks, it must draw the same text again.
void TestLegacyText::vectorsRedrawAfterStoring()
{
    for (const Pair &p : vectors()) {
        // Compared as Unicode, because the stored form may rightly differ from the one in the
        // file.
        QCOMPARE(LegacyToUnicode(UnicodeToLegacy(p.unicode)), p.unicode);
    }
}

// Well-formed words of every shape the rules reorder: conjuncts, the i-sign, the reph, nasals
// and composed vowels, drawn from a fixed seed so a failure can be replayed.
void TestLegacyText::generatedWordsRedrawAfterStoring()
{
    QString consonants;
    // The range runs from क to ह. Of its 37 code points the three left out are letters with a
    // built-in nukta, which leaves 34.
    for (char16_t c = 0x0915; c <= 0x0939; ++c) {
        if (c != 0x0929 && c != 0x0931 && c != 0x0934) // nukta letters
            consonants += QChar(c);
    }
    const QString signs = QStringLiteral("ािीुूृेैोौ");
    const QString vowels = QStringLiteral("अआइईउऊऋएऐओऔ");
    QRandomGenerator rng(7);
    // The generator is captured by reference so that successive picks go on through one sequence.
    // bounded() excludes its upper limit, so the index stays inside the string.
    const auto pick = [&rng](const QString &s) { return s.at(rng.bounded(int(s.size()))); };
    for (int n = 0; n < 20000; ++n) {
        QString word;
        for (int syllables = 1 + rng.bounded(3); syllables > 0; --syllables) {
            // About one syllable in six is a vowel standing alone, which takes no consonant, sign
            // or nasal.
            if (rng.bounded(6) == 0) {
                word += pick(vowels);
                continue;
            }
            // About one syllable in eight opens with र and a virama, which draws as a reph over
            // what follows.
            if (rng.bounded(8) == 0) word += QStringLiteral("र्");
            // Seven times in ten there is one consonant, otherwise two or three. k counts down to
            // 1 and the virama is added only above 1, so three consonants get two joins and the
            // last stays open for a vowel sign.
            for (int k = rng.bounded(10) < 7 ? 1 : 2 + rng.bounded(2); k > 0; --k) {
                word += pick(consonants);
                if (k > 1) word += QChar(0x094D);
            }
            // Two times in three a vowel sign follows. The nasal comes after it, as Unicode order
            // demands, and is the anusvara or the candrabindu with equal chance.
            if (rng.bounded(3)) word += pick(signs);
            if (rng.bounded(6) == 0) word += QChar(rng.bounded(2) ? 0x0902 : 0x0901);
        }
        // The font has no टृ: its spelling draws ट्ट.
        if (word.contains(QStringLiteral("टृ"))) continue;
        QCOMPARE(LegacyToUnicode(UnicodeToLegacy(word)), word);
    }
}

void TestLegacyText::typedTextIsStored_data()
{
    QTest::addColumn<QString>("unicode");
    QTest::addColumn<QString>("stored");
    // Here the typed text comes first and the spelling second. The reph moves the other way: it
    // precedes its consonant in Unicode and follows it in the font, so र्ति becomes lt{.
    QTest::newRow("i-sign and reph") << QStringLiteral("कार्तिक निर्देशन विद्यार्थी स्थिति")
                                     << QStringLiteral("sflt{s lgb]{zg ljBfyL{ l:ylt");
    // Where the font offers two spellings, storing settles on one. झल is stored with the single
    // character ´, although the spelling with e and m, used in the reading table, draws the same
    // word.
    QTest::newRow("pieces") << QStringLiteral("क्रेडिट शक्ति ऊन फूल झल")
                            << QStringLiteral("qm]l*^ zlQm pmg kmÒn ´n");
    // The stroke is written before the vowel sign, k|]d, while reading also accepts the order
    // k]|d.
    QTest::newRow("ra sign and conjuncts") << QStringLiteral("प्रेम ग्रुप ह्रास अड्सठ्ठी ट्याक्सी")
                                           << QStringLiteral("k|]d u|Úk x|f; c*\\;¶L ^ØfS;L");
    QTest::newRow("vowels") << QStringLiteral("आओ औ ऐना ईश्वर कोष पौष सिंह")
                            << QStringLiteral("cfcf] cf} P]gf O{Zj/ sf]if kf}if l;+x");
    QTest::newRow("punctuation and digits") << QStringLiteral("जम्मा रु. २०८१/०१/०१ (क्रे.) ।")
                                            << QStringLiteral("hDdf ?= 2081÷01÷01 -qm]=_ .");
    // The final consonant has a virama and no vowel, so it takes its half form K, and the reph
    // still goes behind it.
    QTest::newRow("reph on a dead consonant") << QStringLiteral("सर्प्") << QStringLiteral(";K{");
    // The zero-width non-joiner affects only how Unicode text is displayed and has no character in
    // the font, so it leaves no trace in the stored text.
    QTest::newRow("joiners dropped") << QStringLiteral("अड्\u200Cडा") << QStringLiteral("c*\\*f");
}

void TestLegacyText::typedTextIsStored()
{
    QFETCH(QString, unicode);
    QFETCH(QString, stored);
    QCOMPARE(UnicodeToLegacy(unicode), stored);
    // The way back is expected without the non-joiner, since storing has dropped it.
    QCOMPARE(LegacyToUnicode(stored), unicode.remove(QChar(0x200C)));
}

void TestLegacyText::storedTextPassesThrough()
{
    // Text without Devanagari counts as stored already and must come back unchanged, or saving a
    // field twice would alter it. This is why Cash (A/c) keeps its brackets and slash, which would
    // become -, _ and ÷ in a Devanagari text.
    for (const QString &s :
         {QStringLiteral("hDdf ?="), QStringLiteral("2081÷01÷01"), QStringLiteral("*]=÷qm]="),
          QStringLiteral("Cash (A/c) 1,000.00"), QString()})
        QCOMPARE(UnicodeToLegacy(s), s);
}

void TestLegacyText::keyFilter()
{
    // Three characters are replaced: the apostrophe, the double quote and the opening bracket. The
    // rest pass through, including Ò, which the filter itself produces, so filtering a text again
    // changes nothing.
    QCOMPARE(ApplyKeyFilter(QStringLiteral("a'b\"c[d]{}Ò")), QStringLiteral("aÒbÚc«d]{}Ò"));
    QCOMPARE(KeyFilter(QLatin1Char('\'')), QChar(0x00D2));
    QCOMPARE(KeyFilter(QLatin1Char('"')), QChar(0x00DA));
    QCOMPARE(KeyFilter(QLatin1Char('[')), QChar(0x00AB));
    // What the filter produces still draws as Devanagari signs.
    QCOMPARE(LegacyToUnicode(ApplyKeyFilter(QStringLiteral("k'hL r\"n k["))),
             QStringLiteral("पूजी चुल प्र"));
}

void TestLegacyText::emptyMarkersShowEmpty()
{
    // A short run of one repeated character counts as no text, and blanks around it are ignored.
    for (const char *marker : {"===", "...", " ... ", "=", ".."})
        QVERIFY2(ShownText(QString::fromLatin1(marker)).isEmpty(), marker);
    // Longer runs are rules drawn on purpose, and text around a marker is text.
    for (const char *text : {"....", "=====", "=.=", "gub===", "1..."})
        QVERIFY2(!ShownText(QString::fromLatin1(text)).isEmpty(), text);
    QCOMPARE(ShownText(QStringLiteral("gub")), QStringLiteral("नगद"));
    QCOMPARE(ShownPlain(QStringLiteral("===")), QString());
    // ShownPlain() hides the markers too but does not convert. Read as legacy text, CHQ-1 would
    // have its dash turned into a bracket and its digit into a Devanagari one.
    QCOMPARE(ShownPlain(QStringLiteral("CHQ-1")), QStringLiteral("CHQ-1"));
}

void TestLegacyText::listsInNepaliOrder()
{
    // Stored legacy bytes put नगद before जग्गा; a reader expects ज before न before प.
    QStringList stored;
    // The names are given out of order and stored first, because the sort works on stored text and
    // must still follow what the reader sees.
    for (const QString &shown :
         {QStringLiteral("पानी"), QStringLiteral("नगद"), QStringLiteral("जग्गा"),
          QStringLiteral("जगेडा कोष"), QStringLiteral("अग्रिम"), QStringLiteral("आम्दानी"),
          QStringLiteral("खाता १०"), QStringLiteral("खाता २"), QStringLiteral("कर")})
        stored << UnicodeToLegacy(shown);
    // The second argument returns the stored name of an item. The items are plain strings here, so
    // it hands back the string itself.
    SortByShownName(stored, [](const QString &s) { return s; });
    QStringList shown;
    for (const QString &s : stored)
        shown << LegacyToUnicode(s);
    // Digits are compared as numbers: खाता २ comes before खाता १०, while a comparison character by
    // character would put १० first.
    QCOMPARE(shown, (QStringList{QStringLiteral("अग्रिम"), QStringLiteral("आम्दानी"),
                                 QStringLiteral("कर"), QStringLiteral("खाता २"),
                                 QStringLiteral("खाता १०"), QStringLiteral("जगेडा कोष"),
                                 QStringLiteral("जग्गा"), QStringLiteral("नगद"),
                                 QStringLiteral("पानी")}));
    // Equal texts keep their order, so a list sorted twice does not jump.
    const NepaliCollator collator;
    // order() returns positions in the input and not texts. क at position 1 comes first, then the
    // two equal texts in their old order, 0 before 2.
    QCOMPARE(collator.order({QStringLiteral("ख"), QStringLiteral("क"), QStringLiteral("ख")}),
             (QList<int>{1, 0, 2}));
}

QTEST_GUILESS_MAIN(TestLegacyText)
#include "tst_legacytext.moc"
