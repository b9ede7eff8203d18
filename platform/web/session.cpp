/*
 * Runs one browser session: it takes page loads, events and uploads, runs the application's
 * handlers for them and answers with a JSON list of changes. Work enters through inRequest, which
 * makes the session current on the thread, and handlers run as operations whose exceptions become
 * error boxes. Handlers do not write the answer themselves: they change, show and close forms and
 * queue ops and boxes, then disposeClosed releases closed forms and buildResponse turns the
 * collected state into changes, in that order. While a box is pending, events other than its
 * answer and timer ticks are refused; the answer runs the box's callback, which carries the work
 * on. Shutdown runs the end hook, then releases the objects, newest first.
 */
#include "platform/web/session.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "platform/web/control.h"
#include "platform/web/failure_text.h"
#include "platform/web/form.h"
#include "platform/web/protocol.h"
#include "platform/web/random_id.h"
#include "platform/web/silent_abort.h"
#include "platform/web/type_name.h"

namespace web {

namespace {

// Set and restored by CurrentGuard alone, so it is null on a thread that is not inside inRequest.
thread_local Session* tCurrent = nullptr;

// Restores the earlier session rather than null, so a request nested in another on the same thread
// (a session destroyed while a second one is running, say) leaves the outer one current. The
// destructor does this on an exception too.
struct CurrentGuard {
  Session* previous;
  explicit CurrentGuard(Session* s) : previous(tCurrent) { tCurrent = s; }
  ~CurrentGuard() { tCurrent = previous; }
};

// Used by messageBox for a button that has no caption of its own. A result without a case here
// reads "OK". The texts are statics because a reference is returned.
const Text& buttonCaption(int result) {
  static const Text ok{.en = "OK", .ar = "موافق"}, cancel{.en = "Cancel", .ar = "إلغاء"},
      yes{.en = "Yes", .ar = "نعم"}, no{.en = "No", .ar = "لا"};
  switch (result) {
    case mrCancel:
      return cancel;
    case mrYes:
      return yes;
    case mrNo:
      return no;
    default:
      return ok;
  }
}

const Text& kindTitle(BoxKind kind) {
  static const Text info{.en = "Information", .ar = "معلومات"}, warn{.en = "Warning", .ar = "تحذير"},
      err{.en = "Error", .ar = "خطأ"}, conf{.en = "Confirmation", .ar = "تأكيد"};
  switch (kind) {
    case BoxKind::Warning:
      return warn;
    case BoxKind::Error:
      return err;
    case BoxKind::Confirmation:
      return conf;
    case BoxKind::Information:
      break;
  }
  return info;
}

// The word the browser gets for the kind; unlike kindTitle it does not depend on the language.
const char* kindName(BoxKind kind) {
  switch (kind) {
    case BoxKind::Warning:
      return "warning";
    case BoxKind::Error:
      return "error";
    case BoxKind::Confirmation:
      return "confirmation";
    case BoxKind::Information:
      break;
  }
  return "information";
}

// An empty string passes, which newFile relies on for a missing prefix or extension. The parameter
// is an unsigned char because isalnum is undefined for negative values, which a plain char can
// hold.
bool plainWord(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

}  // namespace

// Only a reference to the configuration is kept, so it must outlive the session.
Session::Session(const WebConfig& config, std::string id, std::string token, std::string clientAddress)
    : config_(config),
      id_(std::move(id)),
      token_(std::move(token)),
      clientAddress_(std::move(clientAddress)) {}

Session::~Session() {
  shutdown();
  // Objects made after the shutdown (a caller that missed the end) still go before the lists their
  // destructors leave: the members below are destroyed after this body.
  if (!objects_.empty())
    inRequest([this] {
      releaseObjects();
      return Json();
    });
}

// On failure the exchange writes the claim it found into expected. A second page load therefore
// finds Start there and still gets true, while a session taken for eviction gives false. The claim
// never returns to None.
bool Session::claimForStart() {
  Claim expected = Claim::None;
  return claim_.compare_exchange_strong(expected, Claim::Start) || expected == Claim::Start;
}

// Succeeds once, and only from None: a repeated call gives false, as does a call after a page's
// claim.
bool Session::claimForEviction() {
  Claim expected = Claim::None;
  return claim_.compare_exchange_strong(expected, Claim::Eviction);
}

Session* Session::current() {
  return tCurrent;
}

Session& CurrentSession() {
  if (!tCurrent) throw std::logic_error("no browser session on this thread");
  return *tCurrent;
}

void Session::setArabic(bool arabic) {
  if (arabic_ == arabic) return;
  arabic_ = arabic;
  // Before the start the browser holds no form to mirror, and the answer to the start names the
  // language anyway.
  directionChanged_ = started_;
}

// ---------------------------------------------------------------- per-session objects

SessionObject* Session::findObject(std::type_index type) const {
  // Instances made by create() are skipped, so get() and find() never hand out a second window in
  // place of the singleton.
  for (auto& k : objects_)
    if (k.singleton && k.type == type) return k.obj.get();
  return nullptr;
}

void Session::keep(std::type_index type, std::unique_ptr<SessionObject> obj) {
  objects_.push_back(Kept{type, true, std::move(obj)});
}

void Session::keepUnnamed(std::unique_ptr<SessionObject> obj) {
  // Read from the object itself, and before the next line moves it out of obj.
  auto type = std::type_index(typeid(*obj));
  objects_.push_back(Kept{type, false, std::move(obj)});
}

// Catches a circular construction: if A's constructor asks for B and B's asks for A, the second
// request for A finds it listed and throws, where it would otherwise recurse without end. get()
// removes the entry through a local destructor, so a constructor that throws leaves nothing
// behind.
void Session::guardCreation(std::type_index type, const char* mangled) {
  if (std::find(creating_.begin(), creating_.end(), type) != creating_.end())
    throw std::logic_error("An instance of <" + readableTypeName(mangled) + "> already is being created.");
  creating_.push_back(type);
}

void Session::endCreation(std::type_index type) {
  auto it = std::find(creating_.begin(), creating_.end(), type);
  if (it != creating_.end()) creating_.erase(it);
}

void Session::release(SessionObject* obj) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const Kept& k) { return k.obj.get() == obj; });
  if (it == objects_.end()) return;
  // The object leaves the list before it is destroyed. Its destructor may call back into the
  // session, and formClosed must then find it no longer alive.
  auto keepAlive = std::move(it->obj);
  objects_.erase(it);
  keepAlive.reset();
}

