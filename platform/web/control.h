// The base of every control. A parent owns its children: add<T>(...) hands a new child to its parent
// and gives back a plain pointer to use. Setters mark the control changed, so the next response of
// the session carries what changed, not the page.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/web/json.h"
#include "platform/web/text.h"

namespace web {

class Form;
class PopupMenu;
class Session;

// How a control docks in its parent: the rest of the parent goes to the Client child.
// Left and Right follow the reading direction (Left is the start side, Right the end side).
enum class Align { None, Top, Bottom, Left, Right, Client };

class Control {
 public:
  explicit Control(std::string name);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // The kind the browser renders ("button", "edit", ...).
  virtual const char* kind() const = 0;

  const std::string& name() const { return name_; }
  Control* parent() const { return parent_; }
  Form* form() const { return form_; }
  Session* session() const;
  bool isArabic() const;

  // Children: only containers (panels, field grids, tab sheets, forms) accept them.
  template <class T, class... Args>
  T* add(Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = child.get();
    adopt(std::move(child));
    return raw;
  }
  Control* adopt(std::unique_ptr<Control> child);
  void remove(Control* child);  // destroys the child and its subtree
  const std::vector<std::unique_ptr<Control>>& children() const { return children_; }
  virtual bool acceptsChildren() const { return false; }

  bool Visible() const { return visible_; }
  void setVisible(bool v);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool v);
  const Text& Hint() const;
  void setHint(Text hint);
  Align align() const { return align_; }
  void setAlign(Align a);
  // Size hints in pixels (0 = natural size); layouts are by alignment and field grids, not positions.
  void setWidth(int px);
  void setHeight(int px);
  int width() const { return width_; }
  int height() const { return height_; }
  void setPopupMenu(PopupMenu* menu);
  PopupMenu* popupMenu() const { return popup_; }
  // A free-form tag, as desktop controls had, for screens that keep a number on a control.
  long long Tag = 0;

  void SetFocus();

  // Visible and enabled including every ancestor: what the user can actually reach.
  bool reachable() const;

  // --- protocol (used by the form and the session, not by screens) ---
  Json describe(bool arabic) const;  // name, kind, props and children
  Json props(bool arabic) const;     // props only
  // A value the browser changed; gives an error text when the value does not fit the control.
  virtual std::string acceptValue(const Json& value);
  virtual bool takesValue() const { return false; }
  // A user event; gives an error text for an event the control does not know.
  virtual std::string handleEvent(const std::string& event, const Json& args);
  // A file the browser uploaded, already saved under a server-chosen name; ext is what its content is.
  virtual std::string acceptUpload(const std::string& path, const std::string& ext,
                                   const std::string& originalName);

 protected:
  virtual void writeProps(Json& props, bool arabic) const;
  // The events the browser must report at once (a handler is connected); others travel with the next one.
  virtual void listEvents(std::vector<std::string>& events) const;
  void changed();
  void structureChanged();
  virtual void attached() {}

 private:
  friend class Form;
  void attachTo(Form* form, Control* parent);
  void detach();

  std::string name_;
  Control* parent_ = nullptr;
  Form* form_ = nullptr;
  std::vector<std::unique_ptr<Control>> children_;
  bool visible_ = true;
  bool enabled_ = true;
  // Few controls have a hint, and every session holds its pages' controls: kept only when set.
  std::unique_ptr<Text> hint_;
  Align align_ = Align::None;
  int width_ = 0;
  int height_ = 0;
  PopupMenu* popup_ = nullptr;
};

const char* alignName(Align a);

}  // namespace web
