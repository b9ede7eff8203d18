// Tx60Security: one protected function's rights (open, add, edit, delete) for the logged-in user. A dataset
// whose _Security points at one asks it before every insert, edit and delete; a refused right shows its
// message first when ShowError is set, and the dataset then aborts the change silently.
//
// The rights are set by hand (SetRights) or read from the options database by a Tx60AdoSecurity bound to a
// Tx60AdoConnection (library/tx60_ado_connection.h). The clinic's screens keep their rights in the core's
// screen registry instead; this pair serves the datasets' _Security switch.
#pragma once

#include <string>

namespace lib {

enum class Tx60FuncTypes { ft_Unknown, ft_Form, ft_Report, ft_Proc };

class Tx60Security {
 public:
  Tx60Security() = default;
  virtual ~Tx60Security() = default;

  Tx60FuncTypes Func_type = Tx60FuncTypes::ft_Unknown;
  int Func_id = 0;
  std::string Desc_a, Desc_e;
  std::string OwnerName;  // the name of the form or module that owns the function, registered with it
  bool ShowError = false;
  std::string About() const { return "v7.2013-10-25"; }

  // The stored right; a refused one first shows its bilingual message when ShowError is set.
  bool CanOpen();
  bool CanAdd();
  bool CanEdit();
  bool CanDel();

  void SetRights(bool canOpen, bool canAdd, bool canEdit, bool canDel);

 private:
  bool Check(bool right, const char* arabic, const char* english) const;

  bool can_open_ = true, can_add_ = true, can_edit_ = true, can_del_ = true;
};

}  // namespace lib