// ---------------------------------------------------------------- forms

std::string Session::nextFormId() {
  return "f" + std::to_string(++formCounter_);
}

void Session::formShown(Form* f) {
  if (std::find(shown_.begin(), shown_.end(), f) == shown_.end()) shown_.push_back(f);
  if (f->Modal()) modalStack_.push_back(f);
  // A form closed and shown again within one request must not be released at its end.
  std::erase(toDispose_, f);
  // Makes buildResponse send the whole form. Its tree is described only then, so what the handler
  // changes after showing it is included.
  f->setKnownToClient(false);
  PendingOp p;
  p.form = f;
  ops_.push_back(std::move(p));
}

void Session::formClosed(Form* f) {
  std::erase(shown_, f);
  std::erase(modalStack_, f);
  // A form shown and closed within one request leaves no trace: its pending op goes here, and no
  // close op follows as the browser never had it.
  std::erase_if(ops_, [&](const PendingOp& p) { return p.form == f; });
  if (f->knownToClient()) {
    Json op = Json::object();
    op["op"] = "close";
    op["form"] = f->id();
    queueOp(std::move(op));
    f->setKnownToClient(false);
  }
  // Called from the form's destructor too: then it is gone already and must not be released again.
  bool alive = std::any_of(objects_.begin(), objects_.end(), [&](const Kept& k) { return k.obj.get() == f; });
  // The release waits for disposeClosed because a form is often closed by its own handler, which
  // is still running on it. The aliveness test comes first, so freeOnClose is not asked of a form
  // under destruction.
  if (alive && f->freeOnClose() && std::find(toDispose_.begin(), toDispose_.end(), f) == toDispose_.end())
    toDispose_.push_back(f);
  // The pointer is about to dangle, so disposeClosed must not meet it.
  if (!alive) std::erase(toDispose_, f);
}

