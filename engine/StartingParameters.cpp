// The parameters of a first Run with the start-up texts.
#include "StartingParameters.h"

namespace veltrano {

LoopParameters StartingParameters() {
    LoopParameters p;
    p.DampFactor = 0;
    p.ContResAct = 0.5;
    p.SlaveKc = 2;
    p.SlaveResTime = 2;
    p.SlaveResRate = 0.5;
    p.SlaveSP = 50;
    p.SlaveOut = 50;
    p.SlaveDT = 0.5;
    p.SlaveL1 = 1;
    p.SlaveL2 = 0;
    p.SlaveLoad = 0;
    return p;
}

}  // namespace veltrano
