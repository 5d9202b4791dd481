// DlgImages: the pictures of a property dialog's buttons from the program's
// image collections, and what else follows the resolution itself: each list
// of buttons takes its pictures at the list's size for the resolution (the
// size of its first picture at 96 dpi, scaled), from the light or the dark
// collection by the style; the captioned buttons get their image margin (3
// pixels left); the screen's menu, message and hint fonts take the program's
// window and options font sizes for the resolution.
#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

class QAbstractButton;
class QPushButton;

namespace plovit::gridmenu {
class TVirtualImageList;
class TProcAssocVIL;
}  // namespace plovit::gridmenu

namespace plovit::cadastre::gui {

class TDlgImages {
 public:
  using TButtons = std::vector<std::pair<QAbstractButton*, QString>>;
  // tools: the row tools (their own size); captioned: buttons with a caption
  // beside the picture.
  TDlgImages(TButtons tools, TButtons captioned);
  ~TDlgImages();
  void Apply(int dpi);

 private:
  TButtons FTools, FCaptioned;
  std::unique_ptr<gridmenu::TVirtualImageList> FToolImages, FCaptionedImages;
  std::unique_ptr<gridmenu::TProcAssocVIL> FAssoc;
};

}  // namespace plovit::cadastre::gui
