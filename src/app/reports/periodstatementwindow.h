#pragma once

#include <QWidget>

namespace vorlanta {

class DateBox;
class Frame;

// "Periodic Reports": the period statement of one account between two dates, opened from the
// account balances for the account chosen there.
class PeriodStatementWindow : public QWidget
{
    Q_OBJECT
public:
    PeriodStatementWindow(Frame &frame, qint64 code, QWidget *parent = nullptr);

    static PeriodStatementWindow *open(Frame &frame, qint64 code);

    DateBox *fromBox() const { return mFrom; }
    DateBox *toBox() const { return mTo; }
    void preview();

private:
    Frame &mFrame;
    qint64 mCode;
    DateBox *mFrom = nullptr;
    DateBox *mTo = nullptr;
};

} // namespace vorlanta
