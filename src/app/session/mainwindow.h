#pragma once

#include <QMainWindow>

namespace vorlanta {

struct Session;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(Session &session, QWidget *parent = nullptr);

private:
    Session &mSession;
};

} // namespace vorlanta
