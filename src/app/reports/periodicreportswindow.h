#pragma once

#include "reports/periodicstatementreport.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace vorlanta {

class ChoiceBox;
class DateBox;
class Frame;

// "Periodic Reports": a trial balance, income and expenditure statement, balance sheet or
// schedule as of an ending date, at one of the four chart levels, shown as a print preview.
class PeriodicReportsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PeriodicReportsWindow(Frame &frame, QWidget *parent = nullptr);
    static PeriodicReportsWindow *open(Frame &frame);

    // "Preview": checks the choices in order, builds the statement and opens its preview.
    void preview();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void reportTypeChanged();
    void levelChanged();
    void closeWindow();

    Frame &mFrame;
    ChoiceBox *mType = nullptr;
    ChoiceBox *mLevel = nullptr;
    DateBox *mEnd = nullptr;
    QLabel *mScheduleLabel = nullptr;
    ChoiceBox *mSchedule = nullptr;
    QPushButton *mPreview = nullptr;
    QPushButton *mCancel = nullptr;
};

} // namespace vorlanta
