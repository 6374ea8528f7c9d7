#pragma once

#include "chart/accountmerge.h"
#include "prompter.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace vorlanta {

class NamePickBox;
struct Session;

// "Merge Transaction": moves the voucher lines of one account, or only those of the listed
// vouchers, to another account.
class MergeAcDialog : public QDialog
{
    Q_OBJECT
public:
    explicit MergeAcDialog(Session &session, QWidget *parent = nullptr);

    void setPrompter(Prompter prompter) { mPrompter = std::move(prompter); }
    void merge();
    QString resultText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session &mSession;
    AccountMerge mMerge;
    Prompter mPrompter;
    NamePickBox *mSource = nullptr, *mTarget = nullptr;
    qint64 mSourceCode = 0, mTargetCode = 0;
    QCheckBox *mOnlyVouchers = nullptr;
    QLineEdit *mVouchers = nullptr;
    QLabel *mResult = nullptr;
};

} // namespace vorlanta
