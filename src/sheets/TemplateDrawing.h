#pragma once

#include "templates/LabelTemplate.h"

#include <QRectF>

class QPainter;

// Draws the template's paper with its labels on it to scale, as large as the area holds
// and centred in it. A paper of unknown size is drawn as large as the labels need.
void drawTemplateSheet(QPainter& painter, const QRectF& area, const LabelTemplate& label);

// The paper's rectangle in the area, in the painter's units; empty when nothing is drawn.
QRectF templatePaperRect(const QRectF& area, const LabelTemplate& label);
// The rectangle of the label in that column and row.
QRectF templateLabelRect(const QRectF& area, const LabelTemplate& label, int column, int row);
