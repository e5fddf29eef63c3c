/*
 * Turns failure codes into message text and decides whether a failure ends the program. Report
 * offers the failure to the installed taker first; if there is none, or it declines, a
 * ProgramEnded carrying the message is thrown.
 */
#include "machine/failures.h"

namespace lexipond {

const char* FailureMessage(Failure failure) {
  // Without a default case, a compiler that checks enum switches can point out an enumerator added
  // without a message.
  switch (failure) {
    case Failure::IllegalFunctionCall:
      return "Illegal function call";
    case Failure::Overflow:
      return "Overflow";
    case Failure::SubscriptOutOfRange:
      return "Subscript out of range";
    case Failure::OutOfStringSpace:
      return "Out of string space";
    case Failure::DeviceTimeout:
      return "Device Timeout";
    case Failure::DeviceFault:
      return "Device Fault";
    case Failure::OutOfPaper:
      return "Out of Paper";
    case Failure::BadFileNumber:
      return "Bad file number";
    case Failure::FileNotFound:
      return "File not found";
    case Failure::BadFileMode:
      return "Bad file mode";
    case Failure::DeviceIOError:
      return "Device I/O Error";
    case Failure::DiskFull:
      return "Disk full";
    case Failure::InputPastEnd:
      return "Input past end";
    case Failure::BadRecordNumber:
      return "Bad record number";
    case Failure::BadFileName:
      return "Bad file name";
    case Failure::TooManyFiles:
      return "Too many files";
    case Failure::DiskWriteProtect:
      return "Disk Write Protect";
    case Failure::DiskNotReady:
      return "Disk not Ready";
  }
  // Reached for a value that matches none of the cases.
  return "Unprintable error";
}

std::string EndMessage(Failure failure, const std::string& detail) {
  std::string message = FailureMessage(failure);
  if (!detail.empty()) message += ": " + detail;
  return message;
}

void Failures::Report(Failure failure, const std::string& detail) {
  // A taker that returns true makes Report return normally, so callers must be ready to carry on
  // after the call. The taker is given the failure but not the detail.
  if (taker_ && taker_(failure)) return;
  throw ProgramEnded(EndMessage(failure, detail));
}

}  // namespace lexipond
