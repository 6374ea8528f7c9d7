#include "defaultchart.h"

#include "session/book.h"

namespace vorlanta {

bool seedDefaultChart(Book &book, QString *error)
{
    // Placeholder until the default chart lands.
    Q_UNUSED(book);
    Q_UNUSED(error);
    return true;
}

} // namespace vorlanta
