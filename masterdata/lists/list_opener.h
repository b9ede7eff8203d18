// The openers of the list screens: an optional "Open" right checked first, then the session's instance of
// the form shown (created on first use; an instance already open is the one shown again).
#pragma once

#include <string_view>

#include "core/kit/list_form.h"
#include "core/screen_rights.h"
#include "platform/web/session.h"

namespace masterdata {

// openRightKey empty: no check. Otherwise a user without its "Open" right gets "You do not have permission
// to do this task" and nothing opens.
template <class F>
void OpenListForm(std::string_view openRightKey, core::ListShow how) {
  if (!openRightKey.empty()) core::RequireRight({openRightKey, "Open"});
  F& form = web::CurrentSession().get<F>();
  if (how == core::ListShow::Modal) {
    form.ShowModal();
  } else {
    form.Show();
  }
}

}  // namespace masterdata
