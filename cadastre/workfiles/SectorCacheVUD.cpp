#include "SectorCacheVUD.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <QFileInfo>

#include "FctStr.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "WorkReadShow.h"

namespace plovit::cadastre {

namespace {

// The steps every cache takes: nothing while the same file is unchanged;
// otherwise cleared, left empty while another process holds the file, and
// marked as read only when the reader succeeds.
template <typename Cache, typename Read>
void SectorCacheLoad(Cache& c, const QString& fileName, Read&& read) {
  if (!QFileInfo(fileName).isFile()) {
    c.Clear();
    return;
  }
  const uint64_t stamp = SectorFileStamp(fileName);
  if (c.FileName == fileName && c.FileDate == stamp) return;
  c.Clear();
  if (IsFileHeld(fileName)) return;
  cadastre::TFileDocCad reader(true);
  int32_t ver = 0;
  const TReadResult r = read(reader, ver);
  cadastre::ShowWorkUnreadable(fileName, r);
  if (r) {
    c.FileName = fileName;
    c.FileDate = stamp;
  }
}

QStringList SectorCacheTitles(const QString& text) {
  TStringsArray fields, out;
  SplitCsvLine(text, u';', fields);
  for (const QString& t : fields)
    if (!t.isEmpty()) out << t;
  return out;
}

}  // namespace

uint64_t SectorFileStamp(const QString& fileName) {
  const qint64 s = FileDateOrNow(fileName).toSecsSinceEpoch();
  return s < 0 ? 0 : uint64_t(s);
}

bool WaitSectorAnswer(const std::function<bool()>& answered, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!(answered && answered())) {
    if (clock.elapsed() >= timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    QThread::msleep(std::min<qint64>(100, std::max<qint64>(0, timeoutMs - clock.elapsed())));
  }
  return true;
}

void TDataLocStrSC::LoadFromFile(const QString& fileName, bool loadStrFromPers, int32_t sirUAT) {
  SectorCacheLoad(*this, fileName, [&](cadastre::TFileDocCad& r, int32_t& ver) {
    TReadResult res = r.LoadLocStrFromSCxmlFile(fileName, loadStrFromPers, sirUAT, ver);
    if (res && !r.LstLocStr().isEmpty()) LstLocStr = r.LstLocStr();
    return res;
  });
}

void TDataTarlaleSC::LoadFromFile(const QString& fileName) {
  SectorCacheLoad(*this, fileName, [&](cadastre::TFileDocCad& r, int32_t& ver) {
    TReadResult res = r.LoadTarlaleFromSCxmlFile(fileName, ver);
    if (res && !r.LstTarlale().isEmpty()) LstTarlale = r.LstTarlale();
    return res;
  });
}

void TDataImobSC::LoadFromFile(const QString& fileName) {
  SectorCacheLoad(*this, fileName, [&](cadastre::TFileDocCad& r, int32_t& ver) {
    return r.LoadFindDataFromSCxmlFile(fileName, LstIdTer, LstTP, LstTarla, LstParc, LstPers, LstSupMas, LstLimImob,
                                       ImobCount, ver);
  });
}

int TDataImobSC::FindTP(const QString& tp) const {
  if (ImobCount == 0 || tp.isEmpty()) return -1;
  for (int i = 0; i < LstTP.size(); ++i)
    if (SectorCacheTitles(LstTP.at(i)).contains(tp)) return i;
  return -1;
}

bool TDataImobSC::FindTP(int index, const QStringList& tps) const {
  if (tps.isEmpty() || index < 0 || index >= ImobCount || index >= LstTP.size()) return false;
  for (const QString& t : SectorCacheTitles(LstTP.at(index)))
    if (tps.contains(t)) return true;
  return false;
}

}  // namespace plovit::cadastre
