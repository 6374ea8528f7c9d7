#pragma once

#include "reportnames.h"

#include <QString>
#include <QStringView>

// Captions and row texts of the ledger statements, the account balances and the accounts
// summary, in their stored Nepali form (the old font's encoding). Each carries its reading.
namespace vorlanta::statementnames {

// Columns of the account statement list: voucher, date, particulars, debit, credit, balance,
// side.
inline constexpr QStringView kColVoucher = u"ef}r/";
inline constexpr QStringView kColDate = u"ldlt";
inline constexpr QStringView kColParticulars = u"ljj/)F";
inline constexpr QStringView kColDebit = u"*]lj^";
inline constexpr QStringView kColCredit = u"qm]l*^";
inline constexpr QStringView kColBalance = u"af+sL";
inline constexpr QStringView kColSide = u"s}lkm";
// Printed columns: "debit Rs.", "credit Rs.", "balance Rs.", "side".
inline constexpr QStringView kColDebitRs = u"*]lj^ ?=";
inline constexpr QStringView kColCreditRs = u"qm]l*^ ?=";
inline constexpr QStringView kColBalanceRs = u"af+sL ?=";
inline constexpr QStringView kColSideShort = u"s}=";
inline constexpr QStringView kColVoucherNo = u"ef}=g+="; // voucher no.

// Sides of a balance: debit, credit, nil; with the stop ("*]=") in the balance reports.
inline constexpr QStringView kDr = u"*]";
inline constexpr QStringView kCr = u"qm]";
inline constexpr QStringView kNil = u"gLn";
inline constexpr QStringView kDrMark = reportnames::kDebitMark;
inline constexpr QStringView kCrMark = reportnames::kCreditMark;

// Rows of the account statement.
inline constexpr QStringView kBroughtForward = u"c=Nof= ;f/]sf]";         // brought forward
inline constexpr QStringView kOpeningParticular = u";Ú? df}Hbft ;f/]sf]"; // opening balance
inline constexpr QStringView kVoucherWord = u", ef}M ";                   // ", voucher: "
inline constexpr QStringView kChequeWord = u", r]sM ";                    // ", cheque: "
inline constexpr QStringView kStatementTotal = u"       hDdfM";           // total:
inline constexpr QStringView kParticularsOf = u"ljj/)fM ";                // particulars of:
inline constexpr QStringView kPrintTotal = u"hDdf";                       // total

// Dates in printed headings: "date: A from B (until)".
inline constexpr QStringView kDateColon = reportnames::kDatePrefix;
inline constexpr QStringView kFrom = reportnames::kFromWord;
inline constexpr QStringView kUntil = reportnames::kUntilWord;

// Group ledger statement.
inline constexpr QStringView kAllGroups = u"dflysf ;a}";  // all of the above
inline constexpr QStringView kAccountHeading = u"vftfM "; // account:
inline constexpr QStringView kGroupBroughtForward = u"c=Nof= ;f/]sf] ";
inline constexpr QStringView kOpeningRemarks = u";Ú? df}HbftM ;f/]sf] ";
inline constexpr QStringView kOpeningRemarksExport = u";Ú? df}HbfM ";
inline constexpr QStringView kOpeningStored = u";Ú? df}Hbft";
inline constexpr QStringView kGroupTotal = u"                hDdf /sdM "; // total amount:
inline constexpr QStringView kLedgerStatementTitle = u"n]h/ :^]^d]G^";    // ledger statement
inline constexpr QStringView kColCreditShort = u"qm]l*^ ?";
inline constexpr QStringView kExportTitle = u"vftf ljj/)f -"; // account statement (
inline constexpr QStringView kExportUntil = u" ;Dd_";         // until)
inline constexpr QStringView kColVoucherNoLong = u"ef}r/ g+=";
inline constexpr QStringView kColParticularsExport = u"ljj/)f";
inline constexpr QStringView kColTotalExport = u" hDdf";

// Period statement.
inline constexpr QStringView kPeriodBroughtForward = u"c=Nof=";
inline constexpr QStringView kBillWord = u" ljn g+=M ";     // " bill no.: "
inline constexpr QStringView kChequeNoWord = u" r]s g+=M "; // " cheque no.: "
inline constexpr QStringView kSerialWord = u", l;=g+= ";    // ", serial no. "
inline constexpr QStringView kMister = u">L ";              // "Shri "
inline constexpr QStringView kStatementOf = u"sf] ljj/)F";  // "'s statement"
inline constexpr QStringView kColHead = u"n]vf lzif{s";     // account head
inline constexpr QStringView kColStock = u"df}Hbft ?=";     // balance Rs.
inline constexpr QStringView kColDrCr = u"*]÷qm]";
inline constexpr QStringView kGrandTotal = u"s'n hDdf"; // grand total

// Account balances.
inline constexpr QStringView kColCode = u"qm=;=";
inline constexpr QStringView kColName = u"gfd";
inline constexpr QStringView kColCurrentBalance = u"rfnÚ df}Hbft";
inline const QString kColSides = reportnames::kDebitMark.toString() + QChar(u'÷') +
                                 reportnames::kCreditMark.toString(); // डे./क्रे.
inline constexpr QStringView kSummarySuffix = u" sf] ;+lIfKt ljj/)F"; // 's summary
inline constexpr QStringView kPrimaryGroups = u"n]h/ u|Úk";
inline constexpr QStringView kChosenAccounts = u"tkl;n vftfx?";      // the following accounts
inline constexpr QStringView kAllAccounts = u";a}+ vftfx?";          // all accounts
inline constexpr QStringView kOpeningOnlySuffix = u" -;Ú? df}Hbft_"; // (opening balance)
inline constexpr QStringView kColOpening = u";Ú/ df}Hbft";
inline constexpr QStringView kColDebitAmount = u"*]lj^ /sd";
inline constexpr QStringView kColCreditAmount = u"qm]l*^ /sd";

// Accounts summary.
inline constexpr QStringView kColAccountCode = u"sf]*";
inline constexpr QStringView kColAccountName = u"vftfsf] gfd";
inline constexpr QStringView kSummaryTotal = u"hDdf /sd";
inline constexpr QStringView kSchedule = u"cgÚ;ÒlrM ";
inline constexpr QStringView kPeriodicMark = u" -cfjlws_";

} // namespace vorlanta::statementnames
