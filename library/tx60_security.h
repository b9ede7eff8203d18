// Tx60Security: one protected function's rights (open, add, edit, delete) for the logged-in user. A dataset
// whose _Security points at one asks it before every insert, edit and delete; a refused right shows its
// message first when ShowError is set, and the dataset then aborts the change silently.
//
// Nothing in this system fills these rights from a database: the screens' rights live in the core's screen
// registry. The class is kept for the datasets' _Security switch; whoever uses it sets the rights itself.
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
