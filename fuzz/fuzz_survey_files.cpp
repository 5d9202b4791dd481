// The measurement files of a survey job: the program's own file and the raw
// job files of the eight instrument families, each followed by a
// calculation over what was read.
#include "FuzzKit.h"
#include "Mas.h"

using namespace plovit::survey;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plovit::fuzz::FuzzSetUp();
  const size_t k = plovit::fuzz::FuzzPick(data, size, 9);
  static const char* const kNames[] = {"j.txt", "j.dat", "j.rec", "j.gsi", "j.gdm", "j.sdr", "j.gts", "j.raw", "j.dc1"};
  const QString path = plovit::fuzz::FuzzFile(data, size, QString::fromLatin1(kNames[k]));
  TMas m;
  m.FPuneErr = true;
  m.FCodIdStVz = CodIdStnAndVizRec{"ST", "0", "", "V", "1", ""};
  if (m.LoadFromFile(path, TTipFisMas(k))) {
    m.CalcRad();
    double om = 0;
    for (int s = 0; s < m.CountStns(); ++s) m.GetOmedForGrid(s, om);
    m.RenumPtRad(1);
  }
  return 0;
}
