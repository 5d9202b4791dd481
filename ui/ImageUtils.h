// Image helpers: the program's image list (icons of one size) scaled to a
// resolution, copied, made disabled or inverted, and drawn into 32-bit
// pictures; pictures turned into PNG images with an alpha channel
// (premultiplied colours restored, a transparent colour made clear), PNG
// files made transparent for a colour; and the icon and type name of a file
// type for file lists, edit buttons and tool buttons (TIconFileAssoc).
#pragma once

#include "PngAlpha.h"

#include <QIcon>
#include <QImage>
#include <QList>
#include <QSize>
#include <QStringList>

class QAbstractButton;
class QAction;
class QLabel;
class QLineEdit;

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

// BitmapToPng and PngToAlphaPng live in common/gui (PngAlpha), below the
// documents that place pictures; they are named here for the kit's callers.
using plovit::BitmapToPng;
using plovit::PngToAlphaPng;

// The image as a 32-bit picture of the list's image size that keeps its
// alpha values; a null image for no list or an index outside it.
QImage GetImageListBitmap32(const TImageList* list, int index);
inline QImage GetVirtualImageBitmap32(const TImageList* list, int index) { return GetImageListBitmap32(list, index); }
// The target takes the source's size, then its images.
void AssignVirtualImageList(const TImageList* source, TImageList* target);
// The target becomes the disabled look of the source: every image greyed
// (when asked) and its alpha scaled by opacity (0-255).
void MakeDisabledImageList(const TImageList* source, TImageList* target, bool grayscale, int opacity);
// Source images fromIndex..index (all for -1) drawn at (x, y) into pictures
// of the target's size; each replaces target image `index` when that is an
// index of the target, else it is appended.
void CopyVirtualImagesToImageList(const TImageList* source, TImageList* target, int x, int y, int fromIndex,
                                  int index);
// The target is emptied and gets every source image with its colours
// inverted (where not fully transparent).
void CopyImageListInverted(const TImageList* source, TImageList* target);
// The image control takes the list's image size and shows image `index`.
void DrawImageListIconToImage(const TImageList* list, int index, QLabel* image);

// Bits per pixel of a PNG colour type and bit depth (0 for an unknown type).
int PngBitsPerPixel(int colorType, int bitDepth);
// A PNG file other than 8-bit RGB with alpha is rewritten with `colour`
// transparent. False when the file is missing, no PNG, or cannot be written.
bool MakePngTransparent(const QString& fileName, const QColor& colour);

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

// The icon of the file (or, without a file name, of the extension) appended
// to the list; the list is emptied first when asked or when its image size
// differs. False when no icon could be had.
bool LoadFileIconToImageList(const QString& fileName, const QString& ext, bool clearFirst, int formPPI,
                             TImageList* list);
// The right button of a buttoned edit shows the icon of an existing file and
// is hidden otherwise; `images` is the edit's image list.
void SetEditFileIcon(const QString& fileName, QLineEdit* edit, QAction* rightButton, TImageList* images);
// A tool button shows the icon of the file type (its visibility unchanged).
void SetSpeedButtonFileIcon(const QString& fileName, QAbstractButton* button, TImageList* images, int ppi);

}  // namespace plovit::ui
