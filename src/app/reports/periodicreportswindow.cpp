/*
 * Collects a statement type, a chart level, an ending date and a schedule name, turns them into a
 * report table and hands that to a preview window. Choosing a level refills the schedule list from
 * the book; choosing a type shows or hides that list's row. preview() reads the boxes when it runs
 * and stops at the first missing choice. The positions chosen in the type and level lists are cast
 * straight to the report's enums, so both name lists must keep the enums' order.
 */
#include "periodicreportswindow.h"

#include "choicebox.h"
#include "reportpreviewwindow.h"
#include "reportrun.h"

#include "session/frame.h"
#include "session/session.h"
#include "text/legacytext.h"
#include "text/showntext.h"
#include "widgets/appearance.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorlanta {

namespace {

using R = PeriodicStatementReport;

ChoiceBox *pickList(QWidget *parent, const char *name, const QStringList &items)
{
    auto *box = new ChoiceBox(parent);
    // For the schedule list this is more than a label: preview() compares an outcome's field with
    // it to decide where the focus goes.
    box->setObjectName(QLatin1String(name));
    box->setChoices(items);
    box->setMinimumContentsLength(22);
    return box;
}

} // namespace

PeriodicReportsWindow::PeriodicReportsWindow(Frame &frame, QWidget *parent)
    : QWidget(parent), mFrame(frame)
{
    setObjectName(QStringLiteral("Periodic_Reports"));
    setWindowTitle(QStringLiteral("Periodic Reports"));

    mType = pickList(this, "TxtReport", R::statementNames());
    mLevel = pickList(this, "TxtGroupBy", R::levelNames());
    mEnd = new DateBox(this);
    mEnd->setObjectName(QStringLiteral("TxtDate"));
    mEnd->setFocusBehaviour(DateBox::OnFocus::SelectAll);
    mEnd->setLeaveCheck(DateBox::OnLeave::Validate);
    mEnd->setDateText(frame.session().workingDate);
    mSchedule = pickList(this, "TxtSchedule", {});
    mSchedule->setFont(nepaliFont(font()));
    mScheduleLabel = new QLabel(QStringLiteral("&Schedule of:"), this);
    mScheduleLabel->setBuddy(mSchedule);

    mPreview = new QPushButton(QStringLiteral("&Preview"), this);
    mPreview->setObjectName(QStringLiteral("CmdPreview"));
    mCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    mCancel->setObjectName(QStringLiteral("CmdCancel"));
    // The date box validates when it is left; the exemption lets the user reach Cancel with an
    // unfinished date in it.
    DateBox::exemptFromLeaveCheck(mCancel);
    connect(mPreview, &QPushButton::clicked, this, &PeriodicReportsWindow::preview);
    connect(mCancel, &QPushButton::clicked, this, &PeriodicReportsWindow::closeWindow);
    connect(mType, &QComboBox::currentTextChanged, this, &PeriodicReportsWindow::reportTypeChanged);
    connect(mLevel, &QComboBox::currentTextChanged, this, &PeriodicReportsWindow::levelChanged);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Report &Type:"), mType);
    form->addRow(QStringLiteral("&Group By:"), mLevel);
    form->addRow(QStringLiteral("&Ending Date:"), mEnd);
    form->addRow(mScheduleLabel, mSchedule);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mPreview);
    buttons->addWidget(mCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    EntryBehaviour::setEnterMovesFocus(this);
    // Neither slot has run yet, and a new form shows all its rows; this call hides the schedule
    // row unless Schedule is the chosen type.
    reportTypeChanged();
}

PeriodicReportsWindow *PeriodicReportsWindow::open(Frame &frame)
{
    auto *w = new PeriodicReportsWindow(frame);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiSubWindow *sub = frame.openChild(w, ChildRole::Working)) {
        sub->resize(sub->sizeHint());
        sub->move(347, 147); // 5200 by 2200 twips
    }
    // The frame focuses the window itself, which takes no keys.
    w->mType->setFocus();
    return w;
}

