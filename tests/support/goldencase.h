#pragma once

// A golden case folder below tests/: `args` holds the command line after `--data DIR` on its
// one line that is not a comment ("#"), quoted where an argument holds a space; `book` says what
// the data folder holds, one line each:
//   company: Name|runby|add1   the company's register entry (else the hand-worked books' one)
//   name.sql                   a file of tests/data run on the book of Coop, year 8182
//   anything else              one SQL statement run on that book
// The expected output is `expected.txt` for the text format, else `expected.<format>`.

#include <QString>
#include <QStringList>
#include <optional>

namespace vorlanta::test {

struct GoldenCase
{
    QStringList args;
    QStringList book;
    QString expected; // below tests/

    static std::optional<GoldenCase> read(const QString &folder, QString *error);
};

// A new data folder at root made as `book` lines say.
bool makeBook(const QString &root, const QStringList &book, QString *error);

} // namespace vorlanta::test
