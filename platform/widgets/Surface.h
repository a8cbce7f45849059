#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>

namespace platform {

// A bitmap with a canvas: the content of a picture control or an off-screen
// work picture. Drawing on an empty surface first creates a bitmap of the
// surface's size, as the game expects of its picture controls.
class Surface {
public:
    explicit Surface(int width = 0, int height = 0);

    // Draws a picture file of the game's data as the picture reader gives it
    // (readDataPicture), and keeps the pixel format of a bitmap file for
    // saving; of a control that shows only `shown` of it from the top-left
    // corner, only that part. Raises AppError naming the file and the reason.
    void load(const QString& path, QSize shown = {});
    // Draws a JPEG held in memory (a picture stored with the program).
    void loadJpeg(const QByteArray& data, const QString& name);
    // The bytes of a BMP file of the picture: 32 bits per pixel when the
    // bitmap file loaded last had 32, otherwise 24. Raises AppError on failure.
    QByteArray bmpData() const;

    bool hasPicture() const { return !image_.isNull(); }
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }
    QSize size() const { return size_; }
    // The control's size; an existing bitmap is cropped or extended (black).
    void setSize(int width, int height);

    const QImage& image() const { return image_; }
    QImage& image();
    // A picture of no file: it saves with 24 bits per pixel.
    void setImage(const QImage& image);

    // Canvas state.
    void setBrushColor(QColor c);
    void setBrushClear();
    void setPenColor(QColor c) { pen_ = c; }
    void setFontPointSize(int points);
    // Width of the type in percent of its normal width.
    void setFontStretch(int percent) { font_.setStretch(percent); }
    void setFontColor(QColor c) { fontColor_ = c; }

    // Fills (x1, y1)-(x2, y2), right and bottom exclusive, with the brush.
    void fillRect(int x1, int y1, int x2, int y2);
    // One-pixel outline with the pen; right and bottom exclusive; the inside
    // is filled only when the brush is solid.
    void rectangle(int x1, int y1, int x2, int y2);
    // Text with its cell's top-left corner at (x, y); background only with a solid brush.
    void textOut(int x, int y, const QString& text);

    // Plain source copy of `src` (x, y, w, h) to (dx, dy) here, clipped to both.
    void copyFrom(int dx, int dy, const Surface& src, int x, int y, int w, int h);
    void copyFrom(const Surface& src) { copyFrom(0, 0, src, 0, 0, src.width(), src.height()); }

    // Where pixels changed since the last call: a copy counts only the pixels
    // it changes, other drawing its whole rectangle, the bitmap itself handed
    // out for writing all of it.
    QRegion takeChanges();
    // Stamps the pixels: while it stays the same, so do they. Each change takes
    // a stamp no surface had before, so a copied surface keeps this true.
    quint64 revision() const { return revision_; }

    // The colour of the bottom-left pixel: the colour a transparent picture leaves out.
    QRgb transparentColor() const;

private:
    void ensureBitmap();
    static quint64 nextRevision();
    void changed(const QRegion& r)
    {
        changes_ += r.intersected(image_.rect());
        revision_ = nextRevision();
    }

    QImage image_;
    QSize size_;
    int bmpBitsPerPixel_ = 24;
    QColor brush_ = Qt::white;
    bool brushClear_ = false;
    QColor pen_ = Qt::black;
    QColor fontColor_ = Qt::black;
    QFont font_;
    QRegion changes_;
    quint64 revision_ = 0;
};

} // namespace platform
