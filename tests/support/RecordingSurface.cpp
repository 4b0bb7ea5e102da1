#include "RecordingSurface.h"

namespace {
constexpr double MmPerPoint = 25.4 / 72;
}

// At 10 points, four characters are 4 * 10 * 0.353 / 2 = 7.06 mm wide and a line is 4.41 mm high.
RecordingSurface::RecordingSurface()
    : textWidth([](const QString& text, double pointSize) {
          return double(text.size()) * pointSize * MmPerPoint / 2;
      }),
      lineHeight([](double pointSize) { return pointSize * MmPerPoint * 1.25; })
{
    // No scale mode until one is set, so tests see that the layouts set millimetres.
    setScaleMode(0);
}

std::vector<SurfaceCall> RecordingSurface::ofKind(SurfaceCall::Kind kind) const
{
    std::vector<SurfaceCall> found;
    for (const SurfaceCall& c : calls) {
        if (c.kind == kind)
            found.push_back(c);
    }
    return found;
}

// The pointer leads into calls, so it holds only until another call is recorded.
const SurfaceCall* RecordingSurface::findText(const QString& text) const
{
    for (const SurfaceCall& c : calls) {
        if (c.kind == SurfaceCall::Kind::Text && c.text == text)
            return &c;
    }
    return nullptr;
}

SurfaceCall RecordingSurface::call(SurfaceCall::Kind kind) const
{
    SurfaceCall c;
    c.kind = kind;
    c.x = currentX();
    c.y = currentY();
    c.fontName = fontName();
    c.fontSize = fontSize();
    c.bold = fontBold();
    c.orientation = documentOrientation_;
    c.scaleMode = scaleMode();
    c.drawStyle = drawStyle();
    c.clip = clip();
    c.document = openDocument_;
    c.page = page_;
    return c;
}

void RecordingSurface::openIfNone()
{
    if (openDocument_ >= 0)
        return;
    openDocument_ = documentsOpened_++;
    page_ = 0;
    documentOrientation_ = orientation();
    SurfaceCall open = call(SurfaceCall::Kind::OpenDoc);
    open.text = documentName();
    calls.push_back(open);
}

void RecordingSurface::PrintText(const QString& text, bool endLine)
{
    openIfNone();
    // Taken before the position moves, so the entry holds where the text starts.
    SurfaceCall c = call(SurfaceCall::Kind::Text);
    c.text = text;
    c.endLine = endLine;
    calls.push_back(c);
    if (endLine) {
        setCurrentX(0);
        setCurrentY(currentY() + lineHeight(fontSize()));
    } else {
        setCurrentX(currentX() + textWidth(text, fontSize()));
    }
}

double RecordingSurface::TextWidth(const QString& text)
{
    // Measuring opens no document, so this entry may have document -1.
    SurfaceCall c = call(SurfaceCall::Kind::Measure);
    c.text = text;
    calls.push_back(c);
    return textWidth(text, fontSize());
}

void RecordingSurface::Line(double x1, double y1, double x2, double y2)
{
    openIfNone();
    SurfaceCall c = call(SurfaceCall::Kind::Line);
    c.x = x1;
    c.y = y1;
    c.x2 = x2;
    c.y2 = y2;
    calls.push_back(c);
}

bool RecordingSurface::EndDoc()
{
    // Recorded before the reset, to keep the document's index and orientation. With nothing open
    // it is still logged, but the result is false.
    calls.push_back(call(SurfaceCall::Kind::EndDoc));
    const bool drawnOn = openDocument_ >= 0;
    openDocument_ = -1;
    documentOrientation_ = 0;
    return drawnOn && delivers;
}

void RecordingSurface::KillDoc()
{
    calls.push_back(call(SurfaceCall::Kind::KillDoc));
    openDocument_ = -1;
    documentOrientation_ = 0;
}

void RecordingSurface::NewPage()
{
    if (openDocument_ < 0)
        return;
    ++page_;
    calls.push_back(call(SurfaceCall::Kind::NewPage));
    setCurrentX(0);
    setCurrentY(0);
}

PrintPage RecordingSurface::page()
{
    // Goes by the present orientation setting, even while a document is open.
    if (orientation() == 2 && givenLandscapePage)
        return *givenLandscapePage;
    return givenPage ? *givenPage : StoredSettingsSurface::page();
}
