#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace vorlanta {
class Book;
}

namespace vorlanta::cli {

// What every command receives: its own arguments (after the command name), the data folder
// option and the two output streams.
struct Context
{
    QStringList args;
    QString dataOption; // value of --data, empty when not given
    QTextStream &out;
    QTextStream &err;

    QString dataRoot() const;
};

enum Exit { Ok = 0, Failed = 1, BadArguments = 2 };

// Prints "vorlanta-cli: <message>" and a hint to standard error; returns BadArguments.
int usageError(Context &ctx, const QString &message, const QString &usage = {});
// Prints the message to standard error; returns Failed.
int failure(Context &ctx, const QString &message);
bool wantsHelp(const QStringList &args);

// Pulls "--name VALUE" out of args; returns false with a usage error printed when the value
// is missing. *present says whether the option was there.
bool takeOption(Context &ctx, QStringList &args, const QString &name, QString *value,
                bool *present = nullptr);
bool takeFlag(QStringList &args, const QString &name);
// Pulls "--name DATE" out of args and reads it strictly as a BS date (stored form in *date);
// false with a usage error naming the option when the value is missing or not a date.
bool takeDateOption(Context &ctx, QStringList &args, const QString &name, QString *date,
                    bool *present = nullptr);

// Opens the book of company `eName` and fiscal year `year` in the data folder as the desktop
// does on selection: schema upgrade and default chart. Prints the reason and returns false
// when it cannot.
bool openBook(Context &ctx, const QString &eName, const QString &year, Book &book);

// Command groups, one file each.
int runInit(Context &ctx);
int runLegacy(Context &ctx);
int runCalendar(Context &ctx);
int runWords(Context &ctx);
int runCompany(Context &ctx);
int runYear(Context &ctx);
int runChart(Context &ctx);
int runImport(Context &ctx);
int runDemo(Context &ctx);
int runReport(Context &ctx);
int runCheck(Context &ctx);
int runServiceAccount(Context &ctx);
// admincommands.cpp
int runBranch(Context &ctx);
int runList(Context &ctx);
int runOption(Context &ctx);
// maintenancecommands.cpp
int runCompact(Context &ctx);
int runQuery(Context &ctx);
// yearendcommand.cpp
int runYearEnd(Context &ctx);

} // namespace vorlanta::cli
