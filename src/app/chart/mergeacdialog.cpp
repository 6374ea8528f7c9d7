/*
 * Lets the user pick two accounts and moves voucher lines from the first to the second through
 * AccountMerge. The boxes hold names, which are turned into codes when a box is left and once more
 * when merging starts. Keys typed into the voucher field pass through eventFilter, and the
 * finished list is normalised. merge checks the request, counts the lines, asks, and only then
 * changes the book.
 */
#include "mergeacdialog.h"

#include "namepickbox.h"

#include "session/session.h"
#include "widgets/entrybehaviour.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorlanta {

// Dereferences the session's book, so one must be open and stay open as long as the dialog lives.
MergeAcDialog::MergeAcDialog(Session &session, QWidget *parent)
    : QDialog(parent), mSession(session), mMerge(*session.book), mPrompter(Prompter::boxes(this))
{
    setObjectName(QStringLiteral("MergeAc"));
    setWindowTitle(QStringLiteral("Merge Transaction"));
    EntryBehaviour::setEnterMovesFocus(this);

    QStringList names;
    for (const AccountMerge::Choice &c : mMerge.pickList(QString()))
        names << c.name;
    mSource = new NamePickBox;
    mSource->setObjectName(QStringLiteral("source"));
    mSource->setChoices(names);
    mTarget = new NamePickBox;
    mTarget->setObjectName(QStringLiteral("target"));
    mTarget->setChoices(names);
    connect(mSource, &QLineEdit::editingFinished, this,
            [this] { mSourceCode = mMerge.codeByName(mSource->chosenName()); });
    connect(mTarget, &QLineEdit::editingFinished, this,
            [this] { mTargetCode = mMerge.codeByName(mTarget->chosenName()); });

    mOnlyVouchers = new QCheckBox(QStringLiteral("From these vchs"));
    mOnlyVouchers->setObjectName(QStringLiteral("onlyVouchers"));
    mVouchers = new QLineEdit;
    mVouchers->setObjectName(QStringLiteral("vouchers"));
    mVouchers->setEnabled(false);
    mVouchers->installEventFilter(this);
    connect(mOnlyVouchers, &QCheckBox::toggled, mVouchers, &QWidget::setEnabled);
    connect(mVouchers, &QLineEdit::editingFinished, this,
            [this] { mVouchers->setText(AccountMerge::normaliseVoucherList(mVouchers->text())); });

    auto *mergeButton = new QPushButton(QStringLiteral("Merge"));
    mergeButton->setObjectName(QStringLiteral("merge"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("close"));
    connect(mergeButton, &QPushButton::clicked, this, &MergeAcDialog::merge);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    mResult = new QLabel;
    mResult->setObjectName(QStringLiteral("result"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Record(s) From:"), mSource);
    form->addRow(QStringLiteral("Merge In:"), mTarget);
    form->addRow(mOnlyVouchers, mVouchers);
    form->addRow(QString(), new QLabel(QStringLiteral("[Eg. 123,145,178,179]")));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mResult, 1);
    buttons->addWidget(mergeButton);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(560, sizeHint().height());
}

// Handles only single printable characters typed into the voucher field, and lets filterVoucherKey
// decide on them from the text and the cursor position.
bool MergeAcDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mVouchers && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (text.size() != 1 || !text.at(0).isPrint() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false; // Backspace, arrows, Enter, Tab and shortcuts work as usual
        // A typed character replaces the selection, so the selection goes first and the filter
        // judges the text that will remain. With "123" and its "3" selected, the filter sees "12"
        // and position 2.
        if (mVouchers->hasSelectedText()) mVouchers->del();
        const QChar c = AccountMerge::filterVoucherKey(mVouchers->text(),
                                                       mVouchers->cursorPosition(), text.at(0));
        // A null character means the key is refused. Otherwise the filter's own answer is
        // inserted, which need not be the character typed.
        if (c.isNull())
            QApplication::beep();
        else
            mVouchers->insert(QString(c));
        // The character has been dealt with; letting it through would make the field insert it
        // again.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void MergeAcDialog::merge()
{
    // Looked up again because merge is public and can be called without the boxes having lost the
    // focus, when the codes would still be old or 0.
    mSourceCode = mMerge.codeByName(mSource->chosenName());
    mTargetCode = mMerge.codeByName(mTarget->chosenName());
    mVouchers->setText(AccountMerge::normaliseVoucherList(mVouchers->text()));
    // One request serves check, count and merge, so the number the user confirms belongs to the
    // same accounts and vouchers that are then moved.
    AccountMerge::Request r{mSourceCode, mTargetCode, mTarget->chosenName(),
                            mOnlyVouchers->isChecked(), mVouchers->text()};
    if (const Outcome o = AccountMerge::check(r); !o) {
        // The outcome names the field at fault; a name other than "source" puts the focus on the
        // target box.
        mPrompter.show(o);
        (o.field == QLatin1String("source") ? mSource : mTarget)->setFocus();
        return;
    }
    // Counting comes first because the question states the number of lines. The value is read only
    // after show has let the outcome pass.
    const Result<qint64> lines = mMerge.count(r);
    if (!mPrompter.show(lines.outcome())) return;
    if (!mPrompter.question(AccountMerge::question(*lines))) return;
    const Result<qint64> moved = mMerge.merge(r);
    if (!mPrompter.show(moved.outcome())) return;
    mResult->setText(AccountMerge::resultText(*moved));
}

QString MergeAcDialog::resultText() const
{
    return mResult->text();
}

} // namespace vorlanta
