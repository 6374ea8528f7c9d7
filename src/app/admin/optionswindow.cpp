/*
 * Shows the book's six options as check boxes and writes them back on request. The constructor
 * reads the options into mRead and lays the boxes out in the order of flags(), and pressApply
 * gathers them in that same order, so a box's position is its meaning. Apply is enabled by a
 * change and disabled again after a successful write.
 */
#include "optionswindow.h"

#include "session/frame.h"
#include "session/session.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorlanta {

OptionsWindow::OptionsWindow(Session &session, QWidget *parent)
    : QWidget(parent), mSession(session), mPrompter(Prompter::boxes(this))
{
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(QStringLiteral("Options"));
    const Result<BookOptions> read = BookOptions::read(*session.book);
    if (!read) mPrompter.show(read.outcome());
    mRead = *read;
    const std::array<bool, 6> flags = mRead.flags();
    auto *layout = new QVBoxLayout(this);
    for (size_t i = 0; i < 6; ++i) {
        auto *c = new QCheckBox(BookOptions::captions()[i]);
        // Object names count from 1 while the flags count from 0, so flag 4 is Check5.
        c->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        // Set before the signal is connected: the slot uses mApply, which is not created until
        // after this loop.
        c->setChecked(flags[i]);
        connect(c, &QCheckBox::toggled, this, [this] { mApply->setEnabled(true); });
        mChecks[i] = c;
        layout->addWidget(c);
    }
    // Inventory accounting is shown but not switched here.
    mChecks[4]->setEnabled(false);
    mApply = new QPushButton(QStringLiteral("&Apply"));
    mApply->setObjectName(QStringLiteral("apply"));
    mApply->setEnabled(false);
    connect(mApply, &QPushButton::clicked, this, &OptionsWindow::pressApply);
    mClose = new QPushButton(QStringLiteral("&Close"));
    mClose->setObjectName(QStringLiteral("close"));
    connect(mClose, &QPushButton::clicked, this, [this] {
        if (auto *sub = parentWidget(); sub && sub->inherits("QMdiSubWindow"))
            sub->close();
        else
            close();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mApply);
    buttons->addWidget(mClose);
    layout->addLayout(buttons);
    resize(340, sizeHint().height());
}

OptionsWindow *OptionsWindow::open(Frame &frame)
{
    auto *w = new OptionsWindow(frame.session());
    w->setAttribute(Qt::WA_DeleteOnClose);
    frame.openChild(w, ChildRole::Working);
    w->mChecks[0]->setFocus();
    return w;
}

// Five flags come from the boxes and the inventory flag from mRead, which keeps what was read when
// the window was built. If the prompter answers false, Apply stays enabled, so the same choices
// can be sent again.
void OptionsWindow::pressApply()
{
    std::array<bool, 6> flags{};
    for (size_t i = 0; i < 6; ++i) flags[i] = mChecks[i]->isChecked();
    flags[4] = mRead.inventory; // written back as it was read
    if (!mPrompter.show(BookOptions::fromFlags(flags).apply(mSession))) return;
    mApply->setEnabled(false);
    // The button just disabled can no longer hold the focus, so it moves to Close.
    mClose->setFocus();
}

void OptionsWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Goes through the Close button, so Escape and the button share one way of closing, with
        // or without an MDI sub-window.
        mClose->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace vorlanta
