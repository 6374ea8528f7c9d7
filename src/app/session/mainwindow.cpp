#include "mainwindow.h"

#include "session/session.h"

#include <QMdiArea>

namespace vorlanta {

MainWindow::MainWindow(Session &session, QWidget *parent) : QMainWindow(parent), mSession(session)
{
    setWindowTitle(QStringLiteral("Vorlanta"));
    setCentralWidget(new QMdiArea(this));
    resize(1024, 700);
}

} // namespace vorlanta
