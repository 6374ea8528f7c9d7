#pragma once

#include "reports/reporthandoff.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;

namespace vorlanta {

class DateBox;
class Frame;
class NepaliLineEdit;

// "Ledger Statement": accounts picked from the sub-ledgers into a list, printed one after
// another with a grand total, or handed to a spreadsheet.
class GroupStatementWindow : public QWidget
{
    Q_OBJECT
public:
    explicit GroupStatementWindow(Frame &frame, QWidget *parent = nullptr);

    static GroupStatementWindow *open(Frame &frame);

    QComboBox *groupList() const { return mGroup; }
    QListWidget *sourceList() const { return mSource; }
    QListWidget *selectedList() const { return mSelected; }
    QCheckBox *periodOnlyBox() const { return mPeriodOnly; }
    DateBox *fromBox() const { return mFrom; }
    DateBox *toBox() const { return mTo; }
    // How "Send to Excel" opens the spreadsheet it writes (tests replace it).
    void setSpreadsheetOpener(ReportHandOff::Opener opener) { mOpener = std::move(opener); }

    // Commands.
    void reloadSource();
    void addOne();    // ">"
    void addAll();    // ">>"
    void removeOne(); // "<"
    void removeAll(); // "<<"
    void preview();
    void sendToExcel();

private:
    bool build(bool spreadsheet, class ReportTable *out);
    void updateButtons();

    Frame &mFrame;
    QComboBox *mGroup = nullptr;
    NepaliLineEdit *mSearch = nullptr;
    QListWidget *mSource = nullptr;
    QListWidget *mSelected = nullptr;
    QPushButton *mAdd = nullptr;
    QPushButton *mRemove = nullptr;
    DateBox *mFrom = nullptr;
    DateBox *mTo = nullptr;
    QCheckBox *mPeriodOnly = nullptr;
    ReportHandOff::Opener mOpener = ReportHandOff::defaultOpener();
};

} // namespace vorlanta