Form* Session::topModal() const {
  return modalStack_.empty() ? nullptr : modalStack_.back();
}

// Searches shown forms only, so an event for a form closed meanwhile gets null and checkTarget
// refuses it.
Form* Session::formById(const std::string& id) const {
  for (Form* f : shown_)
    if (f->id() == id) return f;
  return nullptr;
}

// Called after the handler and before buildResponse, so ops queued by the destructors travel in
// the same answer. Each form is popped before its release, and the list is tested afresh each
// round, because a destructor may close further forms.
void Session::disposeClosed() {
  while (!toDispose_.empty()) {
    Form* f = toDispose_.back();
    toDispose_.pop_back();
    if (!f->Showing()) release(f);
  }
}

void Session::queueOp(Json op) {
  PendingOp p;
  p.op = std::move(op);
  ops_.push_back(std::move(p));
}

void Session::queueFocus(Form* f, const std::string& control) {
  Json op = Json::object();
  op["op"] = "focus";
  op["form"] = f->id();
  op["control"] = control;
  queueOp(std::move(op));
}

// ---------------------------------------------------------------- boxes and continuations

void Session::messageBox(MessageBox box) {
  int id = ++boxCounter_;
  // A box may fix its own direction; otherwise it follows the session's language. The choice also
  // selects the language of the title, text and captions.
  bool rtl = box.rightToLeft.value_or(arabic_);
  Json op = Json::object();
  op["op"] = "box";
  op["box"] = id;
  op["kind"] = kindName(box.kind);
  op["title"] = (box.title.empty() ? kindTitle(box.kind) : box.title).pick(rtl);
  op["text"] = box.text.pick(rtl);
  op["dir"] = rtl ? "rtl" : "ltr";
  Json& buttons = op["buttons"];
  buttons = Json::array();
  if (box.buttons.empty()) box.buttons = {mrOk};
  for (std::size_t i = 0; i < box.buttons.size(); ++i) {
    const int r = box.buttons[i];
    Json b = Json::object();
    b["result"] = r;
    b["caption"] = (i < box.captions.size() ? box.captions[i] : buttonCaption(r)).pick(rtl);
    buttons.push(std::move(b));
  }
  // The default must be one of the offered buttons. With Yes and No offered and mrOk as default,
  // the default becomes mrYes, the first in the list.
  if (std::find(box.buttons.begin(), box.buttons.end(), box.defaultButton) == box.buttons.end())
    box.defaultButton = box.buttons.front();
  op["default"] = box.defaultButton;
  boxes_.push_back({id, std::move(box)});
  // A copy goes out now; the op itself is kept in boxOps_ until the box is answered, so that a
  // reload can show it again.
  queueOp(op);
  boxOps_.emplace_back(id, std::move(op));
}

void Session::ShowMessage(const Text& text, std::function<void()> then) {
  MessageBox b;
  b.kind = BoxKind::Information;
  b.text = text;
  // Without a continuation the callback stays empty, and dispatch then runs no operation when the
  // box is closed.
  if (then) b.callback = [then = std::move(then)](int) { then(); };
  messageBox(std::move(b));
}

void Session::ShowError(const Text& text, std::function<void()> then) {
  MessageBox b;
  b.kind = BoxKind::Error;
  b.text = text;
  if (then) b.callback = [then = std::move(then)](int) { then(); };
  messageBox(std::move(b));
}

// Only makes the text and the log line; showing it is left to the caller. The reference appears in
// both, so a user's report can be matched to its line in the log.
Text Session::reportFailure(const std::exception& e, std::string_view where, const Text& unexpected) {
  const failure::Kind kind = failure::KindOf(e);
  if (kind == failure::Kind::Refusal) return Text::Same(e.what());
  const std::string reference = NewFailureReference();
  const std::string line = FailureLogLine(reference, where, e.what());
  // The server's console hears of it too: the system's log may be the very file that cannot be written.
  std::clog << "web: " << line << '\n';
  if (config_.log) {
    try {
      config_.log(*this, line);
    } catch (...) {
      // A log line must never change what the user is told.
    }
  }
  return FailureText(kind, reference, unexpected);
}

