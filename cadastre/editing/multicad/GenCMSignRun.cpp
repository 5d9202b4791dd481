#include "GenCMSignRun.h"

#include <cstdio>

#include "MsgSink.h"
#include "MsgVUD.h"

namespace plovit::cadastre::editing {

bool CheckSignSettingsCM(const TPersAut& person, bool& ready) {
  ready = false;
  const QString name = person.GetNumePrenumePers(false);
  int no = -1;
  QString text;
  if (documents::CheckSignSettings(person.PersSign, name, no, text)) {
    ready = documents::SignPdfReady;
    return true;
  }
  std::fprintf(stderr, "the signing settings were refused (%d): %s\n", no, qPrintable(text));
  ShowSignErrMsg(no, text, name);
  return AskQuestionVUD(329) == mrYes;
}

TCMSignPass SignPdfsCM(documents::TPdfSign& signer, const QStringList& files, documents::TTypeDocSign kind,
                       const std::function<QString(int line, const char* romanian)>& text,
                       const std::function<void(int count)>& started, const std::function<void()>& finished) {
  TCMSignPass r;
  if (!signer.HasError()) {
    for (const QString& f : files) signer.AddPdfFile(f, kind);
    if (started) started(int(files.size()));
    r.Signed = signer.SignFiles();
    if (finished) finished();
  }
  if (signer.HasError())
    r.Error = text(8441, "Fişierele PDF nu au fost semnate toate (%1 din %2): %3")
                  .arg(r.Signed)
                  .arg(files.size())
                  .arg(signer.ErrorStr());
  return r;
}

}  // namespace plovit::cadastre::editing
