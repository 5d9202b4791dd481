// Image helpers: the program's image list (icons of one size) scaled to a
// resolution, 32-bit pictures turned into PNG images with an alpha channel
// (premultiplied colours restored), and the icon and type name of a file type
// for file lists (TIconFileAssoc).
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <QStringList>

namespace plovit::ui {

// Icons drawn at one size; SourceSize is the size its pictures were made at.
struct TImageList {
  QSize ImageSize{16, 16};
  QSize SourceSize;  // empty: not known
  QList<QIcon> Images;
};

void GetImageListSourceSize(const TImageList* list, int& w, int& h);
void SetImageListSize(TImageList* list, int w, int h);
// Width and height := MulDiv(size, m, d), from the source size when asked and known.
void ScaleImageListSize(TImageList* list, bool fromSource, int m, int d);

// A 32-bit picture as a PNG-ready image with alpha: premultiplied colours are
// divided by their alpha (rounded, halves to even); other pictures get alpha
// 0 where they show their transparent colour (when given) and 255 elsewhere.
QImage BitmapToPng(const QImage& bitmap, const QColor& transparent = QColor());

class TIconFileAssoc {
 public:
  explicit TIconFileAssoc(int formPPI);
  TImageList& Images() { return FImages; }
  const QStringList& Extensions() const { return FExtensions; }
  const QStringList& TypeNames() const { return FTypeNames; }
  void Clear();
  // Index of the file's extension; the icon is looked up the first time. -1 when none can be had.
  int AddFile(const QString& fileName);
  int AddExtension(const QString& ext) { return AddFile(ext); }
  bool GetIcon(const QString& extension, QIcon& icon) const;
  int LookUps() const { return FLookUps; }

 private:
  TImageList FImages;
  QStringList FExtensions;
  QStringList FTypeNames;
  int FLookUps = 0;
};

}  // namespace plovit::ui
