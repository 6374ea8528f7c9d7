#pragma once

#include <QStringView>

// Captions, row texts and the chart names the final accounts find their groups by. All are
// stored Nepali texts (the old font's encoding), compared and kept in that form.
namespace vorlanta::finalnames {

// Groups found by name.
inline constexpr QStringView kAssets = u";Dklt";
inline constexpr QStringView kCapitalLiabilities = u"kÒ+hL tyf bfloTj";
inline constexpr QStringView kIncome = u"cfDbfgL";
inline constexpr QStringView kExpenditure = u"vr{";
inline constexpr QStringView kProfitLossLedger = u"gfkmf÷gf]S;fg lx;fa";
inline constexpr QStringView kProfitLossSubLedger = u"gfkmf÷gf]S;fg vftf";
inline constexpr QStringView kSurplusSubLedger = u"clws÷GoÒg art";
inline constexpr QStringView kBankSubLedger = u"a}+s vftf";
inline constexpr QStringView kCashSubLedger = u"gub vftf";
inline constexpr QStringView kBankCurrentSubLedger = u"a}+s rNtL lx;fa vftf";
inline constexpr QStringView kBankSavingSubLedger = u"a}+s art vftf";
inline constexpr QStringView kCashAccountSubLedger = u"gub lx;fa vftf";

// Statement captions of the final reports window and its level list.
inline constexpr QStringView kTrialCaption = u";Gt\"ng k/LIf)f";
inline constexpr QStringView kIncomeStatementCaption = u"cfo ljj/)F";
inline constexpr QStringView kBalanceSheetCaption = u"jf;nft";
inline constexpr QStringView kReceiptsPaymentsCaption = u"k|flKt tyf e\"QmfgL";
inline constexpr QStringView kLevelLedger = u"vftfdf";
inline constexpr QStringView kLevelAccount = u";xfos vftfdf";
inline constexpr QStringView kPeriodicCaption = u"cfjlws k|ltj]bg";

// Column titles of the list.
inline constexpr QStringView kColSerial = u";=g+=";
inline constexpr QStringView kColDescription = u"vftf ljj/)f";
inline constexpr QStringView kColAmount = u"/sd ?=";
inline constexpr QStringView kColDebit = u"*]lj^ ?=";
inline constexpr QStringView kColCredit = u"qm]l*^ ?=";
inline constexpr QStringView kColSchedule = u"cgÚ;Úlr";
inline constexpr QStringView kColTotal = u"hDdf ?=";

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
inline constexpr QStringView kTrialTotal = u"           hDdf /sd ?=";
inline constexpr QStringView kDeficitInFund = u"#f^F sf]ifdf ;dfj]z ul/Psf] ?=";
inline constexpr QStringView kSurplusInFund = u"art sf]ifdf ;dfj]z ul/Psf] ?=";

// Income statement.
inline constexpr QStringView kIncomeTitle = u"cfDbfgL ljj/)F";
inline constexpr QStringView kExpenditureTitle = u"vr{ ljj/)f";
inline constexpr QStringView kLossAccount = u"gf]S;fg lx;fa";
inline constexpr QStringView kProfitAccount = u"gfkmf lx;fa";
inline constexpr QStringView kSectionTotal = u"hDdf /sd ?=";

// Balance sheet.
inline constexpr QStringView kAssetsTitle = u";Dklt ljj/)F";
inline constexpr QStringView kCapitalTitle = u"kÒhL tyf bfloTj ljj/)f";
inline constexpr QStringView kAccumulatedDeficit = u";+lrtL gf]S;fg";
inline constexpr QStringView kAccumulatedSurplus = u";+lrtL gfkmf";
inline constexpr QStringView kNetDeficitCarried = u"v'b Go'g cfo ;f/]sf]";
inline constexpr QStringView kNetSurplusCarried = u"v'b clws cfo ;f/]sf]";
inline constexpr QStringView kClosingStock = u"clGtd df}Hbft";

// Receipts and payments.
inline constexpr QStringView kReceiptsSide = u"k|flKt tkm{";
inline constexpr QStringView kPaymentsSide = u"eÚQmfgL tkm{";
inline constexpr QStringView kReceiptsAccount = u"cfDbfgL lx;fa";
inline constexpr QStringView kPaymentsAccount = u"vr{ lx;fa";
inline constexpr QStringView kOpeningCashBank = u";Ú? df}Hbft -gub tyf a}+s_";
inline constexpr QStringView kClosingCashBank = u"clGtd df}Hbft -gub tyf a}+s_";
inline constexpr QStringView kTotalReceipts = u"           hDdf k|flKt /sd ?=";
inline constexpr QStringView kTotalPayments = u"           hDdf eÚqmfgL /sd ?=";
inline constexpr QStringView kTotalReceiptsAccount = u"           hDdf cfDbfgL /sd ?=";

// Printed headings.
inline constexpr QStringView kDatePrefix = u"ldltM ";
inline constexpr QStringView kFiscalYearPrefix = u"cf=j=M ";
inline constexpr QStringView kFiscalYearShortPrefix = u"cf=j= ";
inline constexpr QStringView kPeriodicSuffix = u" -cfjlws_";
inline constexpr QStringView kFromWord = u" b]lv ";
inline constexpr QStringView kUntilWord = u" ;Dd";
inline constexpr QStringView kAccountWord = u" lx;fa";
inline constexpr QStringView kQuickTrialTitle = u";Gt'ng k/LIf)f ";

} // namespace vorlanta::finalnames
