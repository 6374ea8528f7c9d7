#pragma once

#include "admin/bookoptions.h"
#include "chart/prompter.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QPushButton;

namespace vorlanta {

class Frame;
struct Session;

// "Options": the book's six switches. "Apply" stores them and hands them to the session, so
// the reports and vouchers opened afterwards follow them without a restart.
class OptionsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit OptionsWindow(Session &session, QWidget *parent = nullptr);
    static OptionsWindow *open(Frame &frame);

    void setPrompter(Prompter prompter) { mPrompter = std::move(prompter); }
    QCheckBox *check(int n) const { return mChecks.at(static_cast<size_t>(n - 1)); }
    QPushButton *applyButton() const { return mApply; }
    void pressApply();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Session &mSession;
    Prompter mPrompter;
    BookOptions mRead;
    std::array<QCheckBox *, 6> mChecks{};
    QPushButton *mApply = nullptr;
    QPushButton *mClose = nullptr;
};

} // namespace vorlanta
