/*
 * Builds the window of voucher printing choices and hands what was chosen to VoucherPrinting. The
 * radio buttons carry Option values as their ids, so a toggle reaches chooseOption(), which
 * enables just the inputs of that choice, and option() reads the same id back. printPreview()
 * collects the inputs, has the preview built under a cancellable progress display, then opens a
 * preview window or shows the message. The serial lists are filled only when the session has a
 * book.
 */
#include "reportprintdialog.h"

#include "seriallistmodel.h"

#include "reports/reportpreviewwindow.h"
#include "session/frame.h"
#include "session/session.h"
#include "widgets/datebox.h"
#include "widgets/messages.h"
#include "widgets/workprogress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace vorlanta {

namespace {

using Option = VoucherPrinting::Option;

QLineEdit *serialBox(const char *name)
{
    auto *box = new QLineEdit;
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(20);
    // Serial numbers are stored in capitals.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        // setText() moves the cursor to the end, so without restoring it a letter typed in the
        // middle of "AB12" would send the next one to the end. It emits no textEdited, so this
        // handler does not call itself again.
        const int cursor = box->cursorPosition();
        box->setText(text.toUpper());
        box->setCursorPosition(cursor);
    });
    return box;
}

} // namespace

ReportPrintDialog::ReportPrintDialog(Frame &frame, QWidget *parent)
    : QWidget(parent), mFrame(frame), mPrinting(frame.session())
{
    setObjectName(QStringLiteral("Report_Print"));
    setWindowTitle(QStringLiteral("Print Voucher"));

    auto *box = new QGroupBox(QStringLiteral("Report Options"), this);
    mOptions = new QButtonGroup(this);
    const auto addOption = [&](const char *name, const QString &caption, Option option) {
        auto *b = new QRadioButton(caption, box);
        b->setObjectName(QLatin1String(name));
        mOptions->addButton(b, int(option));
        return b;
    };
    QRadioButton *selected =
        addOption("OpSelected", QStringLiteral("Selected Voucher"), Option::SelectedVoucher);
    QRadioButton *range =
        addOption("OpFrom", QStringLiteral("Voucher_No From"), Option::RangeOfNumbers);
    QRadioButton *on = addOption("OpOn", QStringLiteral("Voucher_No On"), Option::OnDate);
    QRadioButton *all = addOption("OpAll", QStringLiteral("All Voucher_Nos."), Option::AllVouchers);
    connect(mOptions, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Changing the choice toggles two buttons, the old one off and the new one on; only the
        // second counts.
        if (checked) chooseOption(Option(id));
    });

    mVno = new QComboBox(box);
    mVno->setObjectName(QStringLiteral("CboVno"));
    mVno->setEditable(true);
    // The list holds serials read from the book, so Enter must not add the typed text to it.
    mVno->setInsertPolicy(QComboBox::NoInsert);
    mVno->setMinimumContentsLength(10);
    mFrom = serialBox("TxtFrom");
    mTo = serialBox("TxtTo");
    mDate = new DateBox(box);
    mDate->setObjectName(QStringLiteral("TxtDate"));
    mDate->setFocusBehaviour(DateBox::OnFocus::ClearNoDate);

    auto *grid = new QGridLayout(box);
    grid->addWidget(selected, 0, 0);
    grid->addWidget(mVno, 0, 1, 1, 3);
    grid->addWidget(range, 1, 0);
    grid->addWidget(mFrom, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), box), 1, 2);
    grid->addWidget(mTo, 1, 3);
    grid->addWidget(on, 2, 0);
    grid->addWidget(mDate, 2, 1);
    grid->addWidget(all, 3, 0);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    mPreview = new QPushButton(QStringLiteral("Print Preview"), this);
    mPreview->setObjectName(QStringLiteral("CmdPreview"));
    mPreview->setDefault(true);
    mClose = new QPushButton(QStringLiteral("Close"), this);
    mClose->setObjectName(QStringLiteral("CmdClose"));
    connect(mPreview, &QPushButton::clicked, this, &ReportPrintDialog::printPreview);
    connect(mClose, &QPushButton::clicked, this, &ReportPrintDialog::closeWindow);
    DateBox::exemptFromLeaveCheck(mClose);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mPreview);
    buttons->addWidget(mClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);

    // Each call places its second widget right after its first, so the pairs form one chain from
    // the first radio button to Close. A new control has to be linked in between two of them.
    setTabOrder(selected, mVno);
    setTabOrder(mVno, range);
    setTabOrder(range, mFrom);
    setTabOrder(mFrom, mTo);
    setTabOrder(mTo, on);
    setTabOrder(on, mDate);
    setTabOrder(mDate, all);
    setTabOrder(all, mPreview);
    setTabOrder(mPreview, mClose);

    // The window opens with no choice made: every input greyed.
    chooseOption(Option::None);
    if (mFrame.session().book) {
        const Outcome opened = mPrinting.open();
        // The lists below read the book's database directly, so they are filled even after a
        // failure here.
        if (!opened) showOutcome(this, opened);
        const Session &session = mFrame.session();
        const int bid = session.branchBid();
        // With branches merged the lists offer the serials of every branch, otherwise those of
        // branchBid() alone.
        const bool all = session.options.mergeAllBranches;
        // Without its own completer first: a completer handed the list fetches every batch, and
        // would read all the serials of the book at once (two seconds for 250,000 vouchers).
        mVno->setCompleter(nullptr);
        mVno->setModel(new SerialListModel(session.book->db(), bid, all, mVno));
        // A combo box given a model with rows selects the first one; -1 empties it, so no voucher
        // is chosen unasked.
        mVno->setCurrentIndex(-1);
        // Typing offers the serials that begin with the text, read from the book as typed.
        auto *matches = new SerialListModel(session.book->db(), bid, all, mVno);
        matches->setFirstBatchOnly(true);
        auto *completer = new QCompleter(matches, mVno);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        mVno->setCompleter(completer);
        // textEdited comes from typing alone, so a serial picked from the drop-down list does not
        // start another read.
        connect(mVno->lineEdit(), &QLineEdit::textEdited, matches,
                [matches](const QString &text) { matches->setPrefix(text); });
    }
    // A size hint of 380 by 200 opens as 440 by 200; a wider hint is kept.
    resize(sizeHint().expandedTo(QSize(440, 0)));
}

