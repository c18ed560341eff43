/*
 * Draws text blocks onto a white RGB image with QPainter, then flattens the image to one grey byte
 * per pixel, row by row. Each block sets its own size, weight and pen grey. Its lines step down by
 * pitch from the first baseline.
 */
#include "RenderPage.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

std::vector<std::uint8_t> RenderGreyPage(const std::vector<TextBlock>& blocks, const QString& family, int width,
                                         int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        for (const TextBlock& block : blocks) {
            QFont font(family);
            font.setPixelSize(block.pixelSize);
            font.setBold(block.bold);
            font.setStyleStrategy(QFont::PreferAntialias);
            font.setHintingPreference(QFont::PreferNoHinting);
            painter.setFont(font);
            painter.setPen(QColor(block.grey, block.grey, block.grey));
            int baseline = block.firstBaseline;
            for (const std::string& line : block.lines) {
                painter.drawText(block.left, baseline, QString::fromStdString(line));
                baseline += block.pitch;
            }
        }
    }

    std::vector<std::uint8_t> grey;
    // The product is taken in size_t so that a large page does not overflow int.
    grey.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Format_RGB32 rows are QRgb words. qGray weights red, green and blue so that equal
        // channels keep their level: a pen of grey 170 reads back as 170.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            grey.push_back(static_cast<std::uint8_t>(qGray(row[x])));
    }
    return grey;
}
