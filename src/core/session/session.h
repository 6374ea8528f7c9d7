#pragma once

#include "admin/bookoptions.h"
#include "book.h"
#include "calendar/datecheck.h"
#include "datafolder.h"
#include "handoff.h"

#include <QString>
#include <array>
#include <memory>

namespace vorlanta {

// Everything later windows take from the login, the selection and the open book. One object
// is created in main and handed to every window; tests make their own.
struct Session
{
    explicit Session(const QString &dataRoot) : folder(dataRoot) {}

    DataFolder folder;

    // Login.
    QString userName;
    bool isSuper = false;

    // Selection.
    QString companyName;   // Company.Name (stored Nepali form)
    QString companyEName;  // Company.eName, the company's folder
    QString firstHeading;  // Company.runby
    QString secondHeading; // Company.add1
    QString fiscalYear;
    QString bookFolder;
    QString workingDate = NoDateText();

    // The open book. One SQLite connection serves both the record-by-record work and the
    // grids and reports.
    std::unique_ptr<Book> book;

    bool mainWindowOpen = false;
    bool chartChecked = false;
    // Branch.sn of the book, empty when the book has no branch row.
    QString branchId;
    QString branchName;
    // The book's switches (the one row of Options), read on opening and after "Apply".
    BookOptions options;
    QString firstVoucherDate;
    QString lastVoucherDate;
    bool backupMade = false;

    // Printing: the orientation the last page setup left (layouts without a page setup of
    // their own print with it), and the preview flag that makes the "flagged" layouts hide
    // the menus; it is set by the final-statement commands and never cleared.
    bool printLandscape = false;
    bool previewFlag = false;

    // Window-to-window parameters. A voucher opened from a statement is handed to the voucher
    // window by its call, not through here.
    CallerMode callerMode = CallerMode::None;
    ReturnTo returnTo = ReturnTo::None;
    std::array<QString, 4> transferFolders;

    // Master.Bid of lines entered in this book. A book without a branch row stores and
    // compares 0, so such books still take vouchers and their reports still find them.
    int branchBid() const { return branchId.isEmpty() ? 0 : branchId.toInt(); }
};

} // namespace vorlanta
