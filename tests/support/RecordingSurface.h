#pragma once

#include "base/StoredSettingsSurface.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One call on the recording surface, with the surface's settings at the time.
struct SurfaceCall {
    enum class Kind { OpenDoc, Text, Measure, Line, NewPage, EndDoc, KillDoc };
    Kind kind = Kind::Text;
    QString text;          // Text and Measure; OpenDoc: the document's name
    bool endLine = false;  // Text
    double x = 0;          // Text: top-left corner; Line: start
    double y = 0;
    double x2 = 0;         // Line: end
    double y2 = 0;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    int orientation = 0;   // orientation of the open document (at OpenDoc: the one it took)
    int scaleMode = 0;
    int drawStyle = 0;
    std::optional<ClipBand> clip;  // the band outside which the call is cut off
    int document = -1;     // index of the document the call belongs to, -1 when none is open
    int page = 0;          // page of that document, from 0 (NewPage: the page it starts)
};

// A surface that draws nothing and keeps every call; tests set the text width and the line
// height so that layouts meet exact sizes.
class RecordingSurface : public StoredSettingsSurface {
public:
    // Width in mm of a text at a size; by default half an em per character.
    std::function<double(const QString& text, double pointSize)> textWidth;
    // Line height in mm at a size; by default 1.25 times the size.
    std::function<double(double pointSize)> lineHeight;

    std::vector<SurfaceCall> calls;
    // The printer the surface stands for: its queue (empty: the PDF files) and its page.
    QString queue;
    bool delivers = true;
    std::optional<PrintPage> givenPage;
    std::optional<PrintPage> givenLandscapePage;  // when it differs from givenPage

    RecordingSurface();

    std::vector<SurfaceCall> ofKind(SurfaceCall::Kind kind) const;
    // Texts printed, the leading spaces that open documents included.
    std::vector<SurfaceCall> texts() const { return ofKind(SurfaceCall::Kind::Text); }
    // The first text printed that equals text, or nullptr.
    const SurfaceCall* findText(const QString& text) const;
    bool documentOpen() const { return openDocument_ >= 0; }
    int documentsOpened() const { return documentsOpened_; }

    void PrintText(const QString& text, bool endLine) override;
    double TextWidth(const QString& text) override;
    double LineHeight() override { return lineHeight(fontSize()); }
    void Line(double x1, double y1, double x2, double y2) override;
    // True for a document drawn on, while delivers says the printer takes it.
    bool EndDoc() override;
    void KillDoc() override;
    void NewPage() override;
    PrintPage page() override;
    QString queueName() const override { return queue; }

private:
    SurfaceCall call(SurfaceCall::Kind kind) const;
    void openIfNone();

    int documentOrientation_ = 0;
    int openDocument_ = -1;
    int documentsOpened_ = 0;
    int page_ = 0;
};
