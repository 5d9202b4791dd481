// The multiple-cadastre editor as the batch dialogs' tests see it: every
// current-cell move, table change and style change noted.
#pragma once

#include "PlanEditorSeams.h"

#include <QList>

#include <utility>

namespace planeditortest {

struct TEditorLog : plovit::cadastre::gui::TPlanEditor {
  QList<std::pair<int, int>> moves;
  int changed = 0, styled = 0;
  void MoveCurrentCell(int col, int row) override { moves << std::pair{col, row}; }
  void TableChanged(QWidget*) override { ++changed; }
  void StyleChanged(QWidget*) override { ++styled; }
};

}  // namespace planeditortest
