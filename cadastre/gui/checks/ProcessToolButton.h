// An editor's check button as the process button of its long runs: its
// caption and image follow the run, its drop-down menu is taken away while
// the run lasts (the button is then its Stop) and given back at the end.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>

#include "MsgListSC.h"

namespace plovit::cadastre::gui {

class TProcessToolButton : public sc::TProcessButtonSC {
 public:
  // image: how the button shows an image index (0 ready, 1 running), when
  // it shows one; the index is kept as the button's "ImageIndex" property.
  TProcessToolButton(QToolButton* button, QMenu* menu, std::function<void(int)> image = {})
      : FButton(button), FMenu(menu), FImage(std::move(image)) {}
  void SetImageIndex(int index) override {
    if (!FButton) return;
    FButton->setProperty("ImageIndex", index);
    if (FImage) FImage(index);
  }
  void SetCaption(const QString& caption) override {
    if (FButton) FButton->setText(caption);
  }
  void SetDropDown(bool dropDown) override {
    if (!FButton) return;
    FButton->setMenu(dropDown ? FMenu.data() : nullptr);
    FButton->setPopupMode(dropDown ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
  }
  void SetEnabled(bool enabled) override {
    if (FButton) FButton->setEnabled(enabled);
  }
  void KeepWidth(int width) override {
    if (FButton) FButton->setMinimumWidth(std::max(0, width));
  }
  int Width() const override { return FButton ? FButton->width() : 0; }

 private:
  QPointer<QToolButton> FButton;
  QPointer<QMenu> FMenu;
  std::function<void(int)> FImage;
};

}  // namespace plovit::cadastre::gui
