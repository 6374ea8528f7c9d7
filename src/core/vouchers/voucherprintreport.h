#pragma once

#include "session/outcome.h"
#include "session/result.h"

#include <QSqlDatabase>
#include <QString>

namespace vorlanta {

class ReportTable;

// Which voucher to print and how its lines are read. The voucher window prints the voucher it
// shows by its internal number; the "Print Voucher" window prints a chosen serial number of
// the open branch (or of every branch when they are merged).
struct VoucherPrintRequest
{
    enum class Source
    {
        Entry, // voucher window: by voucher_no, debit lines first
        Chosen // "Print Voucher": by Vno, in the order the lines were written
    };

    Source source = Source::Entry;
    qint64 voucherNo = 0; // Entry
    QString vno;          // Chosen
    int branchBid = 0;
    bool mergeAllBranches = false;

    // Page header: company captions (stored Nepali forms) and the fiscal year folder name.
    QString companyName;
    QString firstHeading;
    QString fiscalYear;
};

// The printed voucher: one voucher on one page in the layout of the public-sector form 10,
// with at least 18 body rows, the totals, the amount in words, the description, the cheque
// number and the signature blocks.
class VoucherPrintReport
{
public:
    static QString layoutName() { return QStringLiteral("Voucher_Print"); }
    // Body rows of the form: the lines, the rule row and blank rows up to this count.
    static constexpr int kFormRows = 18;

    // The form. Without lines: "Voucher Number or Record(s) Not Found." for the voucher
    // window, "Record Not Found." for a chosen serial number.
    static Result<ReportTable> build(const QSqlDatabase &db, const VoucherPrintRequest &request);

    // The form's title by voucher type (stored Nepali form).
    static QString title(const QString &vtype);
    // "cf=j= 20" + first two digits + "÷0" + last two digits of the fiscal year.
    static QString fiscalYearLine(const QString &fiscalYear);
};

} // namespace vorlanta
