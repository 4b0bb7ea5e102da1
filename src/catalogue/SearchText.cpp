#include "catalogue/SearchText.h"

QString foldForSearch(const QString& text)
{
    // Folding can produce forms that normalise further (a folded ligature), so normalise
    // once more after it.
    return text.normalized(QString::NormalizationForm_KC)
        .toCaseFolded()
        .normalized(QString::NormalizationForm_KC);
}
