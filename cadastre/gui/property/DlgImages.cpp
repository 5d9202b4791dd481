#include "DlgImages.h"

#include <QAbstractButton>
#include <QPushButton>

#include "FormPlace.h"
#include "IniFonts.h"
#include "PLVDataModule.h"
#include "ProcDataModule.h"

namespace plovit::cadastre::gui {

namespace {

QStringList Names(const TDlgImages::TButtons& b) {
  QStringList l;
  for (const auto& [button, name] : b) l << name;
  return l;
}

void SetPictures(const TDlgImages::TButtons& buttons, const gridmenu::TVirtualImageList& list) {
  int i = 0;
  for (const auto& [b, name] : buttons) {
    b->setIconSize(QSize(list.Width(), list.Height()));
    b->setIcon(list.Icon(i++));
  }
}

}  // namespace

TDlgImages::TDlgImages(TButtons tools, TButtons captioned) : FTools(std::move(tools)), FCaptioned(std::move(captioned)) {
  gridmenu::TDataModulePLV* dm = gridmenu::DataModulePLV();
  if (!dm) dm = gridmenu::CreateDataModulePLV();
  FToolImages = std::make_unique<gridmenu::TVirtualImageList>(&dm->ImageCollect_LT, Names(FTools));
  FCaptionedImages = std::make_unique<gridmenu::TVirtualImageList>(&dm->ImageCollect_LT, Names(FCaptioned));
  FAssoc = std::make_unique<gridmenu::TProcAssocVIL>(
      &dm->ImageCollect_LT, &dm->ImageCollect_DK,
      gridmenu::TLstVirtualImageList{FToolImages.get(), FCaptionedImages.get()});
  // The lists start at their pictures' own size, the size for 96 dpi.
  for (gridmenu::TVirtualImageList* l : {FToolImages.get(), FCaptionedImages.get()})
    if (!l->Names().isEmpty())
      if (const auto* item = dm->ImageCollect_LT.Find(l->Names().first())) l->SetSize(item->srcW, item->srcH);
}

TDlgImages::~TDlgImages() = default;

void TDlgImages::Apply(int dpi) {
  if (dpi <= 0) dpi = 96;
  FAssoc->ChangeAll(dpi);
  SetPictures(FTools, *FToolImages);
  SetPictures(FCaptioned, *FCaptionedImages);
  std::vector<QPushButton*> margins;
  for (const auto& [b, name] : FCaptioned)
    if (auto* p = qobject_cast<QPushButton*>(b)) margins.push_back(p);
  gridmenu::TProcDataModule::SetButtonImageMargin(margins, 3, 0);
  // The menus and message boxes in the window font's size, the hints in the
  // options font's, for this resolution.
  frame::IniFonts().SetScreenFontsAt(dpi);
}

}  // namespace plovit::cadastre::gui
