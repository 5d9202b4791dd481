#include "PostInstall.h"

#include <QFileInfo>

#include "FisSel.h"
#include "LispText.h"

namespace plovit::install {

QString LispString(const QString& value) { return plovit::LispString(value); }

bool AddSetqLineToLsp(const QString& value, const QString& name, const QString& lspFile) {
  if (!QFileInfo(lspFile).isFile() || QFileInfo(lspFile).size() == 0) return false;
  return AddSetqLineToLspFile(value, name, lspFile);
}

}  // namespace plovit::install
