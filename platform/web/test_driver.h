// Drives sessions in-process through the same event protocol the browser speaks, and keeps what the
// browser would show (forms, controls, message boxes) from the answers. Screens are tested with it
// without a browser:
//   web::TestDriver d(config);                 // config.onSessionStart shows the main form
//   d.startSession();
//   auto& f = d.open<TFrontDesk>();
//   d.type("edtName", "Layla");  d.click("btnSave");
//   EXPECT_EQ(d.boxes().at(0).text, "Saved");  d.answer(web::mrOk);
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/form.h"
#include "platform/web/json.h"
#include "platform/web/session.h"
#include "platform/web/session_manager.h"

namespace web {

class TestDriver {
 public:
  struct ShownBox {
    int id = 0;
    std::string kind, title, text, dir;
    std::vector<int> buttons;
    int defaultButton = 0;
  };

  explicit TestDriver(WebConfig config = {});
  // A second browser on the same server (its own session and view of it).
  explicit TestDriver(TestDriver& sameServer);
  ~TestDriver();

  // A first page load: a new session, whose start hook runs.
  void startSession(const std::string& clientAddress = "127.0.0.1");
  // Reloading the page: the browser forgets everything and gets every shown form again.
  void reload();
  Session& session();
  SessionManager& manager() { return *manager_; }
  bool sessionAlive() const;

  // Runs code inside a request of the session, as a handler would, and takes in the answer.
  void run(const std::function<void()>& fn);
  template <class F>
  F& open() {
    F* form = nullptr;
    run([&] {
      form = &session().get<F>();
      form->Show();
    });
    return *form;
  }

  // --- the user's actions; each gives false when the server refused the event (see lastRejection) ---
  // A control is found on the top modal form, else on the most recently shown form that has it.
  bool click(const std::string& control);
  bool type(const std::string& control, const std::string& text);
  // Text typed into an edit without leaving it: the first keystroke's "typing" goes out when the edit
  // listens, the text itself waits for the form's next event (leaving the box is type()).
  bool keyIn(const std::string& control, const std::string& text);
  bool check(const std::string& control, bool checked);
  bool choose(const std::string& control, int index);             // radio group, combo box
  bool pick(const std::string& control, const std::string& key);  // lookup combo
  bool selectRow(const std::string& grid, int row);
  bool dblClick(const std::string& grid, int row);
  bool pressKey(const std::string& grid, const std::string& key, int row = -1);
  bool editCell(const std::string& grid, int row, const std::string& field, const std::string& text);
  bool showPage(const std::string& grid, int first);
  bool selectNode(const std::string& tree, const std::string& id);
  bool selectTab(const std::string& pages, int index);
  bool menuItem(const std::string& menu, const std::string& item);
  bool tick(const std::string& timer);
  bool upload(const std::string& image, const std::string& data, const std::string& fileName);
  bool closeTopForm();
  // A key pressed in a form (the top one unless named) that the form binds to a button (Form::bindKey);
  // the form's pending values travel with it, as with a click.
  bool pressShortcut(const std::string& key, const std::string& formId = {});
  bool answer(int result);  // the oldest box still shown
  // A hand-made event, for tests of what a hostile or stale browser might send.
  bool send(const std::string& formId, const std::string& control, const std::string& event,
            Json args = Json(), Json values = Json());

  // --- what the browser shows ---
  std::vector<ShownBox> boxes() const { return boxes_; }
  std::vector<std::string> formIds() const;  // shown forms, oldest first
  std::string topFormId() const;             // the top modal form, else the last shown one
  const Json* form(const std::string& formId) const;
  std::string formCaption(const std::string& formId = {}) const;
  const Json* props(const std::string& control) const;  // props of a control as the browser has them
  Json prop(const std::string& control, const std::string& key) const;
  std::string caption(const std::string& control) const { return prop(control, "caption").asString(); }
  std::string text(const std::string& control) const { return prop(control, "text").asString(); }
  bool visible(const std::string& control) const;
  bool enabled(const std::string& control) const;
  std::string dir() const { return dir_; }
  const std::vector<std::string>& openedUrls() const { return opened_; }
  bool restarted() const { return restarted_; }
  const std::string& lastRejection() const { return rejection_; }
  const Json& lastResponse() const { return lastResponse_; }

 private:
  struct ShownForm {
    std::string id;
    bool modal = false;
    Json tree;
    Json values = Json::array();  // changed values not yet sent, like the browser keeps them
  };

  bool apply(const Json& response);
  bool exchange(const Json& request);
  // For an action a modal form hides the others; for reading what is shown it does not.
  ShownForm* formOf(const std::string& control, bool forAction = true);
  const ShownForm* formOf(const std::string& control, bool forAction = true) const;
  bool setValue(const std::string& control, Json value, const std::string& event);
  bool event(const std::string& control, const std::string& event, Json args = Json::object());

  std::shared_ptr<SessionManager> manager_;
  std::shared_ptr<Session> session_;
  std::vector<ShownForm> forms_;
  std::vector<ShownBox> boxes_;
  std::vector<std::string> opened_;
  std::string token_;
  std::int64_t seq_ = 0;  // numbers the events as the browser does, from 1 after each page load
  std::string dir_ = "ltr";
  std::string rejection_;
  Json lastResponse_;
  bool restarted_ = false;
};

}  // namespace web
