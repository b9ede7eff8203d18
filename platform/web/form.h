// A form: the root of a screen's controls, owned by its session. Build the controls in the constructor,
// connect their signals to member functions, react in handlers. Show() and ShowModal() never block:
// ShowModal's callback receives the modal result when the form closes, while its values can still be read.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/control.h"
#include "platform/web/modal_result.h"
#include "platform/web/session_object.h"
#include "platform/web/signal.h"

namespace web {

class Button;
class Session;

// The canonical name of a key ("ctrl+del" -> "Ctrl+Delete"); "" for a name that is not a key.
std::string KeyName(std::string_view key);

class Form : public Control, public SessionObject {
 public:
  // Page: the form fills the browser page (the main form). Window: a floating window over it.
  enum class Placement { Page, Window };

  explicit Form(Session& session, std::string name = "");
  ~Form() override;

  const char* kind() const override { return "form"; }
  bool acceptsChildren() const override { return true; }

  Session& owner() const { return *session_; }
  const std::string& id() const { return id_; }

  const Text& Caption() const { return caption_; }
  void setCaption(Text caption);
  void setPlacement(Placement p);
  Placement placement() const { return placement_; }

  void Show();
  void ShowModal(std::function<void(int)> callback = {});
  // Closes the form; a modal form's callback then receives the result. A form that frees itself on
  // close (the default for windows) is released when the current event has been answered.
  void Close(int modalResult = mrCancel);
  bool Showing() const { return showing_; }
  bool Modal() const { return modal_; }
  int ModalResult() const { return modalResult_; }
  void setFreeOnClose(bool v) { freeOnClose_ = v; }
  bool freeOnClose() const { return freeOnClose_; }
  // The browser's Escape key and the window's close button close the form with mrCancel.
  void setClosable(bool v);

  // A keyboard shortcut: the key pressed anywhere in the form reaches the server as a click of the
  // button, refused like a click when the button (or a parent) is hidden or disabled. A key the form
  // binds wins over the browser's own use of it (Escape's cancel, a grid's key report). Key names:
  // "F1".."F12", "Escape", "Enter", "Delete", "Insert", a letter or digit, each with the modifiers
  // "Ctrl+", "Alt+", "Shift+" in that order ("Ctrl+Delete"); "Esc", "Del", "Ins" and any letter case
  // are read too. An unknown name throws std::invalid_argument; a key bound again takes the new button.
  void bindKey(std::string_view key, const Button& target);
  void unbindKey(std::string_view key);
  // The control name a key is bound to ("" when none); key in any of the spellings above.
  std::string boundControl(std::string_view key) const;

  // Unsaved typing: once the user has typed into the form since it was shown and `pending` says something
  // is not saved, closing it by anything but OK (Escape, its close button, an Exit) asks "save / discard /
  // stay" first. Save runs `save` and closes when it says it saved; discard runs `discard` and closes.
  void setUnsavedChanges(std::function<bool()> pending, std::function<bool()> save,
                         std::function<void()> discard);
  bool hasUnsavedTyping() const;
  void noteTyped() { typed_ = true; }

  Signal<> OnShow;
  Signal<> OnClose;

  // Every control of the form by its name (names are unique within a form), in creation order.
  Control* find(std::string_view name) const;
  template <class T>
  T* findAs(std::string_view name) const {
    return dynamic_cast<T*>(find(name));
  }
  const std::vector<Control*>& components() const { return components_; }

  // --- used by controls and the session ---
  void registerControl(Control* c);
  void unregisterControl(Control* c);
  void markChanged(Control* c, bool structure);
  void collectChanges(Json& ops, bool arabic);
  bool knownToClient() const { return knownToClient_; }
  void setKnownToClient(bool v) { knownToClient_ = v; }
  void clearChanges();
  std::string handleEvent(const std::string& event, const Json& args) override;
  std::string uniqueName(std::string_view base);

 protected:
  void writeProps(Json& props, bool arabic) const override;

 private:
  Session* session_;
  std::string id_;
  Text caption_;
  Placement placement_ = Placement::Window;
  bool showing_ = false;
  bool modal_ = false;
  bool closable_ = true;
  bool freeOnClose_ = true;
  bool knownToClient_ = false;
  int modalResult_ = mrNone;
  std::function<void(int)> modalCallback_;
  // Ordered by name for look-ups: the controls keep their names, so a sorted list of pointers does what a map
  // did without a copy of every name (a page of many controls is held by every session).
  std::vector<Control*> byName_;
  std::vector<Control*>::const_iterator named(std::string_view name) const;
  std::map<std::string, std::string, std::less<>> keys_;  // key name -> button name
  std::vector<Control*> components_;
  std::vector<Control*> changedProps_;
  std::vector<Control*> changedTrees_;
  int autoName_ = 0;
  bool typed_ = false;
  bool askingToClose_ = false;
  std::function<bool()> unsavedPending_, unsavedSave_;
  std::function<void()> unsavedDiscard_;
  void askBeforeClose(int modalResult);
};

}  // namespace web
