#pragma once

// A small stand-in for the main window: an MDI area that takes the child windows, and the
// session and settings of a data folder. It records whether the working set and the menus
// are on. With VORLANTA_SHOTS=DIR, shoot() saves a window as a picture there, to be looked at.

#include "reports/reportpreviewwindow.h"
#include "session/appsettings.h"
#include "session/frame.h"
#include "session/session.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace vorlanta::testing {

class TestFrame : public Frame
{
public:
    explicit TestFrame(const QString &root, QSize size = QSize(1300, 720),
                       const QString &title = QStringLiteral("Vorlanta"))
        : mSession(root), mSettings(root)
    {
        mMdi.resize(size);
        mMdi.setWindowTitle(title);
    }
    Session &session() override { return mSession; }
    AppSettings &settings() override { return mSettings; }
    QWidget *frameWidget() override { return &mMdi; }
    QMdiSubWindow *openChild(QWidget *child, ChildRole role) override
    {
        QMdiSubWindow *sub = mMdi.addSubWindow(child);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (role == ChildRole::Working) workingSetOn = false;
        if (role == ChildRole::Preview) menusShown = false;
        sub->show();
        // As the main window does: the child decides where its keys go from there.
        child->setFocus();
        return sub;
    }
    void setWorkingSetEnabled(bool on) override { workingSetOn = on; }
    void setMenuBarSetVisible(bool on) override { menusShown = on; }
    void reloadBook() override {}
    void updateChildCommands() override {}

    template <typename T> QList<T *> children() const
    {
        QList<T *> found;
        for (QMdiSubWindow *sub : mMdi.subWindowList())
            if (auto *w = qobject_cast<T *>(sub->widget())) found << w;
        return found;
    }
    ReportPreviewWindow *lastPreview() const
    {
        const auto list = children<ReportPreviewWindow>();
        return list.isEmpty() ? nullptr : list.last();
    }
    void closeAll() { mMdi.closeAllSubWindows(); }
    QMdiArea &area() { return mMdi; }

    bool workingSetOn = true;
    bool menusShown = true;

private:
    Session mSession;
    AppSettings mSettings;
    QMdiArea mMdi;
};

inline void shoot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("VORLANTA_SHOTS");
    if (dir.isEmpty()) return;
    QApplication::processEvents();
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace vorlanta::testing
