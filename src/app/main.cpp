#include "session/mainwindow.h"

#include "session/datafolder.h"
#include "session/session.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorlanta"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vorlanta"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vorlanta bookkeeping"));
    parser.addHelpOption();
    QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Data folder."),
                                  QStringLiteral("DIR"));
    parser.addOption(dataOption);
    parser.process(app);

    vorlanta::Session session(vorlanta::DataFolder::resolve(parser.value(dataOption)));
    QString error;
    if (!session.folder.initialise(&error)) {
        QMessageBox::critical(nullptr, QStringLiteral("Vorlanta"), error);
        return 1;
    }
    vorlanta::MainWindow window(session);
    window.show();
    return app.exec();
}
