// The program's image collections (vector shapes drawn at any size, one
// collection for the light style and one for the dark) and the lists of
// images bound to a collection by name at one size.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace plovit::gridmenu {

class TImageCollection {
 public:
  using Painter = std::function<void(class QPainter&, double size, const QColor& fg, const QColor& accent)>;
  struct Item {
    Painter paint;
    int srcW = 16, srcH = 16;  // the size of the first source image
  };
  TImageCollection(bool dark) : FDark(dark) {}
  void Add(const QString& name, Painter paint, int srcW = 16, int srcH = 16);
  bool Has(const QString& name) const { return FItems.count(name) != 0; }
  const Item* Find(const QString& name) const;
  QPixmap Render(const QString& name, int w, int h, qreal dpr = 1.0, bool disabled = false) const;
  bool Dark() const { return FDark; }
  int Count() const { return int(FItems.size()); }

 private:
  bool FDark;
  std::map<QString, Item> FItems;
};

// A list of images bound by name to a collection, at one size.
class TVirtualImageList {
 public:
  TVirtualImageList(TImageCollection* collection, QStringList names, bool disabled = false)
      : FCollection(collection), FNames(std::move(names)), FDisabled(disabled) {}
  TImageCollection* Collection() const { return FCollection; }
  void SetCollection(TImageCollection* c) { FCollection = c; }  // items stay bound by name
  const QStringList& Names() const { return FNames; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetSize(int w, int h) { FWidth = w; FHeight = h; }
  QPixmap Pixmap(int index, qreal dpr = 1.0) const;
  QIcon Icon(int index) const;

 private:
  TImageCollection* FCollection;
  QStringList FNames;
  bool FDisabled;
  int FWidth = 16, FHeight = 16;
};
using TLstVirtualImageList = std::vector<TVirtualImageList*>;

}  // namespace plovit::gridmenu
