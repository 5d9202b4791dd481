// The update offer downloaded from the update service: read into its values,
// and every name it gives kept only when it stays inside the program folder
// (a kept name that does not is a finding).
#include <cstdlib>

#include "FrmMsgUpdate.h"
#include "FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::ui;
  plovit::fuzz::FuzzSetUp();
  plovit::update::TUpdateOffer offer;
  (void)plovit::update::ParseUpdateOffer(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), offer);
  for (const QString& name : offer.lst_del_files.split(u'\n', Qt::SkipEmptyParts))
    if (!plovit::update::UpdateNameIsConfined(name)) std::abort();
  if (!offer.chg_ini_file.isEmpty() && !plovit::update::UpdateNameIsConfined(offer.chg_ini_file)) std::abort();
  return 0;
}
