/*
 * Asks for two dates and previews one account's statement between them. The constructor fills in
 * the account's own date range when the book gives one. preview() copies the boxes into
 * StatementParams, checks the values there and then in the boxes, builds the table and passes it
 * to the preview window. The account code is set once, on construction, so a window serves a
 * single account for its whole life.
 */
#include "periodstatementwindow.h"

#include "reportbusy.h"
#include "reportpreviewwindow.h"

#include "calendar/datecheck.h"
#include "reports/ledgerstatementreport.h"
#include "session/frame.h"
#include "session/session.h"
#include "widgets/childwindow.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace vorlanta {

PeriodStatementWindow::PeriodStatementWindow(Frame &frame, qint64 code, QWidget *parent)
    : QWidget(parent), mFrame(frame), mCode(code)
{
    setObjectName(QStringLiteral("Periodic"));
    setWindowTitle(QStringLiteral("Periodic Reports"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto makeDateBox = [this](const char *name) {
        auto *box = new DateBox(this);
        box->setObjectName(QLatin1String(name));
        box->setFocusBehaviour(DateBox::OnFocus::ClearNoDateSelectAll);
        // This text stays in the box when no book is open, the lookup fails or the account's first
        // date is empty.
        box->setDateText(NoDateText());
        return box;
    };
    mFrom = makeDateBox("TxtFrom");
    mTo = makeDateBox("TxtTo");
    if (Book *book = frame.session().book.get()) {
        const auto dates = AccountLookup(*book).dateRange(code);
        if (dates && !dates->first.isEmpty()) {
            mFrom->setDateText(dates->first);
            mTo->setDateText(dates->last);
        }
    }
    auto *previewButton = new QPushButton(QStringLiteral("Preview"), this);
    previewButton->setObjectName(QStringLiteral("CmdPreview"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CmdCancel"));
    DateBox::exemptFromLeaveCheck(cancel);
    connect(previewButton, &QPushButton::clicked, this, &PeriodStatementWindow::preview);
    connect(cancel, &QPushButton::clicked, this, [this] { closeChildWindow(this); });
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Works while any box of this window has the focus, and only then, so several open child
    // windows do not compete for the key.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { closeChildWindow(this); });

    auto *grid = new QGridLayout(this);
    auto *fromLabel = new QLabel(QStringLiteral("&Begining Date"), this);
    fromLabel->setBuddy(mFrom);
    auto *toLabel = new QLabel(QStringLiteral("&Ending Date"), this);
    toLabel->setBuddy(mTo);
    grid->addWidget(fromLabel, 0, 0);
    grid->addWidget(mFrom, 0, 1);
    grid->addWidget(toLabel, 1, 0);
    grid->addWidget(mTo, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(previewButton);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    EntryBehaviour::setEnterMovesFocus(this);
}

// The window deletes itself when closed, so a caller must not use the returned pointer after that.
PeriodStatementWindow *PeriodStatementWindow::open(Frame &frame, qint64 code)
{
    auto *w = new PeriodStatementWindow(frame, code);
    if (QMdiSubWindow *sub = frame.openChild(w, ChildRole::Plain)) {
        sub->move(413, 300);
        sub->show();
    }
    w->mFrom->setFocus();
    return w;
}

void PeriodStatementWindow::preview()
{
    Session &session = mFrame.session();
    if (!session.book) return;
    StatementParams p;
    p.code = mCode;
    p.from = mFrom->dateText();
    p.to = mTo->dateText();
    p.headings = ReportHeadings::fromSession(session);
    // A failed check names its field: "to" puts the focus in the ending date, and any other value,
    // an empty one included, in the beginning date.
    if (const Outcome o = p.check(); !o) {
        showOutcome(this, o);
        (o.field == QLatin1String("to") ? mTo : mFrom)->setFocus();
        return;
    }
    // The ending date is validated only once the beginning date has passed, so one box at a time
    // is dealt with.
    if (!ValidateDateBox(mFrom) || !ValidateDateBox(mTo)) return;
    // The lambda ends the life of busy, so the pointer and the main window's caption are restored
    // before a message or the preview shows.
    Result<ReportTable> table = [&] {
        ReportBusy busy(mFrame.frameWidget());
        return LedgerStatementReport(*session.book, p).periodStatement();
    }();
    // The table is taken out of the result only when showOutcome() returns true; a failed result
    // holds none to move.
    if (showOutcome(this, table.outcome()))
        ReportPreviewWindow::open(mFrame, std::move(*table), QStringLiteral("AcLedger"));
}

} // namespace vorlanta
