#include "chartrules.h"

#include <QStringList>

namespace vorlanta {

namespace {

// Income and expenditure heads that the seeding gives the profit and loss type.
const QStringList &profitAndLossNames()
{
    static const QStringList names = {
        ChartRules::kIncomeGroup.toString(),
        ChartRules::kExpenditureGroup.toString(),
        ChartRules::kAdministrativeExpenses.toString(),
        QStringLiteral("Aofh vr{"),
        QStringLiteral("x|f; s§"),
        QStringLiteral("%Ú^ lbPsf]"),
        QStringLiteral("%Ú^ kfPsf]"),
        QStringLiteral("tnj tyf eQmf"),
        QStringLiteral("e|d)f vr{"),
        ChartRules::kIncomeTax.toString(),
        QStringLiteral("Eof^ vftf"),
        QStringLiteral("clws÷GoÒg cfo"),
    };
    return names;
}

// Direct expenses and income: the trading account.
const QStringList &tradingNames()
{
    static const QStringList names = {
        QStringLiteral("k|ToIF vr{"),    QStringLiteral("k|ToIf cfDbfgL"),
        QStringLiteral("sÚNnL Hofnf"),   QStringLiteral("leqL (ÚjfgL"),
        QStringLiteral("aflx/L (ÚjfgL"),
    };
    return names;
}

// Items of the default chart that the editor will not rename or delete. The expenditure group
// is not among them, and the loans group is listed with its plural ending, so the seeded
// loans ledger group is not protected.
const QStringList &protectedNames()
{
    static const QStringList names = [] {
        QStringList folded;
        for (const QString &n : {
                 ChartRules::kAssetsGroup.toString(),
                 ChartRules::kCapitalGroup.toString(),
                 ChartRules::kIncomeGroup.toString(),
                 ChartRules::kCurrentAssetsLedger.toString(),
                 ChartRules::kStockInHandLedger.toString(),
                 ChartRules::kInvestmentLedger.toString(),
                 QStringLiteral("C)f tyf k]ZsLx?"),
                 ChartRules::kFixedAssetsLedger.toString(),
                 ChartRules::kStockGoodsLedger.toString(),
                 ChartRules::kCashSubLedger.toString(),
                 ChartRules::kDebtorsLedger.toString(),
                 ChartRules::kCreditorsLedger.toString(),
                 ChartRules::kDepositsLedger.toString(),
                 ChartRules::kCurrentLiabilitiesLedger.toString(),
                 ChartRules::kCapitalAccountLedger.toString(),
                 ChartRules::kProvisionsLedger.toString(),
                 ChartRules::kSavingsFundLedger.toString(),
                 ChartRules::kAdministrativeExpenses.toString(),
                 ChartRules::kLongTermLoansLedger.toString(),
                 ChartRules::kIncomeTax.toString(),
                 ChartRules::kBankSubLedger.toString(),
                 ChartRules::kSurplusSubLedger.toString(),
             })
            folded << ChartRules::foldName(n);
        return folded;
    }();
    return names;
}

} // namespace

QString ChartRules::typeByName(const QString &name)
{
    if (profitAndLossNames().contains(name)) return QStringLiteral("PL");
    if (tradingNames().contains(name)) return QStringLiteral("TR");
    return QStringLiteral("BS");
}

bool ChartRules::stockByName(const QString &name)
{
    return name == stockInHandLedger() || name == stockGoodsLedger();
}

bool ChartRules::isProtectedName(const QString &name)
{
    return protectedNames().contains(foldName(name));
}

QString ChartRules::foldName(const QString &name)
{
    // Only ASCII letters have a capital form here: the other characters of the stored
    // encoding are distinct glyphs. This is also what SQL upper() does, so a test made in
    // SQL and one made here agree.
    QString folded = name;
    for (QChar &c : folded) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z') c = QChar(u - (u'a' - u'A'));
    }
    return folded;
}

bool ChartRules::sameName(const QString &a, const QString &b)
{
    return a.size() == b.size() && foldName(a) == foldName(b);
}

bool ChartRules::isBlankName(const QString &name)
{
    const QString t = name.trimmed();
    return t.isEmpty() || t == placeholder();
}

bool ChartRules::isValidType(const QString &type)
{
    return type == QLatin1String("BS") || type == QLatin1String("PL") ||
           type == QLatin1String("TR");
}

QString ChartRules::codeText(qint64 code, int width)
{
    return QStringLiteral("%1").arg(code, width, 10, QLatin1Char('0'));
}

} // namespace vorlanta
