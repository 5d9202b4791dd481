// The formless actions of the command codes that run through the coordinate
// library: TCO transforms the points of a coordinate file in place, DGE draws
// (or saves) the entities the CAD side wrote into the exchange file.
#pragma once

namespace plovit::frame { struct RunValues; }
namespace plovit::app {


// TCO: model number, reverse flag, coordinate file (values.cmdFile2), CSV
// separator, the grid-axes option (values.tcoOption), model file, epochs.
int RunTco(frame::RunValues& values);
// DGE: place name, model number, reverse flag, "save to file" flag, result
// file (values.cmdFile2), CSV separator, model file, epochs. The entities are
// read from the program's exchange file, which is emptied afterwards.
int RunDge(frame::RunValues& values);

}  // namespace plovit::app
