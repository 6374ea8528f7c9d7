#pragma once

#include <QString>
#include <QStringView>

namespace vorlanta {

// The fixed names of the chart and the rules that hang on them. Names are in the stored
// (legacy font) form; "the same name" means equal apart from the capitalisation of ASCII
// letters, which is how the database compares names too.
class ChartRules
{
public:
    // Primary groups. The one home of these names: the final accounts and the reports find
    // the groups by them too.
    static constexpr QStringView kAssetsGroup = u";Dklt"; // सम्पति
    static constexpr QStringView kCapitalGroup = u"kÒ+hL tyf bfloTj"; // पूंजी तथा दायित्व
    static constexpr QStringView kIncomeGroup = u"cfDbfgL";  // आम्दानी
    static constexpr QStringView kExpenditureGroup = u"vr{"; // खर्च

    // Sub-ledgers of the default chart that the final accounts and the reports find by name.
    static constexpr QStringView kBankSubLedger = u"a}+s vftf"; // बैंक खाता
    static constexpr QStringView kCashSubLedger = u"gub vftf";  // नगद खाता
    static constexpr QStringView kSurplusSubLedger = u"clws÷GoÒg art"; // अधिक/न्यून बचत

    // Ledger groups and sub-ledgers that rules find by name.
    static QString stockInHandLedger() { return QStringLiteral("df}Hbft"); }         // मौज्दात
    static QString stockGoodsLedger() { return QStringLiteral(":^s ;fdfg"); }        // स्टक सामान
    static QString fixedAssetsLedger() { return QStringLiteral(":yfoL ;Dklt"); }     // स्थायी सम्पत्ति
    static QString staffLoansSubLedger() { return QStringLiteral(":^fk nf]g tyf k]ZsL"); } // स्टाफ लोन तथा पेश्की

    // The sides of an amount as the chart's forms, the voucher lines and the reports show them.
    static constexpr QStringView kDebitMark = u"*]=";   // डे.
    static constexpr QStringView kCreditMark = u"qm]="; // क्रे.
    static QString debitMark() { return kDebitMark.toString(); }
    static QString creditMark() { return kCreditMark.toString(); }

    // What the editor puts into an empty optional text box.
    static QString placeholder() { return QStringLiteral("==="); }

    // 'PL', 'TR' or 'BS' for a name, exact spelling counting (used when seeding).
    static QString typeByName(const QString &name);
    // The two stock ledger groups.
    static bool stockByName(const QString &name);
    // One of the default items the editor will not rename or delete, capitalisation aside.
    static bool isProtectedName(const QString &name);

    // Upper-cases ASCII letters and nothing else.
    static QString foldName(const QString &name);
    static bool sameName(const QString &a, const QString &b);
    // Blank after trimming, or the placeholder: never stored as a name.
    static bool isBlankName(const QString &name);
    static bool isValidType(const QString &type);

    // Codes as the windows show them: "0000", new accounts "00000".
    static QString codeText(qint64 code, int width = 4);
};

} // namespace vorlanta
