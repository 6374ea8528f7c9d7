#pragma once

#include "admin/listregister.h"
#include "chart/prompter.h"

#include <QWidget>
#include <memory>
#include <utility>

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vorlanta {

class Frame;
class NepaliLineEdit;
struct Session;

// "Branch Setting" (branches and counters) and "Info Setting" (units, room numbers and
// locations): a list of one register, a name box and Add/Edit/Delete/Close. Each list line
// keeps its row's code as data; the shown "000" text is never read back.
class RegisterWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Mode
    {
        Branches,
        InfoSetting
    };

    RegisterWindow(Session &session, Mode mode, QWidget *parent = nullptr);
    static RegisterWindow *open(Frame &frame, Mode mode);

    void setPrompter(Prompter prompter) { mPrompter = std::move(prompter); }
    void choose(ListRegister::Kind kind);
    ListRegister::Kind kind() const { return mRegister->kind(); }
    // Selects the line of the row with this code, as a click on it does.
    bool selectCode(qint64 sn);

    void pressAdd();
    void pressEdit();
    void pressDelete();
    void pressClose();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum class State
    {
        Browse,
        Adding,
        Editing
    };
    void reload(qint64 select = 0);
    void lineChosen();
    void setState(State state);
    std::optional<qint64> currentCode() const;
    // What the name box and tick held when adding or editing began, and whether the user lets
    // a change of them go (asked with No preselected).
    void keepTyped();
    bool mayDropTyped();

    Session &mSession;
    Mode mMode;
    std::unique_ptr<ListRegister> mRegister;
    Prompter mPrompter;
    State mState = State::Browse;
    QList<QRadioButton *> mChoices;
    QListWidget *mList = nullptr;
    NepaliLineEdit *mName = nullptr;
    QCheckBox *mHead = nullptr;
    QPushButton *mAdd = nullptr, *mEdit = nullptr, *mDelete = nullptr, *mClose = nullptr;
    bool mHeadUsable = false;
    std::pair<QString, bool> mTypedFrom;
};

} // namespace vorlanta
