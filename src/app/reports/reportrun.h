#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace vorlanta {

// While a report is built: the busy pointer, and the main window's caption free for progress.
// Both are restored however the run ends (a report, a message or an error).
class ReportRun
{
public:
    explicit ReportRun(QWidget *mainWindow)
        : mMain(mainWindow), mCaption(mainWindow ? mainWindow->windowTitle() : QString())
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~ReportRun()
    {
        QApplication::restoreOverrideCursor();
        if (mMain) mMain->setWindowTitle(mCaption);
    }
    ReportRun(const ReportRun &) = delete;
    ReportRun &operator=(const ReportRun &) = delete;

    // "Query Running: (42%) name" in the main window's caption.
    void progress(double share, const QString &name)
    {
        if (!mMain) return;
        mMain->setWindowTitle(QStringLiteral("Query Running: (%1%) %2")
                                  .arg(qRound(share * 100))
                                  .arg(name));
    }

private:
    QPointer<QWidget> mMain;
    QString mCaption;
};

} // namespace vorlanta
