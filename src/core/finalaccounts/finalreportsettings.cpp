/*
 * Keeps the choices of the final reports window and the list they produced. Changing the statement
 * or level empties the list, so rows of one choice never stand under another; a successful show
 * fills it again. Printing, exporting and the row pop-up work from that stored list and do not
 * query the book. The selected code belongs to the list and is reset whenever the list is
 * replaced.
 */
#include "finalreportsettings.h"

#include "calendar/datecheck.h"
#include "finallist.h"
#include "reports/output/listcopy.h"

namespace vorlanta {

namespace {

// The leading digits of a cell's text as a number; 0 when it starts with anything else.
qint64 leadingNumber(const QString &text)
{
    // "0012" gives 12, while a separator such as "====" gives 0, which callers take as no code.
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isDigit())
        ++n;
    return n == 0 ? 0 : t.left(n).toLongLong();
}

} // namespace

FinalReportSettings::FinalReportSettings(const FinalReportParams &session) : mParams(session)
{
    mParams.level = Level::Ledger;
    mParams.periodic = false;
    mParams.from = session.workingDate;
    mParams.to = session.workingDate;
    // Comes last because it checks the level set above and creates the first empty list.
    chooseStatement(Statement::Trial);
}

void FinalReportSettings::chooseStatement(Statement statement)
{
    mStatement = statement;
    // The level list must be replaced before the test below, which looks the current level up in
    // it. Going from the trial balance to receipts and payments keeps the account level, but
    // passing through the balance sheet on the way drops it to ledger.
    mLevels = FinalStatements::levels(statement);
    // Each statement opens at ledger level, except that receipts and payments keep the level
    // in use: the user picks it before switching over.
    if (statement != Statement::ReceiptsPayments || !mLevels.contains(mParams.level))
        mParams.level = Level::Ledger;
    clearList();
}

QStringList FinalReportSettings::levelCaptions() const
{
    QStringList captions;
    for (Level l : mLevels)
        captions << FinalStatements::levelCaption(l);
    return captions;
}

void FinalReportSettings::chooseLevel(Level level)
{
    // A level the statement does not offer is ignored, and the list stays as it was.
    if (!mLevels.contains(level)) return;
    mParams.level = level;
    clearList();
}

void FinalReportSettings::clearList()
{
    mList = mStatement == Statement::Trial ? FinalList::trialTable(QStringLiteral("trial-balance"))
                                           : FinalList::statementTable(QStringLiteral("final"));
    mSelectedCode = 0;
}

Outcome FinalReportSettings::missingBeginningDate()
{
    return Outcome::failure(QStringLiteral("Select Initial date."), Outcome::Icon::Information,
                            QStringLiteral("TxtDateFrom"));
}

Outcome FinalReportSettings::show(Book &book)
{
    // This check runs before anything is built, so a refused date leaves the list and selection
    // untouched, whereas a failed build below clears both.
    if (mStatement == Statement::ReceiptsPayments && !ValidateDateBox(mParams.from).valid)
        return missingBeginningDate();
    Result<ReportTable> built = FinalStatements::show(book, mStatement, mParams);
    if (!built) {
        clearList();
        return built.outcome();
    }
    mList = std::move(*built);
    mSelectedCode = 0;
    return built.outcome();
}

Result<FinalReportSettings::Printed> FinalReportSettings::printTable() const
{
    if (listEmpty())
        return Outcome::failure(QStringLiteral("Record not found."), Outcome::Icon::Information);
    // The headings go onto a copy, which leaves the list on screen unchanged.
    Printed p{mList, FinalStatements::printLayout(mStatement)};
    FinalStatements::setPrintHeadings(p.table, mStatement, mParams);
    return p;
}

// A row out of range or without a code returns the default menu, with nothing shown or enabled.
// The level decides between the two entries, so at most one is enabled: the summary at ledger
// level, the statement at account level.
FinalReportSettings::RowMenu FinalReportSettings::rowMenu(int row, bool summaryAvailable,
                                                          bool statementAvailable) const
{
    RowMenu m;
    if (row < 0 || row >= mList.rowCount()) return m;
    m.code = leadingNumber(mList.cell(row, 0).stored);
    m.shown = m.code != 0;
    m.summaryEnabled = m.shown && summaryAvailable && mParams.level == Level::Ledger;
    m.statementEnabled = m.shown && statementAvailable && mParams.level == Level::Account;
    return m;
}

void FinalReportSettings::selectRow(int row)
{
    // An index outside the list, such as -1 for no row, clears the selection.
    mSelectedCode =
        row >= 0 && row < mList.rowCount() ? leadingNumber(mList.cell(row, 0).stored) : 0;
}

QString FinalReportSettings::exportText() const
{
    return ListCopyText(mList);
}

} // namespace vorlanta
