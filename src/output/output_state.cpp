// output_state.cpp — the one output state of the program. A reset drops an open stream
// without keeping anything of it (tests start from a clean program).
#include "output/output.h"
#include "platform/state_registry.h"

namespace output {

namespace {
OutputState gOutput;
const bool kRegistered = platform::registerReset([] { gOutput = OutputState{}; });
}  // namespace

OutputState& outputState() { return gOutput; }

bool outputOpen() { return gOutput.open; }
bool bookMode() { return gOutput.bookMode; }
void setBookMode(bool on) { gOutput.bookMode = on; }
int outputTarget() { return gOutput.target; }
void setOutputTarget(int target) { gOutput.target = target; }
bool outputFailed() { return gOutput.stream.failed(); }

}  // namespace output
