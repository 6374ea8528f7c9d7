#pragma once

#include <QCollator>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <numeric>

namespace vorlanta {

// Display is not storage: what a person reads of a stored text, and in which order.

// The old program stored "===" (cheque and account numbers) and "..." (names, particulars,
// schedules) where a field was left empty. They stay in the book; screens and printouts show
// an empty cell. A text of one to three "=" or "." (blanks around it aside) is such a marker;
// longer runs are rules drawn on purpose.
bool IsEmptyMarker(const QString &stored);

// The stored (legacy) form as a person reads it: Devanagari, and empty for an empty marker.
QString ShownText(const QString &stored);
// A text that is already Unicode (a caption, a code), with empty markers blanked and the old
// font's ornament shown as a bullet.
QString ShownPlain(const QString &text);

// Nepali collation of Unicode Devanagari (Latin and digits sort as a Nepali locale puts them).
// Lists are ordered by what they show, never by the stored legacy bytes, whose order means
// nothing to a reader. One collator serves one sort; building it costs more than a compare.
class NepaliCollator
{
public:
    NepaliCollator();

    int compare(const QString &a, const QString &b) const { return mCollator.compare(a, b); }
    bool operator()(const QString &a, const QString &b) const { return compare(a, b) < 0; }

    // Positions of `shown` in Nepali order; equal texts keep their given order.
    QList<int> order(const QStringList &shown) const;

    // Sorts items by the Unicode text `shownOf(item)` returns, stably.
    template <typename T, typename ShownOf>
    void sort(QList<T> &items, ShownOf shownOf) const
    {
        QStringList keys;
        keys.reserve(items.size());
        for (const T &item : items)
            keys << shownOf(item);
        const QList<int> positions = order(keys);
        QList<T> sorted;
        sorted.reserve(items.size());
        for (int p : positions)
            sorted << items.at(p);
        items = std::move(sorted);
    }

private:
    QCollator mCollator;
};

// The common case: items whose stored name is shown converted.
template <typename T, typename StoredOf>
void SortByShownName(QList<T> &items, StoredOf storedOf)
{
    NepaliCollator().sort(items, [&](const T &item) { return ShownText(storedOf(item)); });
}

} // namespace vorlanta
