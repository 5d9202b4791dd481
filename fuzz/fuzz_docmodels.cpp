// Document models and templates a user keeps or receives: the first byte
// picks the kind (RTF, HTML, text); the model is read as the writers load
// it (RTF and HTML texts decoded and stored back) and completed from named
// values into a document, as the contestation documents are.
#include "AttribTable.h"
#include "DocReplace.h"
#include "FisHtml.h"
#include "FisRtf.h"
#include "FuzzKit.h"
#include "FuzzSink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit;
  using namespace plovit::documents;
  fuzz::FuzzSetUp();
  fuzz::FuzzQuietSink();
  static const char* const kExt[] = {"rtf", "html", "txt"};
  const size_t k = fuzz::FuzzPick(data, size, 3);
  const QString model = fuzz::FuzzFile(data, size, QStringLiteral("model.") + QLatin1String(kExt[k]));
  if (k == 0) {
    TRtfWriter w;
    if (w.LoadFromFile(model)) {
      (void)RtfAnsiCodePage(w.Bytes());
      const QString text = w.GetText();
      w.SetModelText(cadastre::ReplaceNamedValues(cadastre::TContestAtribs{}, text, cadastre::dmkRtf));
    }
  } else if (k == 1) {
    THtmlWriter w;
    if (w.LoadFromFile(model)) w.SetText(cadastre::ReplaceNamedValues(cadastre::TContestAtribs{}, w.GetText(), cadastre::dmkHtml));
  }
  cadastre::TContestAtribs pairs{};
  pairs[0].Name = QStringLiteral("NR_LUCR");
  pairs[0].Value = QStringLiteral("12{b}\\<&>\" ș");
  pairs[1].Name = QStringLiteral("DATA");
  pairs[1].Value = QStringLiteral("01.03.2024\r\nlinia 2");
  const QString doc = fuzz::FuzzFolder() + QStringLiteral("/doc.") + QLatin1String(kExt[k]);
  (void)cadastre::FillModelFile(model, doc, false, pairs);
  return 0;
}
