// The skeleton of the groups of work pages (the multiple-cadastre, sector
// and UAT groups): each group builds its pages from the options pages' kit
// (OptPageKit.h) and ties them to its record by one binding table (OptBind.h).
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QWidget>

#include <vector>

#include "OptBind.h"
#include "OptPageKit.h"

namespace plovit::documents {

// The skeleton of a group of work pages (the multiple-cadastre, sector and
// UAT groups): its pages by their indexes, its controls kept by name while
// it lives (RegisterControls once built).
class TWorkPageGroup : public QWidget {
 public:
  TWorkPageGroup(QWidget* parent, int firstPage, int lastPage)
      : QWidget(parent), first_(firstPage), pages_(size_t(lastPage - firstPage + 1), nullptr) {}
  ~TWorkPageGroup() override { ForgetControls(this); }
  // The page of an index of the group (nullptr otherwise, and for an index
  // the group keeps without controls); the dialog places it.
  QWidget* Page(int index) const {
    return index >= first_ && index < first_ + int(pages_.size()) ? pages_[size_t(index - first_)] : nullptr;
  }

 protected:
  QWidget*& PageSlot(int index) { return pages_[size_t(index - first_)]; }

 private:
  int first_;
  std::vector<QWidget*> pages_;
};

}  // namespace plovit::documents
