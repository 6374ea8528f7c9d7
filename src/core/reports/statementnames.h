#pragma once

#include "reportnames.h"

#include <QString>
#include <QStringView>

// Captions and row texts of the ledger statements, the account balances and the accounts
// summary, in their stored Nepali form (the old font's encoding). Each carries its reading.
namespace vorlanta::statementnames {

// Columns of the account statement list: voucher, date, particulars, debit, credit, balance,
// side.
inline constexpr QStringView kColVoucher = u"ef}r/";      // भौचर
inline constexpr QStringView kColDate = u"ldlt";          // मिति
inline constexpr QStringView kColParticulars = u"ljj/)F"; // विवरण
inline constexpr QStringView kColDebit = u"*]lj^";        // डेविट
inline constexpr QStringView kColCredit = u"qm]l*^";      // क्रेडिट
inline constexpr QStringView kColBalance = u"af+sL";      // बांकी
inline constexpr QStringView kColSide = u"s}lkm";         // कैफि
// Printed columns: "debit Rs.", "credit Rs.", "balance Rs.", "side".
inline constexpr QStringView kColDebitRs = u"*]lj^ ?=";   // डेविट रु.
inline constexpr QStringView kColCreditRs = u"qm]l*^ ?="; // क्रेडिट रु.
inline constexpr QStringView kColBalanceRs = u"af+sL ?="; // बांकी रु.
inline constexpr QStringView kColSideShort = u"s}=";      // कै.
inline constexpr QStringView kColVoucherNo = u"ef}=g+=";  // भौ.नं. (voucher no.)

// Sides of a balance: debit, credit, nil; with the stop ("*]=") in the balance reports.
inline constexpr QStringView kDr = u"*]";   // डे
inline constexpr QStringView kCr = u"qm]";  // क्रे
inline constexpr QStringView kNil = u"gLn"; // नील
inline constexpr QStringView kDrMark = reportnames::kDebitMark;
inline constexpr QStringView kCrMark = reportnames::kCreditMark;

// Rows of the account statement.
inline constexpr QStringView kBroughtForward = u"c=Nof= ;f/]sf]"; // अ.ल्या. सारेको (brought forward)
inline constexpr QStringView kOpeningParticular =
    u";Ú? df}Hbft ;f/]sf]"; // सुरु मौज्दात सारेको (opening balance)
inline constexpr QStringView kVoucherWord = u", ef}M ";         // भौः (", voucher: ")
inline constexpr QStringView kChequeWord = u", r]sM ";          // चेकः (", cheque: ")
inline constexpr QStringView kStatementTotal = u"       hDdfM"; // जम्माः (total:)
inline constexpr QStringView kParticularsOf = u"ljj/)fM "; // विवरणः (particulars of:)
inline constexpr QStringView kPrintTotal = u"hDdf";        // जम्मा (total)

// Dates in printed headings: "date: A from B (until)".
inline constexpr QStringView kDateColon = reportnames::kDatePrefix;
inline constexpr QStringView kFrom = reportnames::kFromWord;
inline constexpr QStringView kUntil = reportnames::kUntilWord;

// Group ledger statement.
inline constexpr QStringView kAllGroups = u"dflysf ;a}"; // माथिका सबै (all of the above)
inline constexpr QStringView kAccountHeading = u"vftfM "; // खाताः (account:)
inline constexpr QStringView kGroupBroughtForward = u"c=Nof= ;f/]sf] "; // अ.ल्या. सारेको
inline constexpr QStringView kOpeningRemarks = u";Ú? df}HbftM ;f/]sf] "; // सुरु मौज्दातः सारेको
inline constexpr QStringView kOpeningRemarksExport = u";Ú? df}HbfM "; // सुरु मौज्दाः
inline constexpr QStringView kOpeningStored = u";Ú? df}Hbft"; // सुरु मौज्दात
inline constexpr QStringView kGroupTotal =
    u"                hDdf /sdM "; // जम्मा रकमः (total amount:)
inline constexpr QStringView kLedgerStatementTitle =
    u"n]h/ :^]^d]G^"; // लेजर स्टेटमेन्ट (ledger statement)
inline constexpr QStringView kColCreditShort = u"qm]l*^ ?"; // क्रेडिट रु
inline constexpr QStringView kExportTitle = u"vftf ljj/)f -"; // "खाता विवरण (", account statement (
inline constexpr QStringView kExportUntil = u" ;Dd_";           // "सम्म)", until)
inline constexpr QStringView kColVoucherNoLong = u"ef}r/ g+=";  // भौचर नं.
inline constexpr QStringView kColParticularsExport = u"ljj/)f"; // विवरण
inline constexpr QStringView kColTotalExport = u" hDdf";        // जम्मा

// Period statement.
inline constexpr QStringView kPeriodBroughtForward = u"c=Nof="; // अ.ल्या.
inline constexpr QStringView kBillWord = u" ljn g+=M ";     // विल नं.: (" bill no.: ")
inline constexpr QStringView kChequeNoWord = u" r]s g+=M "; // चेक नं.: (" cheque no.: ")
inline constexpr QStringView kSerialWord = u", l;=g+= ";    // सि.नं. (", serial no. ")
inline constexpr QStringView kMister = u">L ";              // श्री ("Shri ")
inline constexpr QStringView kStatementOf = u"sf] ljj/)F"; // को विवरण ("'s statement")
inline constexpr QStringView kColHead = u"n]vf lzif{s"; // लेखा शिर्षक (account head)
inline constexpr QStringView kColStock = u"df}Hbft ?="; // मौज्दात रु. (balance Rs.)
inline constexpr QStringView kColDrCr = u"*]÷qm]";      // डे/क्रे
inline constexpr QStringView kGrandTotal = u"s'n hDdf"; // कुल जम्मा (grand total)

// Account balances.
inline constexpr QStringView kColCode = u"qm=;=";                  // क्र.स.
inline constexpr QStringView kColName = u"gfd";                    // नाम
inline constexpr QStringView kColCurrentBalance = u"rfnÚ df}Hbft"; // चालु मौज्दात
inline const QString kColSides = reportnames::kDebitMark.toString() + QChar(u'÷') +
                                 reportnames::kCreditMark.toString(); // डे./क्रे.
inline constexpr QStringView kSummarySuffix =
    u" sf] ;+lIfKt ljj/)F"; // को संक्षिप्त विवरण ('s summary)
inline constexpr QStringView kPrimaryGroups = u"n]h/ u|Úk"; // लेजर ग्रुप
inline constexpr QStringView kChosenAccounts =
    u"tkl;n vftfx?"; // तपसिल खाताहरु (the following accounts)
inline constexpr QStringView kAllAccounts = u";a}+ vftfx?"; // सबैं खाताहरु (all accounts)
inline constexpr QStringView kOpeningOnlySuffix =
    u" -;Ú? df}Hbft_"; // "(सुरु मौज्दात)", (opening balance)
inline constexpr QStringView kColOpening = u";Ú/ df}Hbft";     // सुर मौज्दात
inline constexpr QStringView kColDebitAmount = u"*]lj^ /sd";   // डेविट रकम
inline constexpr QStringView kColCreditAmount = u"qm]l*^ /sd"; // क्रेडिट रकम

// Accounts summary.
inline constexpr QStringView kColAccountCode = u"sf]*";        // कोड
inline constexpr QStringView kColAccountName = u"vftfsf] gfd"; // खाताको नाम
inline constexpr QStringView kSummaryTotal = u"hDdf /sd";      // जम्मा रकम
inline constexpr QStringView kSchedule = u"cgÚ;ÒlrM ";         // अनुसूचिः
inline constexpr QStringView kPeriodicMark = u" -cfjlws_";     // (आवधिक)

} // namespace vorlanta::statementnames