void PeriodicReportsWindow::reportTypeChanged()
{
    const bool schedule = mType->chosen() == int(R::Statement::Schedule);
    // isVisibleTo() tells whether the box would show if the window did, so the comparison also
    // holds in the constructor, where isVisible() is still false.
    if (schedule == mSchedule->isVisibleTo(this)) return;
    mScheduleLabel->setVisible(schedule);
    mSchedule->setVisible(schedule);
    // The frame grows to hold the schedule's row rather than squeezing every box.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        layout()->activate();
        // The frame's borders and title take sub->height() - height(). With a frame of 230, a
        // window of 200 and a hint of 240, wanted is 270 and the frame grows by 40. It is not made
        // smaller when the row is hidden again.
        const int wanted = sub->height() - height() + layout()->totalSizeHint().height();
        if (sub->height() < wanted) sub->resize(sub->width(), wanted);
    }
}

void PeriodicReportsWindow::levelChanged()
{
    // Emptied first, so that no chosen level, no open book or a failed read leaves an empty list
    // and not the names of the previous level.
    mSchedule->clear();
    const int level = mLevel->chosen();
    if (level < 0 || !mFrame.session().book) return;
    const auto read = R::scheduleNames(*mFrame.session().book, R::Level(level));
    QStringList names = read.valueOr({});
    // Sorted before the shown forms are made, so both lists have the same order and setChoices()
    // can pair them by position. preview() reads the stored name back through itemData(), not the
    // text on screen.
    SortByShownName(names, [](const QString &n) { return n; });
    QStringList shown;
    for (const QString &n : names)
        shown << ShownText(n);
    mSchedule->setChoices(shown, names);
    if (!read) showMessage(this, read.outcome().message, Outcome::Icon::Critical);
}

void PeriodicReportsWindow::preview()
{
    Session &session = mFrame.session();
    if (!session.book) return;
    const int type = mType->chosen();
    // A negative position means nothing is chosen, and must not reach the cast to the enum below.
    if (type < 0) {
        showMessage(this, QStringLiteral("Select Report Type from the list."),
                    Outcome::Icon::Information);
        mType->setFocus();
        return;
    }
    const int level = mLevel->chosen();
    if (level < 0) {
        showMessage(this, QStringLiteral("Select Groupby Option from the list."),
                    Outcome::Icon::Information);
        mLevel->setFocus();
        return;
    }
    R::Params p;
    p.statement = R::Statement(type);
    p.level = R::Level(level);
    // An untouched box passes an empty string instead of its text and leaves the judgement to the
    // report; a failure that names this box brings the focus back to it.
    p.endDate = mEnd->isUntouched() ? QString() : mEnd->dateText();
    const int schedule = mSchedule->chosen();
    if (schedule >= 0) p.scheduleName = mSchedule->itemData(schedule).toString();
    p.book = FinalReportParams::fromSession(session);

    // The lambda limits the life of the progress display, which is gone before a message or the
    // preview appears. The report is declared after run and so destroyed before it, which keeps
    // the reference held by the callback valid.
    Result<ReportTable> built = [&] {
        ReportRun run(mFrame.frameWidget());
        R report(*session.book, p);
        report.setProgress([&run](double share, const QString &name) {
            run.progress(share, ShownText(name));
        });
        return report.build();
    }();
    if (!built) {
        const Outcome &outcome = built.outcome();
        showOutcome(this, outcome);
        if (outcome.field == mEnd->objectName()) mEnd->setFocus();
        if (outcome.field == mSchedule->objectName()) mSchedule->setFocus();
        return;
    }
    ReportPreviewWindow::open(mFrame, std::move(*built), R::layoutName(p.statement));
}

void PeriodicReportsWindow::closeWindow()
{
    // Inside the main window the parent is the sub-window; closing only this widget would leave
    // its frame behind.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

// Gets Escape only when the focused box has not used the key itself.
void PeriodicReportsWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vorlanta