void Session::ShowFailure(const std::exception& e, std::string_view where) {
  ShowError(reportFailure(e, where));
}

void Session::Confirm(const Text& text, std::function<void()> onYes, std::function<void()> onNo,
                      bool defaultYes) {
  MessageBox b;
  b.kind = BoxKind::Confirmation;
  b.text = text;
  b.buttons = {mrYes, mrNo};
  b.defaultButton = defaultYes ? mrYes : mrNo;
  b.callback = [onYes = std::move(onYes), onNo = std::move(onNo)](int result) {
    if (result == mrYes) {
      if (onYes) onYes();
    } else if (onNo) {
      onNo();
    }
  };
  messageBox(std::move(b));
}

// Turns an exception into a queued error box, so the caller goes on to build a normal answer.
// SilentAbort is caught before the general case and so never shows a box. Something thrown that is
// neither of the two passes through.
void Session::runGuarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const SilentAbort&) {
    // Ends the handler quietly; what it queued before is still sent.
  } catch (const std::exception& e) {
    ShowFailure(e);
  }
}

// The operation lives in this frame, and currentOp_ points at it only while it runs. Restoring the
// previous pointer lets operations nest.
void Session::runOperationWith(std::function<void()> fn, std::set<std::string> yes) {
  Operation op{std::move(fn), std::move(yes)};
  Operation* previous = currentOp_;
  currentOp_ = &op;
  runGuarded(op.fn);
  currentOp_ = previous;
}

void Session::runOperation(std::function<void()> fn) {
  runOperationWith(std::move(fn), {});
}

// Answers are gathered by running the operation again from its beginning. With questions Q1 and
// Q2, the first run stops at Q1; Yes starts a second run with {Q1}, which passes Q1 and stops at
// Q2; the next Yes starts a third with {Q1, Q2}, which completes. Code ahead of a question
// therefore runs several times and must bear repetition. A No runs nothing.
void Session::ConfirmOrAbort(const Text& question, bool defaultYes) {
  if (!currentOp_) throw std::logic_error("a question that re-runs an operation needs an operation");
  // The separator keeps the two languages apart, so "ab" with "c" and "a" with "bc" give different
  // keys. Two questions with the same texts in one operation count as one.
  std::string key = question.en + '\x1f' + question.ar;
  if (currentOp_->answeredYes.count(key)) return;
  // Copied, because currentOp_ points into a stack frame that is gone when the answer arrives.
  auto fn = currentOp_->fn;
  auto yes = currentOp_->answeredYes;
  yes.insert(key);
  Confirm(
      question, [this, fn, yes] { runOperationWith(fn, yes); }, {}, defaultYes);
  // Unwinds the handler up to runGuarded. A handler that catches everything on the way would carry
  // on as if the answer had been Yes.
  throw SilentAbort{};
}

// The pointers lead into boxes_ and hold only until a box is added or answered.
std::vector<std::pair<int, const MessageBox*>> Session::pendingBoxes() const {
  std::vector<std::pair<int, const MessageBox*>> out;
  for (auto& [id, box] : boxes_) out.emplace_back(id, &box);
  return out;
}

// ---------------------------------------------------------------- navigation

void Session::openUrl(const std::string& url) {
  Json op = Json::object();
  op["op"] = "open";
  op["url"] = url;
  queueOp(std::move(op));
}

void Session::RestartSession() {
  if (ended_) return;
  // Later events, uploads and page loads are refused from here on, while the request now running
  // still finishes and delivers the op. The objects stay until shutdown.
  ended_ = true;
  Json op = Json::object();
  op["op"] = "restart";
  queueOp(std::move(op));
}

// ---------------------------------------------------------------- files

