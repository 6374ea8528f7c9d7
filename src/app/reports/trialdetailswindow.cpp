/*
 * Collects a scope and up to two dates, builds the detailed trial balance from them and hands the
 * finished table to the print preview. The chosen scope decides which date boxes can be edited,
 * and the same choice goes to the report. A failed build shows its outcome and leaves the window
 * open for another try; a successful one disables the frame's working set before the preview
 * opens.
 */
#include "trialdetailswindow.h"

#include "reportpreviewwindow.h"
#include "reportrun.h"

#include "session/frame.h"
#include "session/session.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/messages.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vorlanta {

using Scope = TrialDetailsReport::Scope;

TrialDetailsWindow::TrialDetailsWindow(Frame &frame, QWidget *parent)
    : QWidget(parent), mFrame(frame)
{
    setObjectName(QStringLiteral("TD_Periodic"));
    setWindowTitle(QStringLiteral("Trial Details"));

    mScope = new QButtonGroup(this);
    // The button id is the Scope value itself, so checkedId() and idToggled cast straight back to
    // Scope.
    auto option = [&](const char *name, const QString &caption, Scope scope) {
        auto *b = new QRadioButton(caption, this);
        b->setObjectName(QLatin1String(name));
        mScope->addButton(b, int(scope));
        return b;
    };
    QRadioButton *all = option("OpAll", QStringLiteral("&All"), Scope::All);
    QRadioButton *upTo = option("OpUpto", QStringLiteral("&Upto Date"), Scope::UpTo);
    QRadioButton *periodic = option("OpPeriodic", QStringLiteral("P&eriodic"), Scope::Periodic);
    auto dateBox = [&](const char *name) {
        auto *box = new DateBox(this);
        box->setObjectName(QLatin1String(name));
        box->setFocusBehaviour(DateBox::OnFocus::ClearNoDate);
        box->setLeaveCheck(DateBox::OnLeave::Validate);
        return box;
    };
    mBeginning = dateBox("TxtBeginning");
    mEnding = dateBox("TxtEnding");
    mPreview = new QPushButton(QStringLiteral("&Preview"), this);
    mPreview->setObjectName(QStringLiteral("CmdPreview"));
    mCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    mCancel->setObjectName(QStringLiteral("CmdCancel"));
    // Leaving a date box validates it; the exemption lets Cancel close the window without a wrong
    // date having to be corrected first.
    DateBox::exemptFromLeaveCheck(mCancel);
    connect(mPreview, &QPushButton::clicked, this, &TrialDetailsWindow::preview);
    connect(mCancel, &QPushButton::clicked, this, &TrialDetailsWindow::closeWindow);
    // A change of scope emits this twice, for the button going off and for the one going on; only
    // the second carries the new scope.
    connect(mScope, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) chooseScope(Scope(id));
    });

    auto *grid = new QGridLayout;
    grid->addWidget(all, 0, 0);
    grid->addWidget(upTo, 0, 1);
    grid->addWidget(periodic, 0, 2);
    auto *bl = new QLabel(QStringLiteral("&Beginning Date:"), this);
    bl->setBuddy(mBeginning);
    auto *el = new QLabel(QStringLiteral("E&nding Date:"), this);
    el->setBuddy(mEnding);
    grid->addWidget(bl, 1, 0);
    grid->addWidget(mBeginning, 1, 1, 1, 2);
    grid->addWidget(el, 2, 0);
    grid->addWidget(mEnding, 2, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mPreview);
    buttons->addWidget(mCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    EntryBehaviour::setEnterMovesFocus(this);
    all->setChecked(true);
    chooseScope(Scope::All);
}

TrialDetailsWindow *TrialDetailsWindow::open(Frame &frame)
{
    auto *w = new TrialDetailsWindow(frame);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiSubWindow *sub = frame.openChild(w, ChildRole::Working)) {
        sub->resize(sub->sizeHint());
        sub->move(333, 200); // 5000 by 3000 twips
    }
    // The frame focuses the window itself, which takes no keys.
    w->mScope->checkedButton()->setFocus();
    return w;
}

// Periodic enables both boxes, UpTo the ending date alone, All neither. preview() reads both boxes
// whatever the scope, so the scope must go to the report with them.
void TrialDetailsWindow::chooseScope(Scope scope)
{
    mBeginning->setEnabled(scope == Scope::Periodic);
    mEnding->setEnabled(scope != Scope::All);
}

void TrialDetailsWindow::preview()
{
    Session &session = mFrame.session();
    if (!session.book) return;
    const Scope scope = Scope(mScope->checkedId());
    // Declared outside the block so that they outlive the run, which ends at the closing brace,
    // before a message or the preview opens.
    ReportTable table;
    Outcome outcome;
    {
        ReportRun run(mFrame.frameWidget());
        Result<ReportTable> built =
            TrialDetailsReport(*session.book, FinalReportParams::fromSession(session))
                .build(scope, mBeginning->dateText(), mEnding->dateText());
        outcome = built.outcome();
        if (built) table = std::move(*built);
    }
    if (!outcome.ok) {
        showOutcome(this, outcome);
        // The outcome names its field by object name, so the names set in the constructor must
        // match those the report uses. A field that is neither box leaves the focus alone.
        if (outcome.field == mBeginning->objectName()) mBeginning->setFocus();
        if (outcome.field == mEnding->objectName()) mEnding->setFocus();
        return;
    }
    session.previewFlag = true;
    // The preview enables the working set again when it closes.
    mFrame.setWorkingSetEnabled(false);
    ReportPreviewWindow::open(mFrame, std::move(table), QStringLiteral("TrialDetails"));
}

// Inside the frame the parent is the MDI sub-window, which has to close along with its content;
// without one the widget closes itself.
void TrialDetailsWindow::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

// A plain QWidget does not close on Escape as a QDialog does, so the key is handled here.
void TrialDetailsWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vorlanta
