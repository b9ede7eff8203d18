// One browser session: its forms and per-session objects, its language, its message boxes, its files.
// The session's requests run one at a time (the server holds mutex() around each), so nothing here locks.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/web/date_text.h"
#include "platform/web/json.h"
#include "platform/web/message_box.h"
#include "platform/web/session_object.h"
#include "platform/web/text.h"
#include "platform/web/web_config.h"

namespace web {

class Form;

class Session {
 public:
  using Clock = std::chrono::steady_clock;

  Session(const WebConfig& config, std::string id, std::string token, std::string clientAddress);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The session of the request running on this thread, or null outside a request.
  static Session* current();

  const std::string& id() const { return id_; }
  // Asks for a new session id at the end of this request and gives the session a new event token at once
  // (this request's answer carries it): a login calls it, so an id or a token seen before the login (planted
  // in a browser, or read from an older page) reaches nothing afterwards.
  void renewId();
  bool takeIdRenewal() { return std::exchange(idRenewalAsked_, false); }
  const std::string& token() const { return token_; }
  const std::string& clientAddress() const { return clientAddress_; }
  const WebConfig& config() const { return config_; }

  bool isArabic() const { return arabic_; }
  void setArabic(bool arabic);  // mirrors every shown form at the next response
  const std::string& pick(const Text& t) const { return t.pick(arabic_); }
  // How date edits show and read dates in this session (the core sets it from the settings).
  const DateFormat& dateFormat() const { return dateFormat_; }
  void setDateFormat(DateFormat f) { dateFormat_ = f; }

  // The session's instance of T, created on first use (T is built from Session&). Asking for T while T
  // is still being built is a programming fault and throws, naming the class.
  template <class T>
  T& get() {
    if (T* found = find<T>()) return *found;
    auto key = std::type_index(typeid(T));
    guardCreation(key, typeid(T).name());
    struct Done {
      Session* s;
      std::type_index k;
      ~Done() { s->endCreation(k); }
    } done{this, key};
    auto obj = std::make_unique<T>(*this);
    T* raw = obj.get();
    keep(key, std::move(obj));
    return *raw;
  }
  template <class T>
  T* find() const {
    return static_cast<T*>(findObject(std::type_index(typeid(T))));
  }
  // A further instance that is not the session's singleton of its type (a second window of one kind).
  template <class T>
  T& create() {
    auto obj = std::make_unique<T>(*this);
    T* raw = obj.get();
    keepUnnamed(std::move(obj));
    return *raw;
  }
  // Releases an object now (forms use Form::Close instead).
  void release(SessionObject* obj);

  // --- message boxes (queued; several can travel in one response) ---
  void messageBox(MessageBox box);
  void ShowMessage(const Text& text, std::function<void()> then = {});
  void ShowError(const Text& text, std::function<void()> then = {});
  // A failure the user must hear of: its detail (what says, with where it happened) goes to the log under a
  // new reference, and the user gets a plain sentence for its kind (failure::KindOf) naming that reference,
  // in the session's language. The failure's own text (SQL, paths, a library's words) is never shown;
  // only a refusal (failure::Kind::Refusal) is shown in its own words, with nothing logged.
  // unexpected: the sentence for a failure of no known kind, when the caller can say what failed.
  Text reportFailure(const std::exception& e, std::string_view where = {}, const Text& unexpected = {});
  void ShowFailure(const std::exception& e, std::string_view where = {});
  // Yes/No question; onYes/onNo run when the user answers.
  void Confirm(const Text& text, std::function<void()> onYes, std::function<void()> onNo = {},
               bool defaultYes = true);
  // The continuation for a question asked in the middle of an operation: the first time, it asks and
  // ends the event with the silent abort; on Yes the operation runs again and this call then returns.
  void ConfirmOrAbort(const Text& question, bool defaultYes = true);
  // Runs fn as a re-runnable operation (event handlers already run as one).
  void runOperation(std::function<void()> fn);

  // --- navigation ---
  void openUrl(const std::string& url);  // a new browser tab (PDFs and the like)
  // Ends the session once the current response is sent; the browser reloads into a new session.
  void RestartSession();
  // Read without the session's lock too (the server turns away requests of an ended session).
  bool ended() const { return ended_; }

  // --- per-session files: server-chosen names in a folder of this session only ---
  std::filesystem::path folder();
  // A fresh file path in the folder; ext is checked (letters and digits only) and may be empty.
  std::filesystem::path newFile(const std::string& prefix, const std::string& ext);
  // Makes a file of the folder reachable by this session's browser; gives its URL.
  std::string publish(const std::filesystem::path& file);
  // The published file behind a URL name, or empty when this session published none such.
  std::filesystem::path publishedFile(const std::string& name) const;