ReportPrintDialog *ReportPrintDialog::open(Frame &frame)
{
    auto *w = new ReportPrintDialog(frame);
    // The window is deleted when it closes, so the returned pointer must not be used after that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (QMdiSubWindow *sub = frame.openChild(w, ChildRole::Working)) {
        sub->resize(sub->sizeHint());
        // 4500 by 2500 twips from the top left of the frame's working area.
        sub->move(300, 167);
    }
    // The frame focuses the window itself, which takes no keys.
    if (QAbstractButton *first = w->mOptions->buttons().value(0)) first->setFocus();
    return w;
}

VoucherPrinting::Option ReportPrintDialog::option() const
{
    // checkedId() is -1 while no button is checked, so a negative id stands for None and no button
    // may carry one.
    const int id = mOptions->checkedId();
    return id < 0 ? Option::None : Option(id);
}

void ReportPrintDialog::chooseOption(Option option)
{
    mVno->setEnabled(option == Option::SelectedVoucher);
    mFrom->setEnabled(option == Option::RangeOfNumbers);
    mTo->setEnabled(option == Option::RangeOfNumbers);
    mDate->setEnabled(option == Option::OnDate);
    // The constructor calls this before the window is shown, when the focus should not move yet.
    if (!isVisible()) return;
    switch (option) {
    case Option::SelectedVoucher:
        mVno->setFocus();
        break;
    case Option::RangeOfNumbers:
        mFrom->setFocus();
        break;
    case Option::OnDate:
        mDate->setFocus();
        break;
    default:
        break;
    }
}

void ReportPrintDialog::printPreview()
{
    const Option chosen = option();
    if (chosen == Option::None || !mFrame.session().book) return;
    // A date that is not valid says why and takes the focus back.
    if (chosen == Option::OnDate && !ValidateDateBox(mDate)) return;
    VoucherPrinting::Preview preview;
    {
        // Lives until the preview window has been opened and is gone before the message at the end
        // is shown.
        BusyPointer busy;
        {
            // The register of a big book takes a while: its progress shows after half a
            // second, with Cancel.
            CancellableWork work(this, QStringLiteral("Reading the vouchers..."));
            // The inputs of all the choices are passed along with the chosen option, so those of
            // the other choices may still hold old text.
            preview = mPrinting.preview(
                chosen, mVno->currentText().trimmed().toUpper(), mFrom->text(), mTo->text(),
                mDate->dateText(),
                [&work](qint64 done, qint64 total) { return work.reached(done, total); });
        }
        // The register read the book through the connection's page cache; laying out its
        // pages needs that memory more (on a million-line book the cache is 64 MB).
        mFrame.session().book->releaseCachedPages();
        // The table is moved out of the result here; only shown and outcome may be read
        // afterwards.
        if (preview.shown)
            ReportPreviewWindow::open(mFrame, std::move(preview.table), preview.layout);
    }
    if (!preview.shown && !preview.outcome.message.isEmpty()) showOutcome(this, preview.outcome);
}

void ReportPrintDialog::closeWindow()
{
    // Inside the frame the parent is the MDI sub-window, which is the one to close; without it the
    // widget closes itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

// A default button answers Enter by itself only in a QDialog. This is a plain QWidget, so Enter
// and Escape are handled here. A radio button is no QPushButton, so Enter on one runs the preview.
void ReportPrintDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // "Print Preview" is the default command; a button with the focus answers for itself.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        else
            printPreview();
        return;
    case Qt::Key_Escape:
        closeWindow();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace vorlanta
