/*
 * Answers keys and focus changes for the boxes of the voucher window in one event filter. Each
 * branch runs the entry step that belongs to its box, such as takeAccount() or acceptBill(), and
 * returns true when the box must not see the key. Focus events are acted on only if
 * isUserFocusMove() accepts them, and they always go on to the box. Window keys are picked out
 * before any box is looked at.
 */
#include "voucherentrywindow.h"
#include "voucherentryparts.h"

// Keys and focus moves the boxes of the voucher window answer.

#include "calculatorwindow.h"
#include "deletetransactiondialog.h"
#include "picklist.h"

#include "calendar/datecheck.h"
#include "chart/chartrules.h"
#include "chart/ledgeracwindow.h"
#include "reports/reportlayout.h"
#include "reports/reportpreviewwindow.h"
#include "session/frame.h"
#include "session/money.h"
#include "session/session.h"
#include "session/userstore.h"
#include "text/legacytext.h"
#include "vouchers/billnumber.h"
#include "vouchers/voucherprinting.h"
#include "widgets/amountbox.h"
#include "widgets/appearance.h"
#include "widgets/datebox.h"
#include "widgets/entrybehaviour.h"
#include "widgets/messages.h"
#include "widgets/nepalilineedit.h"
#include "widgets/textbox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStringListModel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace vorlanta {

using namespace voucherentry;

// ---- keys ---------------------------------------------------------------------------------------

bool VoucherEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ShortcutOverride && isWindowKey(static_cast<QKeyEvent *>(event))) {
        // Left unaccepted, so the window's own shortcut answers instead of the box.
        event->ignore();
        return true;
    }

    if (watched == mAccount) {
        if (type == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (isEnter(key)) {
                takeAccount();
                return true;
            }
            // Voucher number 0 means none is loaded. Apart from Enter, handled above, only Tab,
            // Backtab and window keys get past this; the others are swallowed with a note in the
            // status bar.
            if (mDraft.voucherNo() == 0 && key->key() != Qt::Key_Tab &&
                key->key() != Qt::Key_Backtab && !isWindowKey(key)) {
                showStatus(kNotLoaded);
                return true;
            }
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                mAccountList->moveSelection(key->key() == Qt::Key_Up ? -1 : 1);
                return true;
            }
        } else if (type == QEvent::MouseButtonDblClick) {
            mAccountList->popUp();
            mAccountList->selectRow(matchAccount());
        } else if (type == QEvent::FocusOut && isUserFocusMove(event)) {
            accountLeft();
        }
    } else if (watched == mBill) {
        if (type == QEvent::FocusIn) {
            // A plain setFocus() in code gives OtherFocusReason, which tells a return made by the
            // program from a Tab or a click.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(event)->reason();
            // Coming back after a refusal keeps what was typed.
            if (r != Qt::OtherFocusReason && isUserFocusMove(event)) billEntered();
        } else if (type == QEvent::FocusOut && isUserFocusMove(event)) {
            // Hiding a box that has the focus also takes the focus from it; then, or on a line
            // without an account, there is no bill to accept.
            if (mBill->isVisible() && mDraft.lineEntry().account) acceptBill(false);
        } else if (type == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (isEnter(key)) {
                acceptBill(true);
                return true;
            }
            const QString text = key->text();
            // Only printable characters without Ctrl or Alt are filtered; Backspace, the arrows
            // and Ctrl+C go on to the box.
            if (!text.isEmpty() && text.at(0).isPrint() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                QString current = mBill->text();
                // A selection is replaced by the typed character, so the filter is given the text
                // without it: "A12" with "12" selected is judged as "A".
                if (mBill->hasSelectedText())
                    current.remove(mBill->selectionStart(), mBill->selectedText().size());
                // The character filterKey() returns goes in instead of the typed one, and a null
                // one refuses the key. The key is used up in both cases, or the box would insert
                // its own character as well.
                const QChar c = BillNumber::filterKey(current, text.at(0));
                if (c.isNull())
                    QApplication::beep();
                else
                    mBill->insert(QString(c));
                return true;
            }
        }
    } else if (watched == mDebit || watched == mCredit) {
        auto *box = static_cast<AmountBox *>(watched);
        if (type == QEvent::KeyPress) return amountKey(box, static_cast<QKeyEvent *>(event));
        if (type == QEvent::FocusIn && isUserFocusMove(event)) {
            // Entering the box can change the amount in the draft, so it is read before and after
            // to notice that.
            const double before =
                box == mDebit ? mDraft.lineEntry().debit : mDraft.lineEntry().credit;
            if (box == mDebit)
                mDraft.enterDebitBox();
            else
                mDraft.enterCreditBox();
            const double now = box == mDebit ? mDraft.lineEntry().debit : mDraft.lineEntry().credit;
            // A blank box whose amount did not change stays blank. If the amount goes from 0 to
            // 250, the box shows 250, selected for overtyping. A zero is not written, so text
            // already in the box stays.
            if (!sameAmount(before, now) || !AmountBox::isBlankAmount(box->text())) {
                if (!isZeroAmount(now)) box->setAmount(now);
                // This filter runs before the box handles the focus itself, and a mouse click
                // would then undo the selection, so it waits for the next turn of the event loop.
                // With the box as context, the call is dropped if the box is deleted first.
                QTimer::singleShot(0, box, [box] {
                    if (box->hasFocus()) box->selectAll();
                });
            }
        } else if (type == QEvent::FocusOut && isUserFocusMove(event)) {
            // Text that is no amount, or a negative one such as -5, is emptied without a message;
            // zero and above stays as typed.
            const std::optional<double> value = parseAmountText(box->text());
            if (!value || *value < 0) box->clear();
        }
    } else if (watched == mDate && type == QEvent::KeyPress &&
               isEnter(static_cast<QKeyEvent *>(event))) {
        // The focus moves on only from a valid date, with the reason Tab would give instead of
        // that of a plain setFocus(). Enter is used up either way.
        if (ValidateDateBox(mDate)) mAccount->setFocus(Qt::TabFocusReason);
        return true;
    } else if (watched == mGrid && type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key)) {
            takeBackLine();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            removeLine();
            return true;
        }
    } else if ((watched == mSerialList || watched == mNumberList) && type == QEvent::KeyPress &&
               isEnter(static_cast<QKeyEvent *>(event))) {
        // Enter takes whatever text stands in the box, whether typed or picked from the list.
        if (watched == mSerialList)
            chooseBySerial();
        else
            chooseByNumber();
        return true;
    } else if (watched == mType && type == QEvent::FocusOut && isUserFocusMove(event)) {
        typeChosen();
    } else if (watched == mSerial && type == QEvent::FocusOut && isUserFocusMove(event)) {
        mDraft.setSerial(mSerial->text());
        // The box is refilled from the draft, so it shows the serial as the draft holds it.
        mSerial->setText(mDraft.serial());
    } else if (watched == mBranch) {
        if (type == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // The arrows only mark a row; branchLeft() takes it when the focus moves on.
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                mBranchList->moveSelection(key->key() == Qt::Key_Up ? -1 : 1);
                return true;
            }
        } else if (type == QEvent::FocusOut && isUserFocusMove(event)) {
            branchLeft();
        }
    } else if (watched == mSearchText && type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (isEnter(key)) {
            // Takes the row marked with the arrows if the list is open, otherwise the typed text.
            runSearch();
            return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            mSearchList->moveSelection(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vorlanta
