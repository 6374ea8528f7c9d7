#pragma once

#include "chart/chartrules.h"

#include <QStringView>

// Captions, row texts and the chart names the final accounts find their groups by. All are
// stored Nepali texts (the old font's encoding), compared and kept in that form.
namespace vorlanta::finalnames {

// Groups found by name; the chart's own names come from the chart.
inline constexpr QStringView kAssets = ChartRules::kAssetsGroup;
inline constexpr QStringView kCapitalLiabilities = ChartRules::kCapitalGroup;
inline constexpr QStringView kIncome = ChartRules::kIncomeGroup;
inline constexpr QStringView kExpenditure = ChartRules::kExpenditureGroup;
inline constexpr QStringView kProfitLossLedger = u"gfkmf÷gf]S;fg lx;fa"; // नाफा/नोक्सान हिसाब
inline constexpr QStringView kProfitLossSubLedger = u"gfkmf÷gf]S;fg vftf"; // नाफा/नोक्सान खाता
inline constexpr QStringView kSurplusSubLedger = ChartRules::kSurplusSubLedger;
inline constexpr QStringView kBankSubLedger = ChartRules::kBankSubLedger;
inline constexpr QStringView kCashSubLedger = ChartRules::kCashSubLedger;
inline constexpr QStringView kBankCurrentSubLedger = u"a}+s rNtL lx;fa vftf"; // बैंक चल्ती हिसाब खाता
inline constexpr QStringView kBankSavingSubLedger = u"a}+s art vftf"; // बैंक बचत खाता
inline constexpr QStringView kCashAccountSubLedger = u"gub lx;fa vftf"; // नगद हिसाब खाता

// Statement captions of the final reports window and its level list.
inline constexpr QStringView kTrialCaption = u";Gt\"ng k/LIf)f"; // सन्तूलन परीक्षण
inline constexpr QStringView kIncomeStatementCaption = u"cfo ljj/)F"; // आय विवरण
inline constexpr QStringView kBalanceSheetCaption = u"jf;nft";        // वासलात
inline constexpr QStringView kReceiptsPaymentsCaption = u"k|flKt tyf e\"QmfgL"; // प्राप्ति तथा भूक्तानी
inline constexpr QStringView kLevelLedger = u"vftfdf";        // खातामा
inline constexpr QStringView kLevelAccount = u";xfos vftfdf"; // सहायक खातामा
inline constexpr QStringView kPeriodicCaption = u"cfjlws k|ltj]bg"; // आवधिक प्रतिवेदन

// Column titles of the list.
inline constexpr QStringView kColSerial = u";=g+=";            // स.नं.
inline constexpr QStringView kColDescription = u"vftf ljj/)f"; // खाता विवरण
inline constexpr QStringView kColAmount = u"/sd ?=";           // रकम रु.
inline constexpr QStringView kColDebit = u"*]lj^ ?=";          // डेविट रु.
inline constexpr QStringView kColCredit = u"qm]l*^ ?=";        // क्रेडिट रु.
inline constexpr QStringView kColSchedule = u"cgÚ;Úlr";        // अनुसुचि
inline constexpr QStringView kColTotal = u"hDdf ?=";           // जम्मा रु.

// Separator texts: serial column, description (trial and statements), schedule, amounts.
inline constexpr QStringView kRuleSerial = u"===========";
inline constexpr QStringView kRuleTrialDescription =
    u"====================================================";
inline constexpr QStringView kRuleDescription =
    u"==============================================================";
inline constexpr QStringView kRuleSchedule = u"============";
inline constexpr QStringView kRuleAmount = u"======================";
inline constexpr QStringView kTitleUnderline = u"============================================";
inline constexpr QStringView kReceiptsUnderline = u"»»»»»»»»»»";

// Trial balance.
inline constexpr QStringView kTrialTotal = u"           hDdf /sd ?="; // जम्मा रकम रु.
inline constexpr QStringView kDeficitInFund =
    u"#f^F sf]ifdf ;dfj]z ul/Psf] ?="; // घाटा कोषमा समावेश गरिएको रु.
inline constexpr QStringView kSurplusInFund =
    u"art sf]ifdf ;dfj]z ul/Psf] ?="; // बचत कोषमा समावेश गरिएको रु.

// Income statement.
inline constexpr QStringView kIncomeTitle = u"cfDbfgL ljj/)F"; // आम्दानी विवरण
inline constexpr QStringView kExpenditureTitle = u"vr{ ljj/)f"; // खर्च विवरण
inline constexpr QStringView kLossAccount = u"gf]S;fg lx;fa"; // नोक्सान हिसाब
inline constexpr QStringView kProfitAccount = u"gfkmf lx;fa"; // नाफा हिसाब
inline constexpr QStringView kSectionTotal = u"hDdf /sd ?=";  // जम्मा रकम रु.

// Balance sheet.
inline constexpr QStringView kAssetsTitle = u";Dklt ljj/)F"; // सम्पति विवरण
inline constexpr QStringView kCapitalTitle = u"kÒhL tyf bfloTj ljj/)f"; // पूजी तथा दायित्व विवरण
inline constexpr QStringView kAccumulatedDeficit = u";+lrtL gf]S;fg"; // संचिती नोक्सान
inline constexpr QStringView kAccumulatedSurplus = u";+lrtL gfkmf"; // संचिती नाफा
inline constexpr QStringView kNetDeficitCarried = u"v'b Go'g cfo ;f/]sf]"; // खुद न्युन आय सारेको
inline constexpr QStringView kNetSurplusCarried = u"v'b clws cfo ;f/]sf]"; // खुद अधिक आय सारेको
inline constexpr QStringView kClosingStock = u"clGtd df}Hbft"; // अन्तिम मौज्दात

// Receipts and payments.
inline constexpr QStringView kReceiptsSide = u"k|flKt tkm{"; // प्राप्ति तर्फ
inline constexpr QStringView kPaymentsSide = u"eÚQmfgL tkm{"; // भुक्तानी तर्फ
inline constexpr QStringView kReceiptsAccount = u"cfDbfgL lx;fa"; // आम्दानी हिसाब
inline constexpr QStringView kPaymentsAccount = u"vr{ lx;fa"; // खर्च हिसाब
inline constexpr QStringView kOpeningCashBank =
    u";Ú? df}Hbft -gub tyf a}+s_"; // सुरु मौज्दात (नगद तथा बैंक)
inline constexpr QStringView kClosingCashBank =
    u"clGtd df}Hbft -gub tyf a}+s_"; // अन्तिम मौज्दात (नगद तथा बैंक)
inline constexpr QStringView kTotalReceipts =
    u"           hDdf k|flKt /sd ?="; // जम्मा प्राप्ति रकम रु.
inline constexpr QStringView kTotalPayments =
    u"           hDdf eÚqmfgL /sd ?="; // जम्मा भुक्रानी रकम रु.
inline constexpr QStringView kTotalReceiptsAccount =
    u"           hDdf cfDbfgL /sd ?="; // जम्मा आम्दानी रकम रु.

// Printed headings.
inline constexpr QStringView kDatePrefix = u"ldltM ";            // मितिः
inline constexpr QStringView kFiscalYearPrefix = u"cf=j=M ";     // आ.व.:
inline constexpr QStringView kFiscalYearShortPrefix = u"cf=j= "; // आ.व.
inline constexpr QStringView kPeriodicSuffix = u" -cfjlws_";     // (आवधिक)
inline constexpr QStringView kFromWord = u" b]lv ";              // देखि
inline constexpr QStringView kUntilWord = u" ;Dd";               // सम्म
inline constexpr QStringView kAccountWord = u" lx;fa";           // हिसाब
inline constexpr QStringView kQuickTrialTitle = u";Gt'ng k/LIf)f "; // सन्तुलन परीक्षण

} // namespace vorlanta::finalnames
