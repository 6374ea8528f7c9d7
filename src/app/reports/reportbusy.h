#pragma once

#include "widgets/workprogress.h"

#include <QPointer>
#include <QWidget>

namespace vorlanta {

// The busy pointer and the main window's "Running Query" caption while a report is read; both
// are put back however the work ends, an error included.
class ReportBusy
{
public:
    explicit ReportBusy(QWidget *mainWindow, const QString &caption = {})
        : mMain(mainWindow), mSaved(mainWindow ? mainWindow->windowTitle() : QString())
    {
        if (mMain && !caption.isEmpty()) mMain->setWindowTitle(caption);
    }
    ~ReportBusy()
    {
        if (mMain) mMain->setWindowTitle(mSaved);
    }
    ReportBusy(const ReportBusy &) = delete;
    ReportBusy &operator=(const ReportBusy &) = delete;

private:
    BusyPointer mBusy;
    QPointer<QWidget> mMain;
    QString mSaved;
};

} // namespace vorlanta
