#include "game/game_failures.h"

#include "game/play_context.h"
#include "machine/machine.h"
#include "shell/printer_switch.h"

namespace lexipond {

void InstallGameFailureTaker(PlayContext& play) {
  // Out of paper or a fault is a printer that is not ready as much as a
  // time-out: none of them costs the player the game.
  play.machine.failures.Install([taker = PrinterFailureTaker(play.machine, play.shell)](Failure failure) {
    if (failure == Failure::OutOfPaper || failure == Failure::DeviceFault) failure = Failure::DeviceTimeout;
    return taker(failure);
  });
}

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
  return false;
}

void InstallPlayerDoneFailureTaker(PlayContext& play) {
  play.machine.failures.Install(PassedOverAfterThePlayer);
}

}  // namespace lexipond