  // --- activity ---
  std::mutex& mutex() { return mutex_; }
  Clock::time_point lastActive() const { return lastActive_; }
  void touch(Clock::time_point now) { lastActive_ = now; }
  Clock::time_point createdAt() const { return createdAt_; }
  // Whether a page ever started the session (read without the session's lock too).
  bool everStarted() const { return started_; }
  // A page asks to start the session (its start may still wait for a handler): from then on the session
  // is never ended to make room for another. False when it was already taken for that.
  bool claimForStart();
  // Takes a session that no page asked to start, to end it and make room; false once a page asked. Of the
  // two claims only the first wins, without the session's lock.
  bool claimForEviction();
  bool unclaimed() const { return claim_ == Claim::None; }
  // What the HTTP server keeps with the session (the queue of its requests); nothing else uses it.
  std::shared_ptr<void>& serverState() { return serverState_; }

  // --- the dispatcher (the protocol is in PROTOCOL.md) ---
  // A page load: the first one starts the session; later ones (a reload) get every shown form again.
  Json start();
  Json handleEvent(const Json& request);
  // The same, giving the answer as the text that goes out (the server's road: no second rendering of it).
  std::string handleEventText(const Json& request);
  // Runs code as a request of this session (as a handler would run) and gives the answer's changes.
  Json perform(const std::function<void()>& fn);
  Json handleUpload(const std::string& formId, const std::string& control, const std::string& data,
                    const std::string& originalName);
  // Ends the session now: the end hook runs and every object is released (idempotent).
  void shutdown();

  // --- used by forms ---
  void formShown(Form* f);
  void formClosed(Form* f);
  Form* topModal() const;
  Form* formById(const std::string& id) const;
  const std::vector<Form*>& shownForms() const { return shown_; }
  std::string nextFormId();
  void queueOp(Json op);
  void queueFocus(Form* f, const std::string& control);
  bool isStarted() const { return started_; }
  // Pending boxes, oldest first (what the browser shows).
  std::vector<std::pair<int, const MessageBox*>> pendingBoxes() const;

 private:
  friend class SessionManager;  // re-keys the session when its id is renewed
  struct Kept {
    std::type_index type;
    bool singleton;
    std::unique_ptr<SessionObject> obj;
  };
  struct Operation {
    std::function<void()> fn;
    std::set<std::string> answeredYes;
  };
  struct PendingOp {
    Json op;
    Form* form = nullptr;  // "form" ops are described when the response is built
  };

  SessionObject* findObject(std::type_index type) const;
  void keep(std::type_index type, std::unique_ptr<SessionObject> obj);
  void keepUnnamed(std::unique_ptr<SessionObject> obj);
  void guardCreation(std::type_index type, const char* mangled);
  void endCreation(std::type_index type);
  void runGuarded(const std::function<void()>& fn);
  void runOperationWith(std::function<void()> fn, std::set<std::string> yes);
  // Checks and runs an event. True when the answer is the kept one (lastAnswer_): then `answer` is the
  // event's answer when it ran now, or null for a resend of the last event. False with a refusal in `answer`.
  bool answerEvent(const Json& request, Json& answer);
  Json dispatch(const Json& request);
  Json inRequest(const std::function<Json()>& fn);
  Json startInRequest();
  Json uploadInRequest(const std::string& formId, const std::string& control, const std::string& data,
                       const std::string& originalName);
  Json buildResponse();
  Json reject(const std::string& reason);
  std::string checkTarget(Form* form, const std::string& controlName, bool timerTick, class Control** out);
  void disposeClosed();
  void releaseObjects();

  const WebConfig& config_;
  std::string id_;
  std::string token_;
  std::string clientAddress_;
  bool arabic_ = false;
  DateFormat dateFormat_;
  std::atomic<bool> started_{false};
  enum class Claim { None, Start, Eviction };
  std::atomic<Claim> claim_{Claim::None};
  std::atomic<bool> ended_{false};
  bool directionChanged_ = false;
  bool idRenewalAsked_ = false;
  bool tokenRenewed_ = false;  // the next answer carries the new token
  std::mutex mutex_;
  const Clock::time_point createdAt_ = Clock::now();
  Clock::time_point lastActive_ = createdAt_;
  std::shared_ptr<void> serverState_;

  std::vector<Kept> objects_;
  std::vector<std::type_index> creating_;
  std::vector<Form*> shown_;
  std::vector<Form*> modalStack_;
  std::vector<Form*> toDispose_;
  int formCounter_ = 0;

  std::vector<std::pair<int, MessageBox>> boxes_;  // pending, oldest first
  std::vector<std::pair<int, Json>> boxOps_;       // as sent, for a reload of the page
  int boxCounter_ = 0;
  bool shutDown_ = false;
  std::int64_t lastSeq_ = -1;
  // As sent, in its text: a tree of a large answer (a login's main form) would cost an idle session several
  // times as much.
  std::string lastAnswer_;
  std::vector<PendingOp> ops_;
  Operation* currentOp_ = nullptr;

  std::filesystem::path folder_;
  std::vector<std::pair<std::string, std::filesystem::path>> published_;
  int fileCounter_ = 0;
};

// The current session; throws when called outside a request.
Session& CurrentSession();

}  // namespace web
