#pragma once

#include "session/bookselection.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vorlanta {

class AppSettings;
class DateBox;
struct Session;

// " Selection...": company, fiscal year and working date. OK hands the choice to the session
// (the caller then makes the daily backup and opens the book); Cancel and Escape close it.
// Opened again from the panel's " Company Info." its "Company" and "Fiscal Year" buttons are
// disabled.
class SelectionDialog : public QDialog
{
    Q_OBJECT
public:
    SelectionDialog(Session &session, AppSettings &settings, QWidget *parent = nullptr);

    int exec() override;
    void done(int result) override;

public slots:
    void accept() override;

private:
    void fillCompanies();
    void chooseCompany(const QString &folder);
    void openCompanyManager();
    void openFiscalYears();
    void focusField(const QString &field);

    Session &mSession;
    AppSettings &mSettings;
    BookSelection mSelection;
    Outcome mLoad;
    QListWidget *mCompanies = nullptr;
    QComboBox *mYears = nullptr;
    DateBox *mDate = nullptr;
    QLineEdit *mSelected = nullptr;
    QPushButton *mCompanyButton = nullptr;
    QPushButton *mYearButton = nullptr;
};

} // namespace vorlanta
