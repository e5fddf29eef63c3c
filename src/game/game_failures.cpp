/*
 * Decides which machine failures a game survives. Each installer hands machine.failures a taker,
 * whose true answer means the failure is dealt with and the game carries on.
 */
#include "game/game_failures.h"

#include "game/play_context.h"
#include "machine/machine.h"
#include "shell/printer_switch.h"

namespace lexipond {

void InstallGameFailureTaker(PlayContext& play) {
  play.machine.failures.Install(PrinterNotReadyTaker(play.machine, play.shell));
}

// There is no default case, so a compiler that checks enum switches can point out a Failure value
// not yet sorted into either group.
bool PassedOverAfterThePlayer(Failure failure) {
  switch (failure) {
    case Failure::DeviceTimeout:
    case Failure::DeviceFault:
    case Failure::OutOfPaper:
    case Failure::IllegalFunctionCall:
    case Failure::BadFileNumber:
    case Failure::FileNotFound:
    case Failure::BadFileMode:
    case Failure::DeviceIOError:
    case Failure::InputPastEnd:
    case Failure::BadRecordNumber:
    case Failure::BadFileName:
    case Failure::TooManyFiles:
    case Failure::DiskNotReady:
      return true;
    // Writing (the history file), arithmetic and memory: the program ends.
    case Failure::DiskFull:
    case Failure::DiskWriteProtect:
    case Failure::Overflow:
    case Failure::SubscriptOutOfRange:
    case Failure::OutOfStringSpace:
      return false;
  }
  // Reached only by a value without a case above; it is not passed over.
  return false;
}

void InstallPlayerDoneFailureTaker(PlayContext& play) {
  // A plain function is enough here, as the answer depends on the failure alone.
  play.machine.failures.Install(PassedOverAfterThePlayer);
}

}  // namespace lexipond
