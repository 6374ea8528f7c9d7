#pragma once

#include "finalreportparams.h"
#include "finalstatements.h"
#include "reports/reporttable.h"
#include "session/outcome.h"
#include "session/result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vorlanta {

class Book;

// The state of the final reports window without its widgets: the chosen statement and level,
// the periodic switch and the two dates, the list last shown, and what "&Show", "&Print", the
// row pop-up and "Export to Excel" do with them.
class FinalReportSettings
{
public:
    using Statement = FinalStatements::Statement;
    using Level = FinalReportParams::Level;

    // What the pop-up of a list row offers.
    struct RowMenu
    {
        bool shown = false; // only rows whose first column holds a code
        bool summaryEnabled = false;
        bool statementEnabled = false;
        qint64 code = 0;
    };

    // Session values (headings, working date in both date boxes). The trial balance is chosen.
    explicit FinalReportSettings(const FinalReportParams &session);

    Statement statement() const { return mStatement; }
    // Switching the statement clears the list and resets the level list; the level kept when
    // the new list still offers it.
    void chooseStatement(Statement statement);
    // The receipts and payments statement starts from the beginning date box.
    bool focusesBeginningDate() const { return mStatement == Statement::ReceiptsPayments; }

    QList<Level> levels() const { return mLevels; }
    QStringList levelCaptions() const; // stored Nepali forms
    Level level() const { return mParams.level; }
    void chooseLevel(Level level);

    bool periodic() const { return mParams.periodic; }
    void setPeriodic(bool on) { mParams.periodic = on; }
    // The end date box is usable only in a periodic report; its text still dates the print.
    bool endDateEnabled() const { return mParams.periodic; }

    QString beginningDate() const { return mParams.from; }
    QString endDate() const { return mParams.to; }
    void setBeginningDate(const QString &text) { mParams.from = text; }
    void setEndDate(const QString &text) { mParams.to = text; }

    // "&Show": builds the chosen statement into the list. The receipts and payments statement
    // needs a valid beginning date first ("Select Initial date.", focus on TxtDateFrom).
    Outcome show(Book &book);
    static Outcome missingBeginningDate();

    // The list as shown, with the columns of the chosen statement while it is empty.
    const ReportTable &list() const { return mList; }
    bool listEmpty() const { return mList.rowCount() == 0; }

    // "&Print": the list with its printed headings, and the layout to print it with.
    // "Record not found." when the list is empty.
    struct Printed
    {
        ReportTable table;
        QString layout;
    };
    Result<Printed> printTable() const;

    // The pop-up of a row. `summaryAvailable` / `statementAvailable`: whether the accounts
    // summary and the ledger statement windows exist to open.
    RowMenu rowMenu(int row, bool summaryAvailable, bool statementAvailable) const;
    // The selected row's code (Val of its first column, 0 when it holds none).
    qint64 selectedCode() const { return mSelectedCode; }
    void selectRow(int row);

    // "Export to Excel": the list in the clipboard form a spreadsheet pastes.
    QString exportText() const;

    // The parameters the builders get now.
    FinalReportParams params() const { return mParams; }

private:
    void clearList();

    FinalReportParams mParams;
    Statement mStatement = Statement::Trial;
    QList<Level> mLevels;
    ReportTable mList;
    qint64 mSelectedCode = 0;
};

} // namespace vorlanta
