// The page's side of pelmo-web-driver: the script language, the queues and the dump of the
// desktop's driver (script.h), reached from JavaScript. Built with emscripten only: the tools'
// build adds it to the page's program, which keeps these functions exported
// (EMSCRIPTEN_KEEPALIVE). Once the module is ready the page's driver part
// (platform/web/page/driver.js) sets them on window.pelmo, strings in and out as UTF-8:
//   pelmo.parse(line, lineNo) = ccall("pelmo_parse", "string", ["string", "number"], ...)
//     the command as JSON: {"kind":"click","name":"Image9"}, {"kind":"clickat","x":1,"y":2},
//     {"kind":"key","name":"Left"}, {"kind":"answer","yes":true}, {"kind":"order",
//     "order":[...]}, {"kind":"create"}, {"kind":"dump"}, {"kind":"none"} for a blank line;
//     or {"status":2,"error":"line 3: ..."} when the line ends the script.
//   pelmo.order(numbers) = ccall("pelmo_order", "string", ["string"], ...): the next "Start"
//     draws these card numbers (space-separated, as "order" parsed them): {"status":0}; or
//     {"status":2,"error":"order: ..."} and nothing queued unless each of 1..32 comes once.
//   pelmo.answer(yes) = ccall("pelmo_answer", null, ["number"], ...): queues an answer.
//   pelmo.reply() = ccall("pelmo_reply", "string", [], []): how to answer the box now open:
//     {"yes":true} or {"yes":false} (a message or error box: {"yes":true}, its OK), or
//     {"status":3,"error":"no answer queued ..."} for a question nobody answered.
//   pelmo.dump() = ccall("pelmo_dump", "string", [], []): the dump line; forgets the boxes.
// Every box the page shows reaches the session through the page's box observer, so the dump
// lists the boxes as the desktop's driver does.
#include <emscripten/emscripten.h>

#include <functional>
#include <string>

#include "json.h"
#include "script.h"

#include "boxes.h"
#include "dialogs.h"

namespace {

driver::Session& TheSession() {
  static driver::Session session;
  return session;
}

// The answer to the box shown last, as pelmo_reply gives it.
std::string reply = "{\"yes\":true}";
// Storage for the strings handed to JavaScript, valid until the next call.
std::string returned;

const char* Return(std::string text) {
  returned = std::move(text);
  return returned.c_str();
}

void ObserveBox(platform::DialogKind kind, const std::string& text) {
  const std::optional<bool> answer = TheSession().Respond(kind, text);
  reply = answer ? std::string("{\"yes\":") + (*answer ? "true" : "false") + "}"
                 : "{\"status\":" + std::to_string(driver::ExitUnansweredQuestion) +
                       ",\"error\":" + driver::JsonString(driver::UnansweredQuestion(text)) + "}";
}

using Kind = driver::Command::Kind;

// The kind's name in the JSON: a switch, so that a kind added to the script language without
// a name here fails the build (-Wswitch).
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::None:
      return "none";
    case Kind::Answer:
      return "answer";
    case Kind::Create:
      return "create";
    case Kind::Order:
      return "order";
    case Kind::Click:
      return "click";
    case Kind::ClickAt:
      return "clickat";
    case Kind::Key:
      return "key";
    case Kind::Dump:
      return "dump";
  }
  return "none";
}

std::string CommandJson(const driver::Command& command) {
  std::string out = std::string("{\"kind\":\"") + KindName(command.kind) + '"';
  if (command.kind == Kind::Answer)
    out += std::string(",\"yes\":") + (command.yes ? "true" : "false");
  if (command.kind == Kind::Click || command.kind == Kind::Key)
    out += ",\"name\":" + driver::JsonString(command.name);
  if (command.kind == Kind::ClickAt)
    out += ",\"x\":" + std::to_string(command.x) + ",\"y\":" + std::to_string(command.y);
  if (command.kind == Kind::Order) {
    out += ",\"order\":[";
    for (std::size_t i = 0; i < command.order.size(); ++i)
      out += (i ? "," : "") + std::to_string(command.order[i]);
    out += ']';
  }
  return out + '}';
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* pelmo_parse(const char* line, int lineNo) {
  // A script's first line comes before any box; installing here, not in a static constructor,
  // leaves the page's observer slot constructed first.
  static const bool observing = (platform::web::SetBoxObserver(ObserveBox), true);
  (void)observing;
  const driver::Parsed parsed = TheSession().Parse(line, lineNo);
  if (parsed.status) {
    return Return("{\"status\":" + std::to_string(parsed.status) +
                  ",\"error\":" + driver::JsonString(parsed.error) + "}");
  }
  return Return(CommandJson(parsed.command));
}

EMSCRIPTEN_KEEPALIVE const char* pelmo_order(const char* numbers) {
  const std::string error = TheSession().QueueOrder(std::string(numbers));
  if (error.empty()) return Return("{\"status\":0}");
  return Return("{\"status\":" + std::to_string(driver::ExitBadScript) +
                ",\"error\":" + driver::JsonString(error) + "}");
}

EMSCRIPTEN_KEEPALIVE void pelmo_answer(int yes) { TheSession().QueueAnswer(yes != 0); }

EMSCRIPTEN_KEEPALIVE const char* pelmo_reply() { return Return(reply); }

EMSCRIPTEN_KEEPALIVE const char* pelmo_dump() { return Return(TheSession().Dump()); }

// The key names a script may press, as a JSON list: a driver checks it can press each.
EMSCRIPTEN_KEEPALIVE const char* pelmo_keys() {
  std::string out;
  for (const std::string_view name : driver::KeyNames) {
    out += (out.empty() ? "[" : ",") + driver::JsonString(name);
  }
  return Return(out + "]");
}

}  // extern "C"
