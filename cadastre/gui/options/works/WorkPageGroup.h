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
#include <QStringList>
#include <QWidget>

#include <utility>
#include <vector>

#include "OptBind.h"
#include "OptPageKit.h"

namespace plovit::cadastre::gui {

// The skeleton of a group of work pages (the multiple-cadastre, sector and
// UAT groups): its pages by their keys, in the dialog's order; its controls
// kept by name while it lives (RegisterControls once built).
class TWorkPageGroup : public QWidget {
 public:
  TWorkPageGroup(QWidget* parent, QStringList keys)
      : QWidget(parent), keys_(std::move(keys)), pages_(size_t(keys_.size()), nullptr) {}
  ~TWorkPageGroup() override { ForgetControls(this); }
  // The keys of the group's pages (a key may have no page of its own: the
  // node that only groups the pages below it).
  const QStringList& Keys() const { return keys_; }
  // The page of a key (nullptr for a key not the group's, and for a key the
  // group keeps without controls); the dialog places it.
  QWidget* Page(const QString& key) const {
    const qsizetype i = keys_.indexOf(key);
    return i < 0 ? nullptr : pages_[size_t(i)];
  }

 protected:
  QWidget*& PageSlot(const char* key) { return pages_[size_t(keys_.indexOf(QLatin1String(key)))]; }

 private:
  QStringList keys_;
  std::vector<QWidget*> pages_;
};

}  // namespace plovit::cadastre::gui
