#pragma once

#include "chart/prompter.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QPushButton;

namespace vorlanta {

class Frame;
struct Session;

// "Branch Setting" of "Apply Branch": the registered branches in a drop-down and "OK", which
// makes the chosen one this book's branch and reopens the main window.
class ApplyBranchWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ApplyBranchWindow(Session &session, QWidget *parent = nullptr);
    static ApplyBranchWindow *open(Frame &frame);

    void setPrompter(Prompter prompter) { mPrompter = std::move(prompter); }
    // Runs after a branch was applied (the main window's reload).
    void setOnApplied(std::function<void()> f) { mOnApplied = std::move(f); }
    QComboBox *branches() const { return mBranches; }
    void pressOk();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Session &mSession;
    Prompter mPrompter;
    std::function<void()> mOnApplied;
    QComboBox *mBranches = nullptr;
    QPushButton *mOk = nullptr;
};

} // namespace vorlanta
