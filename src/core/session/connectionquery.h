#pragma once

#include "outcome.h"

#include <QString>

namespace vorlanta {

class Book;

// Defines a saved query (a view) for the book's connection only: a temporary view, which
// hides a saved one of the same name from this connection. Reports use it instead of
// Book::redefineQuery: they write nothing to the book, so they work on a read-only book and
// while another program writes.
Outcome defineConnectionQuery(Book &book, const QString &name, const QString &select);

} // namespace vorlanta
