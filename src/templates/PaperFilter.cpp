#include "templates/PaperFilter.h"

#include <cmath>

namespace {

bool sized(const LabelTemplate& label, double width, double height)
{
    return std::fabs(label.paperWidthMm - width) <= 1 && std::fabs(label.paperHeightMm - height) <= 1;
}

bool isA4(const LabelTemplate& label)
{
    return label.paperId == u"A4" || sized(label, 210, 297);
}

bool isLetter(const LabelTemplate& label)
{
    return label.paperId == u"US-Letter" || sized(label, 215.9, 279.4);
}

bool isB5(const LabelTemplate& label)
{
    return label.paperId == u"B5" || sized(label, 176, 250) || sized(label, 182, 257);
}

}  // namespace

QString paperChoiceName(PaperChoice choice)
{
    switch (choice) {
    case PaperChoice::A4: return QStringLiteral("A4");
    case PaperChoice::Letter: return QStringLiteral("レター");
    case PaperChoice::B5: return QStringLiteral("B5");
    case PaperChoice::Other: return QStringLiteral("その他の用紙");
    case PaperChoice::All: break;
    }
    return QStringLiteral("すべての用紙");
}

bool onPaper(const LabelTemplate& label, PaperChoice choice)
{
    switch (choice) {
    case PaperChoice::A4: return isA4(label);
    case PaperChoice::Letter: return isLetter(label);
    case PaperChoice::B5: return isB5(label);
    case PaperChoice::Other: return !isA4(label) && !isLetter(label) && !isB5(label);
    case PaperChoice::All: break;
    }
    return true;
}
