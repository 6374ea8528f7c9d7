#pragma once

#include "reports/trialdetailsreport.h"

#include <QWidget>

class QButtonGroup;
class QPushButton;

namespace vorlanta {

class DateBox;
class Frame;

// "Trial Details": the detailed trial balance of the whole book, up to a date or of a period,
// shown as a print preview.
class TrialDetailsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TrialDetailsWindow(Frame &frame, QWidget *parent = nullptr);
    static TrialDetailsWindow *open(Frame &frame);

    void preview();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void chooseScope(TrialDetailsReport::Scope scope);
    void closeWindow();

    Frame &mFrame;
    QButtonGroup *mScope = nullptr;
    DateBox *mBeginning = nullptr;
    DateBox *mEnding = nullptr;
    QPushButton *mPreview = nullptr;
    QPushButton *mCancel = nullptr;
};

} // namespace vorlanta
