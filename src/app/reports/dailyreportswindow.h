#pragma once

#include "reports/daybookreport.h"

#include <QWidget>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace vorlanta {

class DateBox;
class Frame;

// "Daily Reports": the day book of a chosen date in one of its three forms, shown in its print
// preview. The date comes from the list of dates that have voucher lines or is typed.
class DailyReportsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit DailyReportsWindow(Frame &frame, QWidget *parent = nullptr);

    DayBookReport::Form form() const;
    void setForm(DayBookReport::Form form);
    // "OK": checks the date, builds the chosen form and opens its preview. False when nothing
    // was shown (an empty or refused date, or a message).
    bool showReport();

private:
    void closeWindow();

    Frame &mFrame;
    QRadioButton *mDetails = nullptr;
    QRadioButton *mSummary = nullptr;
    QRadioButton *mCashOnly = nullptr;
    QComboBox *mDates = nullptr;
    DateBox *mDate = nullptr;
    QPushButton *mOk = nullptr;
    QPushButton *mCancel = nullptr;
};

} // namespace vorlanta
