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
inline constexpr QStringView kTrialTitle = u";Gt'ng k/LIf)f"; // सन्तुलन परीक्षण
inline constexpr QStringView kColSerial = u"p=lz=g+=";     // उ.शि.नं.
inline constexpr QStringView kColHead = u"pklzif{s";       // उपशिर्षक
inline constexpr QStringView kColDebit = u"*]lj^ ?=";      // डेविट रु.
inline constexpr QStringView kColCredit = u"qm]l*^ ?=";    // क्रेडिट रु.
inline constexpr QStringView kGrandTotal = u"s'n hDdf ?="; // कुल जम्मा रु.

// Income and expenditure.
inline constexpr QStringView kIncomeTitle = u"cfo ljj/)F"; // आय विवरण
inline constexpr QStringView kColParticular = u"ljj/)F";   // विवरण
inline constexpr QStringView kColAmount = u"/sd ?=";       // रकम रु.
inline constexpr QStringView kDebitSide = u"*]lj^";        // डेविट
inline constexpr QStringView kCreditSide = u"qm]l*^";      // क्रेडिट
inline constexpr QStringView kTotal = u"hDdf ?=";          // जम्मा रु.
inline constexpr QStringView kGrossDeficit = u"s'n Go'g art ;f/]sf]"; // कुल न्युन बचत सारेको
inline constexpr QStringView kGrossSurplus = u"s'n art ;f/]sf]"; // कुल बचत सारेको
inline constexpr QStringView kNetDeficitCarried =
    u"Go'g art jf;nftdf ;f/]sf]"; // न्युन बचत वासलातमा सारेको
inline constexpr QStringView kNetSurplusCarried =
    u"v'b art jf;nftdf ;f/]sf]"; // खुद बचत वासलातमा सारेको

// Balance sheet.
inline constexpr QStringView kBalanceSheetTitle = u"jf;nft"; // वासलात
inline constexpr QStringView kColCapital = u"k'hL tyf bfloTj"; // पुजी तथा दायित्व
inline constexpr QStringView kColAssets = u";DklQ";            // सम्पत्ति
inline constexpr QStringView kSheetTotal = u"hDdf";            // जम्मा
inline constexpr QStringView kNetDeficit = u"v'b Go'g art ;f/]sf]"; // खुद न्युन बचत सारेको
inline constexpr QStringView kNetSurplus = u"v'b art ;f/]sf]"; // खुद बचत सारेको
inline constexpr QStringView kClosingStock = u"cGltd df}Hbft"; // अन्तिम मौज्दात
inline constexpr QStringView kFiscalYearPrefix = u"cf=j= "; // आ.व.

// Schedule.
inline constexpr QStringView kColScheduleSerial = u"l;=g+=";  // सि.नं.
inline constexpr QStringView kColOpening = u"c=Nof= ;f/]sf]"; // अ.ल्या. सारेको
inline constexpr QStringView kColBalance = u"df}Hbft ?=";     // मौज्दात रु.
inline constexpr QStringView kColSide = u"*]÷qm]=";           // डे/क्रे.
inline constexpr QStringView kScheduleOf = u"sf]";            // को
inline constexpr QStringView kScheduleWord = u" ljj/)F";      // विवरण
inline constexpr QStringView kScheduleTotal = u"s'n hDdf";    // कुल जम्मा

} // namespace vorlanta::reportnames
