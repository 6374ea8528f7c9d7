#pragma once

#include "result.h"

#include <QString>

namespace vorlanta {

class DataFolder;

// The longest English name a company may have: the width of its box in the Company Manager,
// and well inside what any file system takes as one folder name.
inline constexpr int kMaxENameLength = 80;

// Why `eName` cannot name a company folder (one plain folder right under Data/), or an empty
// text when it can. Refused: path separators, "." and "..", a leading dot (such a folder is
// hidden and never listed), control characters and names over the limit.
QString companyNameProblem(const QString &eName);
// Why `year` cannot name a fiscal-year folder (four digits), or an empty text.
QString fiscalYearProblem(const QString &year);
// The book of a company and year; refused when either name would lead outside the company's
// folder under Data/.
Result<QString> checkedBookPath(const DataFolder &folder, const QString &eName,
                                const QString &fiscalYear);

} // namespace vorlanta
