#pragma once

#include <QString>

namespace vorlanta {

class Book;

// Makes sure the book carries the default chart skeleton; adds what is missing.
bool seedDefaultChart(Book &book, QString *error);

} // namespace vorlanta
