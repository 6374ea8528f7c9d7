/*
 * Asks for a report form and a date, then opens the matching day book in a preview. The date box
 * is the one source for the report: picking from the list of dates merely copies the text into it.
 * OK and Enter both end in showReport, which checks the date, builds the table and opens the
 * preview, leaving this window open for another choice.
 */
#include "dailyreportswindow.h"

#include "reportpreviewwindow.h"

#include "reports/reportheadings.h"
#include "reports/reporttable.h"
#include "session/frame.h"
#include "session/session.h"
#include "widgets/childwindow.h"
#include "widgets/datebox.h"
#include "widgets/messages.h"
#include "widgets/workprogress.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorlanta {

DailyReportsWindow::DailyReportsWindow(Frame &frame, QWidget *parent)
    : QWidget(parent), mFrame(frame)
{
    setObjectName(QStringLiteral("DailyQty"));
    setWindowTitle(QStringLiteral("Daily Reports"));

    auto *forms = new QGroupBox(QStringLiteral("Report"), this);
    auto *formsLayout = new QVBoxLayout(forms);
    mDetails = new QRadioButton(QStringLiteral("Details "), forms);
    mDetails->setObjectName(QStringLiteral("OpDetails"));
    mSummary = new QRadioButton(QStringLiteral("Summary"), forms);
    mSummary->setObjectName(QStringLiteral("OpSummary"));
    mCashOnly = new QRadioButton(QStringLiteral("Cash Only"), forms);
    mCashOnly->setObjectName(QStringLiteral("OpCash"));
    // The three buttons share one parent, so Qt keeps them exclusive and checking one clears the
    // others.
    for (QRadioButton *b : {mDetails, mSummary, mCashOnly})
        formsLayout->addWidget(b);
    mDetails->setChecked(true);

    mDates = new QComboBox(this);
    mDates->setObjectName(QStringLiteral("CmbDate"));
    mDate = new DateBox(this);
    mDate->setObjectName(QStringLiteral("TxtDate"));
    mDate->setFocusBehaviour(DateBox::OnFocus::SelectAll);
    mDate->setDateText(frame.session().workingDate);
    // The activated signal comes only from a user's pick, so the setCurrentIndex call further down
    // does not overwrite the date box.
    connect(mDates, &QComboBox::activated, this, [this](int index) {
        mDate->setDateText(mDates->itemText(index));
        mDate->setFocus();
    });
    connect(mDate, &QLineEdit::returnPressed, this, &DailyReportsWindow::showReport);

    mOk = new QPushButton(QStringLiteral("&OK"), this);
    mOk->setObjectName(QStringLiteral("CmdOk"));
    mCancel = new QPushButton(QStringLiteral("Cancel"), this);
    mCancel->setObjectName(QStringLiteral("CmdCancel"));
    // Exempts Cancel from the box's leave check, so that an unfinished date need not be checked
    // just to close the window.
    DateBox::exemptFromLeaveCheck(mCancel);
    connect(mOk, &QPushButton::clicked, this, &DailyReportsWindow::showReport);
    connect(mCancel, &QPushButton::clicked, this, &DailyReportsWindow::closeWindow);
    closeOnEscape(this);

    auto *dateLabel = new QLabel(QStringLiteral("Select &Date"), this);
    dateLabel->setBuddy(mDates);
    auto *enterLabel = new QLabel(QStringLiteral("&Enter Date"), this);
    enterLabel->setBuddy(mDate);
    auto *grid = new QGridLayout;
    grid->addWidget(dateLabel, 0, 0);
    grid->addWidget(mDates, 0, 1);
    grid->addWidget(enterLabel, 1, 0);
    grid->addWidget(mDate, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mOk);
    buttons->addWidget(mCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(forms);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    setTabOrder(mDetails, mSummary);
    setTabOrder(mSummary, mCashOnly);
    setTabOrder(mCashOnly, mDates);
    setTabOrder(mDates, mDate);
    setTabOrder(mDate, mOk);
    setTabOrder(mOk, mCancel);

    if (Session &session = frame.session(); session.book) {
        const auto read = DayBookReport::dates(*session.book);
        // A failed read shows its message but does not stop the window: the list is left empty and
        // a date can still be typed.
        if (!read) showMessage(this, read.outcome().message);
        const QStringList dates = read.valueOr({});
        mDates->addItems(dates);
        // If the working date is not among the dates, indexOf gives -1 and nothing is selected,
        // while the date box keeps the working date.
        mDates->setCurrentIndex(static_cast<int>(dates.indexOf(session.workingDate)));
    }
    mDate->setFocus();
}

DayBookReport::Form DailyReportsWindow::form() const
{
    // Details is the fallback, so a form is returned even if no button is checked.
    if (mSummary->isChecked()) return DayBookReport::Form::Summary;
    if (mCashOnly->isChecked()) return DayBookReport::Form::CashOnly;
    return DayBookReport::Form::Details;
}

void DailyReportsWindow::setForm(DayBookReport::Form form)
{
    (form == DayBookReport::Form::Summary    ? mSummary
     : form == DayBookReport::Form::CashOnly ? mCashOnly
                                             : mDetails)
        ->setChecked(true);
}

bool DailyReportsWindow::showReport()
{
    // An empty box does nothing; a bad date has had its message.
    if (!ValidateDateBox(mDate)) return false;
    Session &session = mFrame.session();
    if (!session.book) return false;
    DayBookReport::Params p;
    p.form = form();
    p.date = mDate->dateText();
    // The branch is set only when branches are kept apart; with merging on, the parameter keeps
    // its default.
    if (!session.options.mergeAllBranches) p.branch = session.branchBid();
    p.headings = ReportHeadings::fromSession(session);
    // Declared outside the block so that it outlives the busy pointer: the build and the opening
    // of the preview run under it, and a failure message appears after it has gone.
    Outcome outcome;
    {
        BusyPointer busy;
        Result<ReportTable> built = DayBookReport(*session.book).build(p);
        // The outcome is taken before the table is moved into the preview, because built must not
        // be read after that.
        outcome = built.outcome();
        if (outcome.ok)
            ReportPreviewWindow::open(mFrame, std::move(*built), DayBookReport::layoutName());
    }
    if (!outcome.ok) showOutcome(this, outcome);
    return outcome.ok;
}

void DailyReportsWindow::closeWindow()
{
    // As a child window it is the surrounding sub-window that must close; otherwise the widget
    // closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

} // namespace vorlanta