std::filesystem::path Session::folder() {
  if (folder_.empty()) {
    // A name of its own: nothing of the session's cookie can be read from a listing of the folders.
    auto dir = config_.sessionFilesRoot / ("s-" + randomHex(12));
    std::filesystem::create_directories(config_.sessionFilesRoot);
    std::filesystem::create_directory(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    // Set last: if a step above throws, folder_ stays empty and the next call tries again under a
    // new name.
    folder_ = dir;
  }
  return folder_;
}

std::filesystem::path Session::newFile(const std::string& prefix, const std::string& ext) {
  // Dots and slashes fail the test, so a name cannot lead out of the folder.
  if (!plainWord(prefix) || !plainWord(ext) || prefix.size() > 32 || ext.size() > 8)
    throw std::invalid_argument("file names are made of letters and digits only");
  // newFile("upload", "png") gives upload-1-, random hex and .png; the counter keeps names apart
  // within the session. Only the path is made here, and the caller creates the file.
  std::string name = (prefix.empty() ? std::string("file") : prefix) + "-" + std::to_string(++fileCounter_) +
                     "-" + randomHex(6);
  if (!ext.empty()) name += "." + ext;
  return folder() / name;
}

std::string Session::publish(const std::filesystem::path& file) {
  std::error_code ec;
  // Looks at the entry itself without following a link, so a link in the folder is not a regular
  // file and is refused.
  auto status = std::filesystem::symlink_status(file, ec);
  // The parent is compared as written, so the path must be spelled as newFile gave it.
  if (folder_.empty() || file.parent_path() != folder_ || ec || !std::filesystem::is_regular_file(status))
    throw std::invalid_argument("only files of the session's own folder can be published");
  std::string name = file.filename().string();
  // Publishing a file again gives the same URL without a second entry.
  if (!publishedFile(name).empty()) return "/files/" + name;
  published_.emplace_back(name, file);
  return "/files/" + name;
}

// The name is compared with the published ones and never joined to a path, so a URL reaches only
// what publish listed.
std::filesystem::path Session::publishedFile(const std::string& name) const {
  for (auto& [n, p] : published_)
    if (n == name) return p;
  return {};
}

// ---------------------------------------------------------------- dispatcher

Json Session::buildResponse() {
  Json changes = Json::array();
  if (directionChanged_) {
    directionChanged_ = false;
    Json op = Json::object();
    op["op"] = "lang";
    op["lang"] = arabic_ ? "ar" : "en";
    op["dir"] = arabic_ ? "rtl" : "ltr";
    changes.push(std::move(op));
    // Every caption changes with the language: the browser gets the shown forms again.
    for (Form* f : shown_) {
      // A form the browser does not have yet already waits in ops_, or was closed.
      if (!f->knownToClient()) continue;
      f->setKnownToClient(false);
      PendingOp p;
      p.form = f;
      ops_.insert(ops_.begin(), std::move(p));
    }
  }
  // Changes to forms the browser already has come first, then what this request showed, asked or closed.
  for (Form* f : shown_)
    if (f->knownToClient()) f->collectChanges(changes, arabic_);
  for (auto& p : ops_) {
    if (!p.form) {
      changes.push(std::move(p.op));
      continue;
    }
    Form* f = p.form;
    // Skips a form no longer showing, and one already sent: a form queued twice is described once,
    // since the first round marks it known.
    if (!f->Showing() || f->knownToClient()) continue;
    Json op = Json::object();
    op["op"] = "form";
    op["form"] = f->id();
    op["modal"] = f->Modal();
    op["tree"] = f->describe(arabic_);
    changes.push(std::move(op));
    // The tree already holds these changes; left in place, they would be sent again with the next
    // answer.
    f->clearChanges();
    f->setKnownToClient(true);
  }
  ops_.clear();
  Json response = Json::object();
  response["v"] = kProtocolVersion;
  response["ok"] = true;
  response["changes"] = std::move(changes);
  if (std::exchange(tokenRenewed_, false)) response["token"] = token_;
  return response;
}

void Session::renewId() {
  idRenewalAsked_ = true;
  token_ = randomHex(16);
  tokenRenewed_ = true;
}

Json Session::reject(const std::string& reason) {
  // Nothing the refused request would have changed is sent; what is pending stays for the next answer.
  Json response = Json::object();
  response["v"] = kProtocolVersion;
  response["ok"] = false;
  response["error"] = "rejected";
  response["reason"] = reason;
  response["changes"] = Json::array();
  return response;
}

// The hook must call the function it is given before it returns, since that captures locals by
// reference. If it does not call it, the answer is a null Json.
Json Session::inRequest(const std::function<Json()>& fn) {
  CurrentGuard guard(this);
  if (!config_.aroundRequest) return fn();
  Json out;
  config_.aroundRequest(*this, [&] { out = fn(); });
  return out;
}

Json Session::start() {
  return inRequest([this] { return startInRequest(); });
}

Json Session::startInRequest() {
  // An ended session (made room for, or idle) starts nothing: its hook would build on released objects.
  if (ended_ || !claimForStart()) return reject("session ended");
  touch(Clock::now());
  // A loaded page numbers its events from 1 again, under a token of its own: requests of an earlier page
  // (or copies of them) are refused by the token, so numbers can only go forward.
  lastSeq_ = -1;
  lastAnswer_.clear();
  token_ = randomHex(16);
  if (!started_) {
    // Set before the hook runs, so a hook that fails is not run again by a reload, and a language
    // it chooses counts as a change.
    started_ = true;
    if (config_.onSessionStart) runGuarded([this] { config_.onSessionStart(*this); });
  } else {
    // A reload of the page: the browser lost everything, so it gets every shown form and box again.
    ops_.clear();
    for (Form* f : shown_) {
      f->setKnownToClient(false);
      PendingOp p;
      p.form = f;
      ops_.push_back(std::move(p));
    }
    // Answered boxes have left boxOps_, so only those still waiting return, after the forms.
    for (auto& [id, op] : boxOps_) queueOp(op);
  }
  disposeClosed();
  Json response = buildResponse();
  // Put in at every page load, whereas buildResponse adds the token only after renewId.
  response["token"] = token_;
  response["lang"] = arabic_ ? "ar" : "en";
  response["dir"] = arabic_ ? "rtl" : "ltr";
  response["title"] = config_.title;
  return response;
}

// Gives an empty string and the target when the event may go on, otherwise the reason and a null
// target. Timer ticks pass the box and modal tests, so a timer keeps running behind a modal
// window, but its control must still be reachable. An empty control name means the form itself.
std::string Session::checkTarget(Form* form, const std::string& controlName, bool timerTick, Control** out) {
  *out = nullptr;
  if (!form) return "no such window is shown";
  if (!timerTick) {
    if (!boxes_.empty()) return "a message is waiting for an answer";
    if (Form* top = topModal(); top && top != form) return "another window is modal";
  }
  if (controlName.empty()) {
    *out = form;
    return {};
  }
  Control* c = form->find(controlName);
  if (!c) return "no such control";
  if (!c->reachable()) return "the control is hidden or disabled";
  *out = c;
  return {};
}

Json Session::handleEvent(const Json& request) {
  Json answer;
  // True with a null answer means a resend, for which only the kept text exists.
  if (answerEvent(request, answer) && answer.isNull()) return Json::parse(lastAnswer_);
  return answer;
}

std::string Session::handleEventText(const Json& request) {
  Json answer;
  // The kept text goes out as it is: an answer is made into text once.
  return answerEvent(request, answer) ? lastAnswer_ : answer.dump();
}

bool Session::answerEvent(const Json& request, Json& answer) {
  if (request.get("v").asInt() != kProtocolVersion) return (answer = reject("protocol version"), false);
  if (!sameSecret(request.get("token").asString(), token_)) return (answer = reject("bad token"), false);
  // A browser that lost an answer sends the same request again: it gets the same answer, and
  // nothing runs twice. Numbers only go forward: an older one (a replayed request) runs nothing.
  std::int64_t seq = request.get("seq").asInt(-1);
  if (seq < 0) return (answer = reject("sequence number missing"), false);
  if (seq == lastSeq_) return true;
  // With 5 as the last number, 5 again gets the kept answer, 4 is refused, and 6 or 9 runs: gaps
  // are allowed.
  if (seq < lastSeq_) return (answer = reject("sequence number already used"), false);
  answer = inRequest([&] { return dispatch(request); });
  lastSeq_ = seq;
  // A refusal by dispatch is kept as well, so resending a refused event gets the same refusal.
  lastAnswer_ = answer.dump();
  // Kept until the next event, in every idle session: without the spare room the text grew into.
  lastAnswer_.shrink_to_fit();
  return true;
}

Json Session::dispatch(const Json& request) {
  if (ended_) return reject("session ended");
  const std::string& event = request.get("event").asString();
  bool tick = event == "timer";
  // Timer ticks are not the user's activity: they must not keep an abandoned session alive.
  if (!tick) touch(Clock::now());

  if (event == "box") {
    int id = static_cast<int>(request.get("box").asInt(-1));
    int result = static_cast<int>(request.get("result").asInt(-1));
    auto it = std::find_if(boxes_.begin(), boxes_.end(), [&](auto& b) { return b.first == id; });
    if (it == boxes_.end()) return reject("no such message");
    auto& offered = it->second.buttons;
    // Only a button the box offered counts, so a callback sees no result it did not ask for.
    if (std::find(offered.begin(), offered.end(), result) == offered.end()) return reject("no such answer");
    // The callback is taken out and the box erased before it runs: it may queue boxes of its own,
    // which can move the elements of boxes_ and leave the iterator invalid.
    auto callback = std::move(it->second.callback);
    boxes_.erase(it);
    std::erase_if(boxOps_, [&](auto& b) { return b.first == id; });
    // Run as an operation, so the callback can itself use ConfirmOrAbort.
    if (callback) runOperation([callback, result] { callback(result); });
    disposeClosed();
    return buildResponse();
  }

  std::string formId = request.get("form").asString();
  std::string controlName = request.get("control").asString();
  Form* form = formById(formId);
  Control* target = nullptr;
  // Also guarantees a non-null form for the loop below.
  if (auto why = checkTarget(form, controlName, tick, &target); !why.empty()) return reject(why);

  // Values the user changed since the last event: each must belong to a reachable control of this form
  // and fit its type, or the whole event is refused and the browser gets the server's value back.
  for (auto& v : request.get("values").items()) {
    const std::string& name = v.get("control").asString();
    Control* c = form->find(name);
    if (!c || !c->takesValue() || !c->reachable())
      return reject("value for an unusable control '" + name + "'");
    auto why = c->acceptValue(v.get("value"));
    if (why.empty()) form->noteTyped();
    if (!why.empty()) {
      // The browser keeps what the user typed (nothing is lost), marks the field and says why.
      Json refused = reject(name + ": " + why);
      refused["form"] = form->id();
      refused["control"] = name;
      refused["message"] = pick({.en = "This value is not accepted here (" + why + "). Please correct it.",
                                 .ar = "هذه القيمة غير مقبولة هنا. من فضلك صححها."});
      return refused;
    }
  }

  Json args = request.get("args");
  // Shared with the operation, which may run again later (after a Yes) when this frame is gone.
  struct FirstRun {
    bool pending = true;
    std::string refused;
  };
  auto first = std::make_shared<FirstRun>();
  runOperation([this, formId, controlName, event, args, first] {
    bool isFirst = first->pending;
    first->pending = false;
    // A re-run (after a Yes) finds the control again: the window may have changed meanwhile.
    Form* f = formById(formId);
    Control* c = f ? (controlName.empty() ? f : f->find(controlName)) : nullptr;
    if (!c) return;
    std::string why = c->handleEvent(event, args);
    // Only the first run belongs to this request. A run after a Yes happens in a later one, where
    // nobody reads this field. If the handler throws, the reason stays empty and the answer
    // carries the error box.
    if (isFirst) first->refused = why;
  });
  std::string refused = first->refused;
  if (!refused.empty()) {
    // Otherwise what the refused handler queued would go out with the next answer.
    ops_.clear();
    return reject(refused);
  }
  disposeClosed();
  return buildResponse();
}

// Ends as dispatch does but leaves lastSeq_ and lastAnswer_ alone, so a browser resending its last
// event still gets the kept answer.
Json Session::perform(const std::function<void()>& fn) {
  return inRequest([&] {
    runOperation(fn);
    disposeClosed();
    return buildResponse();
  });
}

Json Session::handleUpload(const std::string& formId, const std::string& controlName, const std::string& data,
                           const std::string& originalName) {
  return inRequest([&] { return uploadInRequest(formId, controlName, data, originalName); });
}

Json Session::uploadInRequest(const std::string& formId, const std::string& controlName,
                              const std::string& data, const std::string& originalName) {
  if (ended_ || !claimForStart()) return reject("session ended");
  touch(Clock::now());
  Control* target = nullptr;
  // The target is settled before anything is written to disk. An upload is never a tick, so a
  // pending box or another modal window refuses it.
  if (auto why = checkTarget(formById(formId), controlName, false, &target); !why.empty()) return reject(why);
  if (data.size() > config_.maxUploadBytes) return reject("the file is too large");
  // The content decides the extension: nothing the browser names reaches the file system.
  std::string ext = "bin";
  // Data shorter than a signature simply does not match. Signatures containing zero bytes are
  // passed with their length, as a plain literal would end at the first zero.
  auto starts = [&](std::string_view magic) { return data.compare(0, magic.size(), magic) == 0; };
  if (starts("\x89PNG\r\n\x1a\n"))
    ext = "png";
  else if (starts("\xff\xd8\xff"))
    ext = "jpg";
  else if (starts("GIF87a") || starts("GIF89a"))
    ext = "gif";
  else if (starts("BM"))
    ext = "bmp";
  else if (starts("%PDF-"))
    ext = "pdf";
  else if (starts(std::string_view("SQLite format 3\0", 16)))
    ext = "sqlite";
  else if (starts(std::string_view("\0\x01\0\0Standard Jet DB", 19)) ||
           starts(std::string_view("\0\x01\0\0Standard ACE DB", 19)))
    ext = "mdb";
  auto path = newFile("upload", ext);
  {
    // The stream closes at the end of this block, so the file is complete before the control opens
    // it by path.
    std::ofstream out(path, std::ios::binary);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!out) return reject("the file could not be stored");
  }
  std::string refused;
  runOperation([&] { refused = target->acceptUpload(path.string(), ext, originalName); });
  if (!refused.empty()) {
    // With an error code a failed removal does not throw, and the user still gets the refusal.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    ops_.clear();
    Json answer = reject(refused);
    answer["message"] =
        pick({.en = "The file was not accepted: " + refused + ".", .ar = "لم يُقبل هذا الملف."});
    return answer;
  }
  disposeClosed();
  return buildResponse();
}

void Session::shutdown() {
  if (shutDown_) return;
  // Set before anything runs, so a call from the end hook or from an object's destructor returns
  // at once.
  shutDown_ = true;
  ended_ = true;
  inRequest([this] {
    // The hook comes before the release and can still use the session's objects. A session that no
    // page started gets no end hook.
    if (started_ && config_.onSessionEnd) runGuarded([this] { config_.onSessionEnd(*this); });
    releaseObjects();
    return Json();
  });
  // Cleared after the release, because forms closing in their destructors still use these lists.
  boxes_.clear();
  boxOps_.clear();
  ops_.clear();
  // Removed after the objects, which may hold files in it open until they are destroyed.
  if (!folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
}

void Session::releaseObjects() {
  // Later objects may use earlier ones (a form uses the main module): release in reverse order.
  while (!objects_.empty()) {
    // Taken off the list before it is destroyed, so a destructor calling back finds a consistent
    // list without the object. Anything a destructor creates is released by a further round.
    auto obj = std::move(objects_.back().obj);
    objects_.pop_back();
    obj.reset();
  }
}

}  // namespace web
