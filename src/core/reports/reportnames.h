#pragma once

#include "chart/chartrules.h"

#include <QStringView>

// Captions and row texts of the periodic statements, the monthly and period income and
// expenditure reports, the periodic account summary and the trial details, and the stored
// names and side marks every report compares against. All are stored Nepali texts (the old
// font's encoding), kept in that form until a writer shows them.
namespace vorlanta::reportnames {

// Groups the reports find by name, as the chart names them.
inline constexpr QStringView kAssetsGroup = ChartRules::kAssetsGroup;
inline constexpr QStringView kCapitalGroup = ChartRules::kCapitalGroup;
inline constexpr QStringView kIncomeGroup = ChartRules::kIncomeGroup;
inline constexpr QStringView kExpenditureGroup = ChartRules::kExpenditureGroup;
inline constexpr QStringView kBankSubLedger = ChartRules::kBankSubLedger;
inline constexpr QStringView kCashSubLedger = ChartRules::kCashSubLedger;

// Date lines.
inline constexpr QStringView kDatePrefix = u"ldltM ";  // मितिः
inline constexpr QStringView kUpToSuffix = u" ;Ddsf]"; // सम्मको
inline constexpr QStringView kFromWord = u" b]lv ";    // देखि
inline constexpr QStringView kUntilWord = u" ;Dd";     // सम्म
inline constexpr QStringView kPageWord = u"k]h g+=";   // पेज नं.

// Sides as the statements write them, as the chart marks them.
inline constexpr QStringView kDebitMark = ChartRules::kDebitMark;
inline constexpr QStringView kCreditMark = ChartRules::kCreditMark;

// Trial balance.
inline constexpr QStringView kTrialTitle = u";Gt'ng k/LIf)f";
inline constexpr QStringView kColSerial = u"p=lz=g+=";
inline constexpr QStringView kColHead = u"pklzif{s";
inline constexpr QStringView kColDebit = u"*]lj^ ?=";
inline constexpr QStringView kColCredit = u"qm]l*^ ?=";
inline constexpr QStringView kGrandTotal = u"s'n hDdf ?=";

// Income and expenditure.
inline constexpr QStringView kIncomeTitle = u"cfo ljj/)F";
inline constexpr QStringView kColParticular = u"ljj/)F";
inline constexpr QStringView kColAmount = u"/sd ?=";
inline constexpr QStringView kDebitSide = u"*]lj^";
inline constexpr QStringView kCreditSide = u"qm]l*^";
inline constexpr QStringView kTotal = u"hDdf ?=";
inline constexpr QStringView kGrossDeficit = u"s'n Go'g art ;f/]sf]";
inline constexpr QStringView kGrossSurplus = u"s'n art ;f/]sf]";
inline constexpr QStringView kNetDeficitCarried = u"Go'g art jf;nftdf ;f/]sf]";
inline constexpr QStringView kNetSurplusCarried = u"v'b art jf;nftdf ;f/]sf]";

// Balance sheet.
inline constexpr QStringView kBalanceSheetTitle = u"jf;nft";
inline constexpr QStringView kColCapital = u"k'hL tyf bfloTj";
inline constexpr QStringView kColAssets = u";DklQ";
inline constexpr QStringView kSheetTotal = u"hDdf";
inline constexpr QStringView kNetDeficit = u"v'b Go'g art ;f/]sf]";
inline constexpr QStringView kNetSurplus = u"v'b art ;f/]sf]";
inline constexpr QStringView kClosingStock = u"cGltd df}Hbft";
inline constexpr QStringView kFiscalYearPrefix = u"cf=j= ";

// Schedule.
inline constexpr QStringView kColScheduleSerial = u"l;=g+=";
inline constexpr QStringView kColOpening = u"c=Nof= ;f/]sf]";
inline constexpr QStringView kColBalance = u"df}Hbft ?=";
inline constexpr QStringView kColSide = u"*]÷qm]=";
inline constexpr QStringView kScheduleOf = u"sf]";
inline constexpr QStringView kScheduleWord = u" ljj/)F";
inline constexpr QStringView kScheduleTotal = u"s'n hDdf";

} // namespace vorlanta::reportnames
