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

    // The default chart's ledger groups and the sub-ledgers under them, in the order seeding
    // adds them.
    static constexpr QStringView kCurrentAssetsLedger = u"rfnÚ ;Dklt"; // चालु सम्पति
    static constexpr QStringView kStockInHandLedger = u"df}Hbft";      // मौज्दात
    static constexpr QStringView kInvestmentLedger = u"nufgL";         // लगानी
    static constexpr QStringView kLoansAdvancesLedger = u"C)f tyf k]ZsL"; // ऋण तथा पेश्की
    static constexpr QStringView kFixedAssetsLedger = u":yfoL ;Dklt"; // स्थायी सम्पति
    static constexpr QStringView kStockGoodsLedger = u":^s ;fdfg"; // स्टक सामान
    static constexpr QStringView kDebtorsLedger = u"cf;fdLx?";     // आसामीहरु
    static constexpr QStringView kDepositsLedger = u"w/f}^L";      // धरौटी
    static constexpr QStringView kCurrentLiabilitiesLedger = u"rfnÚ bfloTj"; // चालु दायित्व
    static constexpr QStringView kCapitalAccountLedger = u"kÒ+hL vftf"; // पूंजी खाता
    static constexpr QStringView kLongTermLoansLedger = u"nfdf] cjlwsf] C)f"; // लामो अवधिको ऋण
    static constexpr QStringView kProvisionsLedger = u"Aoj:yfx?"; // ब्यवस्थाहरु
    static constexpr QStringView kTaxProvisionSubLedger = u"s/ Aoj:yf"; // कर ब्यवस्था
    static constexpr QStringView kCreditorsLedger = u"zfxÚx?";          // शाहुहरु
    static constexpr QStringView kSavingsFundLedger = u"art sf]if"; // बचत कोष
    // Expenditure heads the seeding types as profit and loss that the editor also protects.
    static constexpr QStringView kAdministrativeExpenses = u"k|zf;lgs vr{"; // प्रशासनिक खर्च
    static constexpr QStringView kIncomeTax = u"cfos/";                     // आयकर

    // Ledger groups and sub-ledgers that rules find by name.
    static QString stockInHandLedger() { return kStockInHandLedger.toString(); }
    static QString stockGoodsLedger() { return kStockGoodsLedger.toString(); }
    static QString fixedAssetsLedger() { return kFixedAssetsLedger.toString(); }
    static QString staffLoansSubLedger() { return QStringLiteral(":^fk nf]g tyf k]ZsL"); } // स्टाफ लोन तथा पेश्की

    // The sides of an amount as the chart's forms, the voucher lines and the reports show them.
    static constexpr QStringView kDebitMark = u"*]=";   // डे.
    static constexpr QStringView kCreditMark = u"qm]="; // क्रे.
    static QString debitMark() { return kDebitMark.toString(); }
    static QString creditMark() { return kCreditMark.toString(); }
    // A mark in brackets, "-*]=_" (डे.) or "-qm]=_" (क्रे.): the old font draws '-' and '_' as
    // the brackets.
    static QString bracketed(QStringView mark)
    {
        return QLatin1Char('-') + mark.toString() + QLatin1Char('_');
    }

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
