/*
 * Keeps each setting in a member that its setter overwrites and its getter returns, with no range
 * check. A surface built on this reads them when it draws, and has to move the current position
 * itself after a text, since nothing here does so. The starting values are portrait, millimetres,
 * 12 points and a solid line.
 */
#pragma once

#include "base/PrintSurface.h"

// A surface whose settings are plain stored values, kept between documents; the drawing is
// left to the surface built on it.
class StoredSettingsSurface : public PrintSurface {
public:
    void setOrientation(int orientation) override { orientation_ = orientation; }
    int orientation() const override { return orientation_; }
    void setScaleMode(int mode) override { scaleMode_ = mode; }
    // Not in PrintSurface, so it can be read only through this type or one derived from it; the
    // same holds for clip().
    int scaleMode() const { return scaleMode_; }

    void setFontName(const QString& name) override { fontName_ = name; }
    QString fontName() const override { return fontName_; }
    void setFontSize(double points) override { fontSize_ = points; }
    double fontSize() const override { return fontSize_; }
    void setFontBold(bool bold) override { fontBold_ = bold; }
    bool fontBold() const override { return fontBold_; }

    void setCurrentX(double mm) override { currentX_ = mm; }
    double currentX() const override { return currentX_; }
    void setCurrentY(double mm) override { currentY_ = mm; }
    double currentY() const override { return currentY_; }

    void setDrawStyle(int style) override { drawStyle_ = style; }
    int drawStyle() const override { return drawStyle_; }
    void setClip(std::optional<ClipBand> band) override { clip_ = band; }
    std::optional<ClipBand> clip() const { return clip_; }

    void setDocumentName(const QString& name) override { documentName_ = name; }
    QString documentName() const override { return documentName_; }

private:
    int orientation_ = 1;
    int scaleMode_ = 6;
    QString fontName_;
    double fontSize_ = 12;
    bool fontBold_ = false;
    double currentX_ = 0;
    double currentY_ = 0;
    int drawStyle_ = 0;
    // Empty cuts off nothing, which is not the same as a band whose edges are both 0.
    std::optional<ClipBand> clip_;
    QString documentName_;
};
