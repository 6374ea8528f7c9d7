#pragma once

#include "vouchers/voucherprinting.h"

#include <QWidget>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorlanta {

class DateBox;
class Frame;

// "Print Voucher": one chosen voucher in its printed form, or the register of a range of
// serial numbers, of one date or of every voucher, each in its print preview. The choices and
// what they print are VoucherPrinting's; this window binds them. Enter runs "Print Preview",
// Escape closes.
class ReportPrintDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPrintDialog(Frame &frame, QWidget *parent = nullptr);

    // Opens the window as a working child of the main window: its working set stays off
    // until the window closes.
    static ReportPrintDialog *open(Frame &frame);

    VoucherPrinting::Option option() const;
    // "Print Preview": nothing without a choice or with what the choice needs missing;
    // otherwise the preview, or the message why there is none.
    void printPreview();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void chooseOption(VoucherPrinting::Option option);
    void closeWindow();

    Frame &mFrame;
    VoucherPrinting mPrinting;
    QButtonGroup *mOptions = nullptr;
    QComboBox *mVno = nullptr;
    QLineEdit *mFrom = nullptr;
    QLineEdit *mTo = nullptr;
    DateBox *mDate = nullptr;
    QPushButton *mPreview = nullptr;
    QPushButton *mClose = nullptr;
};

} // namespace vorlanta
