// The multiple-cadastre table of the PAD tests, written by python3
// (pad_fixture.py, which describes its rows) and read into a row store.
#pragma once

#include "CadsimTest.h"
#include "PlovitTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace padfixture {

// The rows in a store of 16 columns (header row included); Store is a
// TMemRowStore or a store derived from it.
template <class Store>
std::unique_ptr<Store> Load(const QTemporaryDir& dir) {
  const QString tsv = dir.filePath("fixture.tsv");
  const auto r = plovit::test::Run(cadsimtest::Python(),
                                   {plovit::test::SourceDir() + "/cadastre/gui/drawing/plans/tests/pad_fixture.py", tsv});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  QFile f(tsv);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  auto t = std::make_unique<Store>(16, int(lines.size()) + 1);
  for (int i = 0; i < lines.size(); ++i) {
    const QStringList cells = lines[i].split('\t');
    for (int c = 0; c < cells.size() && c < 16; ++c) t->SetCell(c, i + 1, cells[c]);
  }
  return t;
}

}  // namespace padfixture
