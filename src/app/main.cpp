#include "session/logindialog.h"
#include "session/mainwindow.h"
#include "widgets/appearance.h"
#include "widgets/entrybehaviour.h"

#include "session/appsettings.h"
#include "session/datafolder.h"
#include "session/session.h"
#include "vorlantaversion.h"

#include "session/heaptuning.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The icon lives in the desktop library, whose resources are not linked in by themselves.
    Q_INIT_RESOURCE(icons);
    QApplication::setApplicationName(QStringLiteral("vorlanta"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vorlanta"));
    QApplication::setApplicationVersion(QStringLiteral(VORLANTA_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vorlanta.png")));
    vorlanta::applyAppearance(app);
    // Open all day beside other programs: books are read through a small page cache, not
    // mapped whole into the program's memory, and freed memory goes back at once.
    vorlanta::holdMemoryAsDesktop();
    app.installEventFilter(new vorlanta::EntryBehaviour(&app));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vorlanta bookkeeping"));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Data folder."),
                                  QStringLiteral("DIR"));
    parser.addOption(dataOption);
    parser.process(app);

    vorlanta::Session session(vorlanta::DataFolder::resolve(parser.value(dataOption)));
    if (const vorlanta::Outcome made = session.folder.initialise(); !made) {
        QMessageBox::critical(nullptr, QStringLiteral("Vorlanta"), made.message);
        return 1;
    }
    QString error;
    vorlanta::AppSettings settings(session.folder.root());

    {
        vorlanta::LoginDialog login(session, settings);
        if (!login.isReady(&error)) {
            QMessageBox::critical(nullptr, QStringLiteral("Vorlanta"), error);
            return 1;
        }
        if (login.exec() != QDialog::Accepted)
            return 0;
    }

    vorlanta::MainWindow window(session, settings);
    if (!window.chooseBook())
        return 0;
    window.openBook();
    return app.exec();
}
