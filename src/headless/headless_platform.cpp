/*
 * Plays a script of keys, clock steps and actions to the program: the builder calls append steps,
 * and polls, waits and sleeps use them up. A clock step moves the time only when one of these
 * takes it. now_ holds local time as if it were UTC seconds since 1970, so whole multiples of
 * 86400 are local midnights.
 */
#include "headless/headless_platform.h"

#include <cmath>
#include <ctime>

#include "machine/keys.h"

namespace lexipond {

HeadlessPlatform::HeadlessPlatform(int year, int month, int day, int hour, int minute, double second) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  now_ = static_cast<double>(timegm(&parts));
  // SetTime keeps the day found in now_, so the date has to be stored first.
  SetTime(hour, minute, second);
}

void HeadlessPlatform::SetTime(int hour, int minute, double second) {
  now_ = std::floor(now_ / 86400.0) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
}

void HeadlessPlatform::SetDate(int year, int month, int day) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  // Midnight of the new date plus the seconds since the old midnight, for instance 36000 at 10:00.
  now_ = static_cast<double>(timegm(&parts)) + (now_ - std::floor(now_ / 86400.0) * 86400.0);
}

HeadlessPlatform& HeadlessPlatform::Key(lexipond::Key key) {
  script_.push_back(KeyStep{key});
  return *this;
}

HeadlessPlatform& HeadlessPlatform::Keys(std::string_view keys) {
  for (char ch : keys) Key(lexipond::Key(ch));
  return *this;
}

HeadlessPlatform& HeadlessPlatform::Extended(int scanCode) { return Key(lexipond::Key::Extended(scanCode)); }

HeadlessPlatform& HeadlessPlatform::Advance(double seconds) {
  script_.push_back(ClockStep{seconds});
  return *this;
}

HeadlessPlatform& HeadlessPlatform::Then(std::function<void()> action) {
  script_.push_back(ActionStep{std::move(action)});
  return *this;
}

void HeadlessPlatform::Present(const ScreenModel& /*screen*/, bool /*now*/) {}

void HeadlessPlatform::RunLeadingActions() {
  while (!script_.empty() && std::holds_alternative<ActionStep>(script_.front())) {
    // The action leaves the script before it runs, so one that polls or waits does not meet itself
    // again at the front.
    auto action = std::move(std::get<ActionStep>(script_.front()).action);
    script_.pop_front();
    action();
  }
}

// A poll takes a waiting key; time passes between polls, one clock step each.
// With the script done (a benchmark's search) a poll is one test.
std::optional<Key> HeadlessPlatform::PollKey() {
  if (script_.empty()) return std::nullopt;
  return PollScript();
}

std::optional<Key> HeadlessPlatform::PollScript() {
  RunLeadingActions();
  if (script_.empty()) return std::nullopt;
  if (auto* key = std::get_if<KeyStep>(&script_.front())) {
    const lexipond::Key taken = key->key;
    script_.pop_front();
    return taken;
  }
  // A clock step uses up the whole poll: with Advance(1) before a key, the first poll moves the
  // clocks and returns nothing, and the second returns the key.
  if (auto* step = std::get_if<ClockStep>(&script_.front())) {
    Elapse(step->seconds);
    script_.pop_front();
  }
  return std::nullopt;
}

void HeadlessPlatform::AwaitKey(std::optional<double> deadline) {
  RunLeadingActions();
  while (true) {
    if (script_.empty()) throw ScriptExhausted();
    // The key stays in the script for the next poll to take.
    if (std::holds_alternative<KeyStep>(script_.front())) return;
    if (auto* step = std::get_if<ClockStep>(&script_.front())) {
      Elapse(step->seconds);
      script_.pop_front();
      // The deadline is tested only after a clock step, so even one already past uses up a step
      // unless a key stands first.
      if (deadline && now_ >= *deadline) return;
    }
    RunLeadingActions();
  }
}

// Keys pressed while the program sleeps stay waiting: the next clock step
// is taken from wherever it stands in the script.
void HeadlessPlatform::SleepUntil(double deadline) {
  RunLeadingActions();
  while (now_ < deadline) {
    auto step = script_.begin();
    while (step != script_.end() && !std::holds_alternative<ClockStep>(*step)) ++step;
    if (step == script_.end()) throw ScriptExhausted();
    Elapse(std::get<ClockStep>(*step).seconds);
    // Only the clock step goes. Keys and actions ahead of it keep their order for later polls and
    // waits.
    script_.erase(step);
  }
}

PrinterStatus HeadlessPlatform::SendToPrinter(std::string_view bytes) {
  // The hook runs before the status is read, so a status it sets decides this very send.
  if (onPrinterSend_) onPrinterSend_();
  if (printerStatus_ == PrinterStatus::Ready) printerOutput_.append(bytes);
  return printerStatus_;
}

}  // namespace lexipond
